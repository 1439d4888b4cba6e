#pragma once

#include "core/model/Series.h"

namespace veyra {

class DynWindAdjustment {
public:
    /// Corrects one wind component (m/s) for the inertia of the sonde, from its acceleration in a low-pass
    /// fit with a cutoff of `wavelength` seconds and its vertical speed (m/s, upward), where that is known.
    /// Launch and surface values stay. False, and nothing changed, with two samples or fewer and when a fit
    /// fails.
    [[nodiscard]] static bool adjust(const Series& fallRate, Series& component, double wavelength);
};

} // namespace veyra
