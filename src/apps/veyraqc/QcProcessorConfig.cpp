#include "apps/veyraqc/QcProcessor.h"
#include "core/config/RegistryXML.h"
#include "core/util/Files.h"
#include "core/util/Strings.h"

namespace veyra {

namespace {

constexpr const char* unusableConfig =
    "There is a problem with the XML configuration file.\n"
    "It needs to be fixed before Veyra can proceed.\n"
    "Sorry, but Veyra has to exit. :-(\n"
    "(Hint - try opening the XML file in a web browser.)\n"
    "(Another hint - make sure that the specified config set name really exists.)\n"
    "(Another hint - veyra.xml must exist in the configuration\n"
    "   directory. If VEYRACONFIG is set, it is the configuration directory,\n"
    "   otherwise the curent working directory is used.)";

std::optional<double> optionNumber(std::string_view text)
{
    if (text == "true" || text == "false")
        return text == "true" ? 1 : 0;
    return decimal_from_string(text);
}

void overrideOption(ConfigSet& config, const std::string& name, const std::string& value)
{
    ConfigItem* option = config.find(name);
    if (!option)
        throw RunFailure("Option name: " + name + " is not a valid config set item.");

    if (!option->isNumeric())
        option->set(value);
    else if (const std::optional<double> number = optionNumber(value))
        option->set(*number);
    else
        throw RunFailure("Value provided: " + value +
                         " is not a valid numeric input for this config set item: " + name);
}

} // namespace

QcProcessor::QcProcessor(std::ostream& errors)
    : _errors(errors), _haveConfigFile(checkVeyraFile(_configPath, "veyra.xml"))
{
    openRegistry();
    _configSet = std::make_unique<VeyraConfigSet>(*_registry);
}

void QcProcessor::openRegistry()
{
    _configSet.reset();
    _registry = _haveConfigFile ? std::make_unique<RegistryXML>(_configPath) : std::make_unique<Registry>();
    if (_registry->status() != 0)
        throw RunFailure(unusableConfig);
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
}

void QcProcessor::requireSet(const std::string& name) const
{
    if (_haveConfigFile && !name.empty() && !_registry->hasSet(name))
        throw RunFailure("no configuration set named " + name + " in " + _configPath);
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
        const std::size_t sign = item.find('=');
        if (sign != std::string_view::npos)
            overrideOption(*_configSet, std::string(item.substr(0, sign)),
                           std::string(item.substr(sign + 1)));
    }
}

} // namespace veyra
