#pragma once

#include "core/model/Series.h"

namespace veyra {

class Smooth {
public:
    /// Replaces the data by their low-pass fit with a cutoff in seconds; 0 changes nothing. The first sample,
    /// the launch value of a QC series, keeps its data. False, and nothing changed, when the fit fails.
    [[nodiscard]] static bool smooth(Series& series, double wavelength);
};

} // namespace veyra
