#include "core/config/ConfigDocument.h"
#include "core/config/ConfigReader.h"
#include "core/config/RegistryXML.h"
#include "core/util/Files.h"

#include <filesystem>
#include <iostream>
#include <utility>

namespace veyra {

bool RegistryXML::Set::takesPart(const std::string& option, bool immediateOnly) const
{
    return !immediateOnly || options.at(option).immediate;
}

bool RegistryXML::save(bool immediateOnly)
{
    return _status == 0 && (!hasChanges(immediateOnly) || write(_path, immediateOnly));
}

bool RegistryXML::saveAs(std::string path, bool immediateOnly)
{
    if (_status != 0 || !write(path, immediateOnly))
        return false;
    _path = std::move(path);
    return true;
}

bool RegistryXML::hasNewActive1() const
{
    return _active1 != _savedActive1 && _sets.contains(_active1);
}

bool RegistryXML::hasChanges(bool immediateOnly) const
{
    for (const auto& [setName, set] : _sets) {
        for (const auto& [name, text] : set.edits) {
            if (set.takesPart(name, immediateOnly))
                return true;
        }
    }
    return !_setChanges.empty() || (!immediateOnly && (hasNewActive1() || _active2 != _savedActive2));
}

bool RegistryXML::write(const std::string& path, bool immediateOnly)
{
    const std::optional<std::string> read = readFile(_path);
    const std::string onDisk = read.value_or("");
    std::string problem;
    const bool usable = readConfig(onDisk, &problem).has_value();
    std::error_code error;
    const bool present =
        read || std::filesystem::symlink_status(_path, error).type() != std::filesystem::file_type::not_found;
    if (!usable && present && (path == _path || sameFile(path, _path))) {
        std::cerr << "The configuration file " << path << " is not written over, since it cannot be used: "
                  << (read ? problem : "it cannot be read") << '\n';
        return false;
    }
    // Where the file has gone, or another is written, the text as last read is the base.
    auto document = ConfigDocument::parse(usable ? onDisk : _xml);

    std::optional<std::string> text;
    if (document) {
        applySetChanges(*document);
        applyOptions(*document, immediateOnly);
        applyActiveNames(*document, immediateOnly);
        text = document->text();
    }
    const bool upToDate = path == _path && text == onDisk;
    if (!text || !(upToDate || replaceFile(path, *text))) {
        std::cerr << "Unable to write the configuration file " << path << '\n';
        return false;
    }
    _xml = std::move(*text);
    markSaved(immediateOnly);
    return true;
}

void RegistryXML::applySetChanges(ConfigDocument& document) const
{
    for (const SetChange& change : _setChanges) {
        if (change.clonedFrom)
            document.cloneSet(*change.clonedFrom, change.name);
        else
            document.deleteSet(change.name);
    }
}

void RegistryXML::applyOptions(ConfigDocument& document, bool immediateOnly) const
{
    for (const auto& [setName, set] : _sets) {
        if (set.cloned) {
            // Another store may have changed or deleted the original since it was cloned here.
            for (const auto& [name, option] : set.options) {
                document.addOptionIfMissing(setName, name, option);
                document.setCurrent(setName, name, option.current);
            }
        }
        for (const std::string& name : set.appended)
            document.addOptionIfMissing(setName, name, set.options.at(name));
        for (const auto& [name, text] : set.edits) {
            if (set.takesPart(name, immediateOnly)) {
                document.addOptionIfMissing(setName, name, set.options.at(name));
                document.setCurrent(setName, name, text);
            }
        }
    }
}

void RegistryXML::applyActiveNames(ConfigDocument& document, bool immediateOnly) const
{
    // No program starts on a file that lacks its active set 1, and one store can delete the set that
    // another has chosen.
    const bool chosen = !immediateOnly && hasNewActive1();
    if (document.hasSet(_active1) && (chosen || !document.hasSet(document.active1())))
        document.setActive1(_active1);
    if (!immediateOnly && _active2 != _savedActive2)
        document.setActive2(_active2);
}

void RegistryXML::markSaved(bool immediateOnly)
{
    for (auto& [setName, set] : _sets) {
        for (auto& [name, text] : std::exchange(set.edits, {})) {
            if (set.takesPart(name, immediateOnly))
                set.options.at(name).current = std::move(text);
            else
                set.edits.emplace(name, std::move(text));
        }
        set.appended.clear();
        set.cloned = false;
    }
    _setChanges.clear();
    if (immediateOnly)
        return;
    if (hasNewActive1())
        _savedActive1 = _active1;
    _savedActive2 = _active2;
}

} // namespace veyra
