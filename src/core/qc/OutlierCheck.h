#pragma once

#include "core/qc/SeriesGroup.h"

namespace veyra {

class OutlierCheck {
public:
    /// Removes the samples more than `factor` standard deviations from the least-squares line of the series,
    /// and returns their number. The first always stays.
    static int check(SeriesGroup& group, double factor);
};

} // namespace veyra
