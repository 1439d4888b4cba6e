#pragma once

#include "core/model/Value.h"

#include <span>

namespace veyra {

/// The least-squares line of data against time. Without two distinct times its figures are NaN.
class Trend {
public:
    Trend() = default;
    explicit Trend(std::span<const Value> samples);

    [[nodiscard]] double slope() const { return _slope; }
    /// The line at time 0.
    [[nodiscard]] double offset() const { return _offset; }
    /// Root mean square of the departures from the line.
    [[nodiscard]] double stdDevDetrend() const { return _stdDevDetrend; }

private:
    double _slope = 0;
    double _offset = 0;
    double _stdDevDetrend = 0;
};

} // namespace veyra
