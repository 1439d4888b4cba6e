#include "core/config/RegistryXML.h"

#include "core/config/ConfigReader.h"
#include "core/config/XmlLibrary.h"
#include "core/util/Files.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace veyra {

RegistryXML::RegistryXML(std::string path, std::string_view activeSetOverride) : _path(std::move(path))
{
    _status = load(activeSetOverride);
}

int RegistryXML::load(std::string_view activeSetOverride)
{
    if (!xml::start()) {
        _problem = "the XML library cannot be started";
        return noXmlLibrary;
    }
    errno = 0;
    const std::optional<std::string> text = readFile(_path);
    if (!text) {
        const int reason = errno;
        _problem = reason == 0 ? "it cannot be read"
                               : "it cannot be read (" + std::string(std::strerror(reason)) + ")";
        return unusableFile;
    }
    _xml = *text;
    auto contents = readConfig(_xml, &_problem);
    if (!contents)
        return unusableFile;

    for (auto& [name, options] : contents->sets)
        _sets[name].options = std::move(options);
    _savedActive1 = contents->active1;
    _working = _active1 = activeSetOverride.empty() ? _savedActive1 : activeSetOverride;
    _active2 = _savedActive2 = contents->active2;
    if (_sets.contains(_active1))
        return 0;
    _problem = "it has no set \"" + _active1 + "\"";
    return unusableFile;
}

std::string RegistryXML::problemOf(const std::string& path)
{
    return RegistryXML(path).problem();
}

const Option* RegistryXML::find(std::string_view name) const
{
    const auto set = _sets.find(_working);
    if (set == _sets.end())
        return nullptr;
    const auto option = set->second.options.find(name);
    return option == set->second.options.end() ? nullptr : &option->second;
}

Option RegistryXML::readOrAppend(std::string_view name, Option::OPTION_TYPE type,
                                 std::string_view defaultText)
{
    Option option{type, std::string(defaultText), std::string(defaultText)};
    if (!_sets.contains(_working))
        return option;

    Set& set = _sets.at(_working);
    const auto [stored, added] = set.options.try_emplace(std::string(name), option);
    if (added)
        set.appended.emplace_back(name);

    option = stored->second;
    if (const auto edit = set.edits.find(name); edit != set.edits.end())
        option.current = edit->second;
    if (option.current.empty())
        option.current = option.defaultText;
    return option;
}

StoredOption<double> RegistryXML::getDouble(std::string_view name, double defaultValue)
{
    constexpr auto numeric = Option::OPTION_TYPE::Numeric;
    const Option option = readOrAppend(name, numeric, optionText(numeric, defaultValue));
    return {optionNumber(option.type, option.current), optionNumber(option.type, option.defaultText),
            option.immediate};
}

StoredOption<std::string> RegistryXML::getText(std::string_view name, std::string_view defaultText)
{
    const Option option = readOrAppend(name, Option::OPTION_TYPE::String, defaultText);
    return {option.current, option.defaultText, option.immediate};
}

void RegistryXML::set(std::string_view name, double value)
{
    if (const Option* option = find(name))
        set(name, optionText(option->type, value));
}

void RegistryXML::set(std::string_view name, std::string_view text)
{
    const Option* option = find(name);
    if (!option)
        return;
    auto& edits = _sets.at(_working).edits;
    if (text == option->current)
        edits.erase(std::string(name));
    else
        edits[std::string(name)] = text;
}

std::vector<std::string> RegistryXML::getSetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, set] : _sets)
        names.push_back(name);
    return names;
}

void RegistryXML::setActive1SetName(std::string_view name)
{
    _working = _active1 = name;
}

bool RegistryXML::useSet(std::string_view name)
{
    if (!_sets.contains(name))
        return false;
    _working = name;
    return true;
}

bool RegistryXML::cloneSet(std::string_view from, std::string_view to)
{
    const auto source = _sets.find(from);
    if (source == _sets.end() || _sets.contains(to))
        return false;
    _sets.emplace(to, Set{.options = source->second.options, .cloned = true});
    _setChanges.push_back({std::string(to), std::string(from)});
    return true;
}

bool RegistryXML::deleteSet(std::string_view name)
{
    if (_sets.erase(std::string(name)) == 0)
        return false;
    _setChanges.push_back({std::string(name)});
    return true;
}

std::optional<Option::OPTION_TYPE> RegistryXML::getOptionType(std::string_view name) const
{
    const Option* option = find(name);
    return option ? std::optional(option->type) : std::nullopt;
}

void RegistryXML::dump(std::ostream& out) const
{
    for (const auto& [setName, set] : _sets) {
        for (const auto& [name, option] : set.options) {
            const auto edit = set.edits.find(name);
            out << setName << ' ' << name << ' ' << optionTypeName(option.type)
                << " current: " << (edit == set.edits.end() ? option.current : edit->second)
                << " default: " << option.defaultText << (option.immediate ? " immediate\n" : "\n");
        }
    }
}

} // namespace veyra
