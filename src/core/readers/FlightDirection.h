#pragma once

#include "core/model/Series.h"

namespace veyra {

enum class PressureTrend { Unclear, Falling, Rising };

/// Which way the pressures (hPa) of a flight, in order of time (s since launch), first go plainly from those
/// at the launch: by some tens of hPa, which no noise, spike or swing of the sonde makes. What comes after,
/// such as the descent of an ascent after its burst, plays no part, nor does what a drop measured in the
/// aircraft before the launch. Missing and impossible pressures are passed over.
[[nodiscard]] PressureTrend pressureTrend(const Series& pressures);

} // namespace veyra
