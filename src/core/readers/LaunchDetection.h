#pragma once

#include "core/model/Series.h"

#include <optional>
#include <string>

namespace veyra {

/// When a dropsonde left the aircraft, as its pressures (hPa) show: steady in the cabin, they fall at once
/// to the pressure at flight level, settle, and then rise. Missing values are passed over.
[[nodiscard]] std::optional<double> findPresLaunchTime(const Series& pressures);

/// Seconds since 1970 as "2020-02-03 12:30:05.25".
[[nodiscard]] std::string timeToString(double unixTime);

} // namespace veyra
