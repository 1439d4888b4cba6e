#pragma once

#include "core/qc/SeriesGroup.h"

namespace veyra {

/// Holds a series to a range. Each operation returns the number of samples that it changed or removed.
class ScalarAdjustment {
public:
    /// These move the values beyond the limit onto it, Keep or not.
    static int minThreshold(Series& series, double min);
    static int maxThreshold(Series& series, double max);

    /// Removes the samples for which `failsLimits` holds.
    static int limits(SeriesGroup& group, double min, double max);
    /// Whether `failsLimits` holds, for each sample.
    [[nodiscard]] static std::vector<bool> failures(const Series& series, double min, double max);

    /// The limits themselves pass. Keep protects a value outside them, but not one that is not finite,
    /// which would spoil every fit.
    [[nodiscard]] static bool failsLimits(const Value& sample, double min, double max);
};

} // namespace veyra
