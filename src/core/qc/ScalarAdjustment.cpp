#include "core/qc/ScalarAdjustment.h"

#include <cmath>
#include <functional>

namespace veyra {

namespace {

template <typename Comparison>
int threshold(Series& series, double limit, Comparison isBeyond)
{
    int count = 0;
    for (int i = 0; i < series.length(); ++i) {
        if (isBeyond(series.data(i), limit)) {
            series.setData(i, limit);
            ++count;
        }
    }
    return count;
}

} // namespace

int ScalarAdjustment::minThreshold(Series& series, double min)
{
    return threshold(series, min, std::less());
}

int ScalarAdjustment::maxThreshold(Series& series, double max)
{
    return threshold(series, max, std::greater());
}

int ScalarAdjustment::limits(SeriesGroup& group, double min, double max)
{
    return group.remove(failures(group.tested(), min, max), Value::LimitCheck);
}

std::vector<bool> ScalarAdjustment::failures(const Series& series, double min, double max)
{
    std::vector<bool> failed(series.length());
    for (int i = 0; i < series.length(); ++i)
        failed[i] = failsLimits(series.getValue(i), min, max);
    return failed;
}

bool ScalarAdjustment::failsLimits(const Value& sample, double min, double max)
{
    if (!std::isfinite(sample.data()))
        return true;
    return (sample.data() < min || sample.data() > max) && !sample.testAttribute(Value::Keep);
}

} // namespace veyra
