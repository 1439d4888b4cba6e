#pragma once

#include "core/model/Series.h"
#include "core/qc/TimeConstant.h"

namespace veyra {

class DynamicAdjustment {
public:
    /// Undoes the lag of a sensor: adds its time constant, where that is known, times the slope of a low-pass
    /// fit with a cutoff of `wavelength` seconds. Launch and surface values stay. False, and nothing changed,
    /// with two samples or fewer and when the fit fails.
    [[nodiscard]] static bool adjust(Series& series, const TimeConstant& timeConstant, double wavelength);
};

} // namespace veyra
