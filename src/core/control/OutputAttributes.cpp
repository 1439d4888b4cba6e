// The named texts by which a product records how it was processed.
#include "core/config/ConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"
#include "core/util/Numbers.h"
#include "core/util/UtcTime.h"

namespace veyra {

namespace {

struct DisabledLimit {
    const char* disabledBy;
    const char* limit;
    const char* value;
};

constexpr DisabledLimit disabledLimits[] = {
    {"WindDisableQCFilter", "WindQCDev", "999"},       {"WindDisableOutlierCheck", "WindOutlier", "999"},
    {"WindDisableSatsCheck", "WindSats", "0"},         {"WindDisableErrorCheck", "WindErrorHigh", "999"},
    {"WindDisableErrorCheck", "WindErrorLow", "999"},  {"PresDisableOutlierCheck", "PresOutlier", "999"},
    {"TdryDisableOutlierCheck", "TdryOutlier", "999"}, {"RHDisableOutlierCheck", "RHOutlier", "999"},
};

} // namespace

EditorControl::Attributes EditorControl::attributes(bool withConfig, bool filtered) const
{
    const SndMetaData& meta = _sounding->getSndMetaData();

    // Inserting never replaces, so what comes first takes precedence.
    Attributes all = _sounding->attributeMap();
    all.insert({
        {"VeyraVersion", _versionText},
        {"ProcessingTime", formatUtc("%d %b %Y %H:%M UTC", processingTime())},
        {"SoundingDescription", description()},
        {"QCDisclaimer", _config.text("QCDisclaimer")},
        {"SondeId", meta.sondeId},
        {"Agency", meta.agency},
        {"PlatformType", meta.platformType},
        {"PlatformId", meta.platformId},
        {"Project", meta.project},
        {"Flight", meta.flight},
        {"Comment", meta.comments},
        {"SondeModel", meta.sondeModel},
        {"UserModifications", _summary.toTxt(topic::userModifications)},
    });
    if (withConfig) {
        all.emplace("ConfigSetName", _config.getSetName());
        all.merge(attributesConfig(filtered));
    }

    // The names of an MW41 file's pairs are its own choice. Of two with one name, the later holds.
    const auto pairs = attributesSnd();
    all.insert(pairs.rbegin(), pairs.rend());
    return all;
}

EditorControl::Attributes EditorControl::attributesConfig(bool filtered) const
{
    Attributes options;
    for (const auto& [name, item] : _config.items())
        if (!filtered || item.isOutputAttribute())
            options[name] = item.isNumeric() ? stringFormat("%.5g", item.value()) : item.text();

    for (const auto& [disabledBy, limit, value] : disabledLimits)
        if (_config.boolValue(disabledBy))
            options[limit] = value;
    return options;
}

std::vector<std::pair<std::string, std::string>> EditorControl::attributesSnd() const
{
    return _sounding->attributes();
}

} // namespace veyra
