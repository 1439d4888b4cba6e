#pragma once

#include "core/config/ConfigSet.h"
#include "core/config/Registry.h"

namespace veyra {

/// The set with all built-in options, read from the registry's working set.
class VeyraConfigSet : public ConfigSet {
public:
    /// The values of the option "DoQC".
    enum class DOQC_CHOICES {
        None = 0,      ///< no QC series and no products
        Normal = 1,    ///< the whole pipeline
        Pass = 2,      ///< products from the raw data
        TdDryBias = 3, ///< the dry-bias correction only
    };

    explicit VeyraConfigSet(Registry& registry);

    /// "none", "normal", "pass" or "tddrybias"; "none" for any other number.
    [[nodiscard]] static std::string doqcToString(DOQC_CHOICES mode);
    /// Throws std::runtime_error for any other name.
    [[nodiscard]] static DOQC_CHOICES stringToDoqc(std::string_view name);
};

using QcMode = VeyraConfigSet::DOQC_CHOICES;

/// The option "DoQC". A hand-edited file can give a number that is none of the four.
[[nodiscard]] inline QcMode qcMode(const ConfigSet& config)
{
    return static_cast<QcMode>(config.intValue("DoQC", static_cast<int>(QcMode::Normal)));
}

} // namespace veyra
