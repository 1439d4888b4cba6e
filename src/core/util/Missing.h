#pragma once

namespace veyra {

/// Stands for "no value" in every series, table, launch value and option.
inline constexpr double missingValue = -999.0;

[[nodiscard]] constexpr bool isMissing(double value)
{
    return value == missingValue;
}

} // namespace veyra
