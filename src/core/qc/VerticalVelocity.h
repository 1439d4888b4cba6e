#pragma once

#include "core/model/Series.h"

namespace veyra {

class VerticalVelocity {
public:
    /// Fills `out` with the hydrostatic vertical speed of the sonde (m/s, upward) at each measured pressure
    /// (hPa) that has a temperature (°C), from the slope of a low-pass fit with a cutoff of `wavelength`
    /// seconds. False, and `out` empty, with two pressures or fewer and when the fit fails.
    [[nodiscard]] static bool verticalVelocity(const Series& pres, const Series& tdry, const Series& rh,
                                               Series& out, double wavelength);
};

} // namespace veyra
