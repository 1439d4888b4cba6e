#pragma once

#include "core/model/Series.h"

// What the algorithms of quality control ask about the samples of a series.
namespace veyra {

/// The widest gap (s) across which one quantity is interpolated to the times of another.
inline constexpr double maxInterpolationGap = 60;

inline constexpr double standardGravity = 9.80665; ///< m/s²

/// The humidity (%) that stands in where none was measured.
inline constexpr double assumedRH = 50;

/// Whether the first sample came from the aircraft or the surface station, not from the sonde.
[[nodiscard]] inline bool startsWithLaunchValue(const Series& series)
{
    return !series.empty() && series.front().testAnyAttribute(Value::Flight | Value::Surface);
}

/// The first and the last index of what the sonde measured, without a launch or surface value at either end.
[[nodiscard]] inline int firstMeasured(const Series& series)
{
    return startsWithLaunchValue(series) ? 1 : 0;
}

[[nodiscard]] inline int lastMeasured(const Series& series)
{
    const bool endsWithMadeValue =
        !series.empty() && series.back().testAnyAttribute(Value::Flight | Value::Surface);
    return series.lastIndex() - (endsWithMadeValue ? 1 : 0);
}

/// Whether the user protects the sample from the checks.
[[nodiscard]] inline bool isKept(const Series& series, int index)
{
    return series.testAttribute(index, Value::Keep);
}

/// Calls `visit(i, j)` for each sample i of `a` and j of `b` at one time, in one pass. Repeated times are
/// paired in their order, so no sample is visited twice.
template <typename Visitor>
void forEachCommonTime(const Series& a, const Series& b, Visitor visit)
{
    for (int i = 0, j = 0; i < a.length() && j < b.length();) {
        if (a.time(i) == b.time(j))
            visit(i++, j++);
        else if (a.time(i) < b.time(j))
            ++i;
        else
            ++j;
    }
}

} // namespace veyra
