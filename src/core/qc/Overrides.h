#pragma once

#include "core/config/ConfigSet.h"
#include "core/model/PhysicalLimits.h"

#include <optional>
#include <string_view>

// The options that a program adds at run time when its user overrides a value.
namespace veyra {

/// The value of an option such as "SfcAltOverride". One that holds the missing value counts as absent.
[[nodiscard]] inline std::optional<double> userOverride(const ConfigSet& config, std::string_view name)
{
    const double value = config.value(name, missingValue);
    return isMissing(value) ? std::nullopt : std::optional(value);
}

/// "SfcAltOverride" (m), when it is given and is an altitude that the surface can have.
[[nodiscard]] inline std::optional<double> surfaceAltitudeOverride(const ConfigSet& config)
{
    const auto altitude = userOverride(config, "SfcAltOverride");
    return altitude && possible::surfaceAltitude.holds(*altitude) ? altitude : std::nullopt;
}

/// "LastDataTimeOverride" (s since launch), when it is after the launch.
[[nodiscard]] inline std::optional<double> endOfDropTime(const ConfigSet& config)
{
    const double time = config.value("LastDataTimeOverride", 0);
    return time > 0 ? std::optional(time) : std::nullopt;
}

} // namespace veyra
