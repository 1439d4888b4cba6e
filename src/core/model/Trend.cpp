#include "core/model/Trend.h"

#include <cmath>

namespace veyra {

Trend::Trend(std::span<const Value> samples)
{
    const auto count = static_cast<double>(samples.size());
    double meanTime = 0;
    double meanData = 0;
    for (const Value& sample : samples) {
        meanTime += sample.time();
        meanData += sample.data();
    }
    meanTime /= count;
    meanData /= count;

    double sumXY = 0;
    double sumXX = 0;
    for (const Value& sample : samples) {
        const double t = sample.time() - meanTime;
        sumXY += t * sample.data();
        sumXX += t * t;
    }
    _slope = sumXY / sumXX;
    _offset = meanData - _slope * meanTime;

    double sumSquares = 0;
    for (const Value& sample : samples) {
        const double departure = sample.data() - _offset - _slope * sample.time();
        sumSquares += departure * departure;
    }
    _stdDevDetrend = std::sqrt(sumSquares / count);
}

} // namespace veyra
