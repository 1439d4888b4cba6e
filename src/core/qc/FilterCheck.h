#pragma once

#include "core/qc/SeriesGroup.h"

#include <optional>

namespace veyra {

class FilterCheck {
public:
    /// Removes the samples more than `deviation` from a low-pass fit with a cutoff of `wavelength` seconds,
    /// and returns their number, or nothing when the fit fails. Launch and surface values stay, and so does a
    /// series of two samples or fewer.
    [[nodiscard]] static std::optional<int> check(SeriesGroup& group, double deviation, double wavelength);
};

} // namespace veyra
