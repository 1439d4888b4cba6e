#include "core/config/DefaultConfig.h"

#include "core/config/OptionTable.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

// A higher version makes the windowed programs replace the user's file, after a backup.
constexpr std::string_view opening = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE veyraConfig>
<!-- The configuration sets of Veyra. Soundings are processed with the set that active1 names, and the
     descent derived from an ascent with that of active2. An empty current value stands for the default.
     @version: 2.15
-->
<veyraConfig>
  <active1>operational-dropsonde</active1>
  <active2>descending-NILP</active2>
)";

constexpr std::string_view definition = R"(<?xml encoding="UTF-8"?>
<!-- The version of Veyra Configuration. It should be set
     with the same version number as file "veyra.xml".
     @version: 2.15
-->
<!ELEMENT veyraConfig ((active|active1), active2?, set+)>
<!ELEMENT active (#PCDATA)>
<!ELEMENT active1 (#PCDATA)>
<!ELEMENT active2 (#PCDATA)>
<!ELEMENT set (option)+>
<!ELEMENT option (current, default)>
<!ELEMENT current (#PCDATA)>
<!ELEMENT default (#PCDATA)>
<!ATTLIST option
    name CDATA #REQUIRED
    type (numeric|string|bool) #REQUIRED
    immediate (true|false) #IMPLIED>
<!ATTLIST set
    name CDATA #REQUIRED>
)";

struct StandardSet {
    std::string_view name;
    double shortestWavelength = 0; ///< s; a fit needs about four samples in a wavelength
};

constexpr StandardSet standardSets[] = {
    {"operational-dropsonde"}, {"mini-dropsonde"}, {"kestrovane"},      {"research-dropsonde"},
    {"upsonde-10s", 40},       {"upsonde-1s"},     {"descending-NILP"}, {"sample"},
};

/// Where every standard set differs from the built-in defaults. Besides, the batch products are all off.
constexpr std::pair<std::string_view, std::string_view> installedValues[] = {
    {"xyGraphWdirAuto", "false"},
    {"KermitPath", "/usr/bin/kermit"},
    {"BatchSaveDir", "C:/"},
};

std::string installedText(const OptionDefinition& option, const StandardSet& set)
{
    for (const auto& [name, text] : installedValues) {
        if (name == option.name)
            return std::string(text);
    }
    if (option.type == Option::OPTION_TYPE::String)
        return std::string(option.text);
    if (option.name.starts_with("BatchSave"))
        return optionText(option.type, 0);
    if (option.name.ends_with("WL"))
        return optionText(option.type, std::max(option.number, set.shortestWavelength));
    return optionText(option.type, option.number);
}

std::string optionElement(const OptionDefinition& option, const StandardSet& set)
{
    const std::string text = escapeMarkup(installedText(option, set));
    return "    <option name=\"" + std::string(option.name) + "\" type=\"" +
           std::string(optionTypeName(option.type)) +
           (option.flags.immediateSave ? "\" immediate=\"true\">" : "\">") + "<current>" + text +
           "</current><default>" + text + "</default></option>\n";
}

} // namespace

std::string defaultConfigXml()
{
    std::string xml(opening);
    for (const StandardSet& set : standardSets) {
        xml += "  <set name=\"" + std::string(set.name) + "\">\n";
        for (const auto table : {builtInOptions(), batchOptions()}) {
            for (const OptionDefinition& option : table) {
                if (option.flags.regGet)
                    xml += optionElement(option, set);
            }
        }
        xml += "  </set>\n";
    }
    return xml + "</veyraConfig>\n";
}

std::string_view veyradtd()
{
    return definition;
}

} // namespace veyra
