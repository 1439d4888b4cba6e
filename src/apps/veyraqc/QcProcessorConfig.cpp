#include "apps/veyraqc/QcProcessor.h"
#include "core/config/OptionTable.h"
#include "core/config/RegistryXML.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace veyra {

namespace {

constexpr const char* configHints =
    "It needs to be fixed before Veyra can proceed.\n"
    "Sorry, but Veyra has to exit. :-(\n"
    "(Hint - try opening the XML file in a web browser.)\n"
    "(Another hint - make sure that the specified config set name really exists.)\n"
    "(Another hint - veyra.xml must exist in the configuration\n"
    "   directory. If VEYRACONFIG is set, it is the configuration directory,\n"
    "   otherwise the curent working directory is used.)";

std::string unusableConfig(const std::string& path, const std::string& problem)
{
    return "There is a problem with the XML configuration file " + path + ": " + problem + ".\n" +
           configHints;
}

/// Whether the text of a veyra.xml reads wholly as a value of that type.
bool readsAs(Option::OPTION_TYPE type, std::string_view text)
{
    if (type == Option::OPTION_TYPE::Bool)
        return text == "true" || text == "false";
    return type == Option::OPTION_TYPE::String || parseNumber(trimmed(text)).has_value();
}

} // namespace

QcProcessor::QcProcessor(std::ostream& errors)
    : _plainErrors(errors), _namer(errors), _errors(&_namer),
      _haveConfigFile(checkVeyraFile(_configPath, "veyra.xml"))
{
    tellWhereConfigIs();
    openRegistry();
    _configSet = std::make_unique<VeyraConfigSet>(*_registry);
}

void QcProcessor::tellWhereConfigIs()
{
    const char* const named = std::getenv("VEYRACONFIG");
    const std::string wanted = named ? std::string(named) + "/veyra.xml" : "";
    if (!_haveConfigFile) {
        _errors << "*** Warning: no configuration file found (looked for " << (named ? wanted + " and " : "")
                << "./veyra.xml), using the internal configuration set\n";
    } else if (named && _configPath != wanted) {
        std::error_code error;
        const std::filesystem::file_status folder = std::filesystem::status(named, error);
        const char* why = !std::filesystem::exists(folder)        ? "does not exist"
                          : std::filesystem::is_directory(folder) ? "holds no veyra.xml"
                                                                  : "is no folder";
        _errors << "*** Warning: VEYRACONFIG names " << named << ", which " << why << "; using "
                << _configPath << '\n';
    }
}

void QcProcessor::openRegistry()
{
    _configSet.reset();
    if (!_haveConfigFile) {
        _registry = std::make_unique<Registry>();
        return;
    }
    auto file = std::make_unique<RegistryXML>(_configPath);
    if (file->status() != 0)
        throw RunFailure(unusableConfig(_configPath, file->problem()));
    _registry = std::move(file);
}

void QcProcessor::setupConfigSets(const std::string& set1, const std::string& set2)
{
    _set2 = set2;
    const bool secondPass = !_derivedFile.empty();
    // The overrides of the first pass have gone into the registry, and must not reach the second.
    if (secondPass)
        openRegistry();

    const std::string working = secondPass ? set2Name() : set1;
    requireSet(working);
    requireSet(set2);
    if (_haveConfigFile && !working.empty())
        static_cast<void>(_registry->useSet(working));
    _configSet = std::make_unique<VeyraConfigSet>(*_registry);
    warnOfMisreadOptions();
}

void QcProcessor::requireSet(const std::string& name) const
{
    if (name.empty() || _registry->hasSet(name))
        return;
    if (_haveConfigFile)
        throw RunFailure("no configuration set named " + name + " in " + _configPath);
    throw RunFailure("no configuration set named " + name +
                     ": there is no configuration file, and the built-in set is named " +
                     _registry->getActive1SetName());
}

/// What a hand-edited file gives that does not read as a number reads as 0, or a toggle as off.
void QcProcessor::warnOfMisreadOptions()
{
    if (!_haveConfigFile)
        return;
    for (const auto& [name, option] : _configSet->items()) {
        const std::optional<Option::OPTION_TYPE> type = _registry->getOptionType(name);
        if (!option.isNumeric() || !type)
            continue;
        const std::string text = _registry->getText(name, {}).value;
        if (!readsAs(*type, text))
            _errors << "*** Warning: option " << name << " of set " << _registry->workingSetName() << " in "
                    << _configPath << " holds \"" << text << "\", which is not "
                    << (*type == Option::OPTION_TYPE::Bool ? "true or false" : "a number") << "; it reads as "
                    << (*type == Option::OPTION_TYPE::Bool ? (option.boolValue() ? "true" : "false")
                                                           : stringFormat("%g", option.value()))
                    << '\n';
    }
}

std::string QcProcessor::set2Name() const
{
    return _set2.empty() ? _registry->getActive2SetName() : _set2;
}

std::string QcProcessor::bufrTableDir() const
{
    const std::string directory = parentPath(_configPath);
    return directory.empty() ? "./" : directory;
}

void QcProcessor::overrideConfigOptions(std::string_view text)
{
    for (const std::string_view item : splitFields(text, ":")) {
        if (item.empty())
            continue;
        const std::size_t sign = item.find('=');
        if (sign == std::string_view::npos)
            throw RunFailure("Option item: " + std::string(item) + " is not of the form name=value.");
        if (const std::string refusal = _configSet->setFromText(item.substr(0, sign), item.substr(sign + 1));
            !refusal.empty())
            throw RunFailure(refusal);
    }
}

} // namespace veyra
