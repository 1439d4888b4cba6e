#include "core/qc/AmbientPoint.h"

#include "core/qc/TimeConstant.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

/// An empirical fit, with an accuracy of its own.
AmbientPoint::Estimate rs41Humidity(const AmbientPoint::Conditions& air)
{
    const double target = std::exp(0.00684 * air.tdry + 3.057);
    const double excess = 4.5 + air.cabinTdry - air.tdry;
    const double timeConstant = -0.1416 * air.tdry + 25.385;
    const double count = excess > target ? -std::log(target / excess) : 0;
    return {count * timeConstant, count};
}

/// The error in humidity (%) of a sensor at cabin temperature, by the slope of the Magnus formula.
double humidityError(const AmbientPoint::Conditions& air)
{
    return std::max(air.rh, 1.0) * std::abs(air.tdry - air.cabinTdry) * 17.67 * 243.5 /
           ((243.5 + air.tdry) * (243.5 + air.tdry));
}

} // namespace

double AmbientPoint::numTimeConstants(double difference, double accuracy)
{
    if (difference == 0)
        return 0;
    return std::max(0.0, -std::log(std::abs(accuracy) / std::abs(difference)));
}

AmbientPoint::Estimate AmbientPoint::temperature(const Series& tdry, const Series& pres,
                                                 const Conditions& air, double accuracy,
                                                 const DropsondeFallRate& fallRate) const
{
    if (tdry.empty() || pres.empty())
        return {};
    const double timeConstant = _sensor.value(air.pres, air.tdry, fallRate.value(air.pres, air.tdry));
    const double count = numTimeConstants(air.cabinTdry - air.tdry, accuracy);
    return {count * timeConstant, count};
}

AmbientPoint::Estimate AmbientPoint::RH(const Series& rh, const Series& pres, const Conditions& air,
                                        double accuracy) const
{
    if (_sensor.getSensorType() == SensorType::RS41)
        return rs41Humidity(air);

    const double start = rh.front().time();
    if (accuracy <= 0 || air.tdry == air.cabinTdry)
        return {start, 0};

    const KortuRHTimeConstant sensor(pres);
    auto timeConstant = sensor.value(start);
    if (!timeConstant && !pres.empty())
        timeConstant = sensor.value(pres.front().time());
    if (!timeConstant) {
        constexpr double ampleCount = 5.5;
        return {start + ampleCount * KortuRHTimeConstant::atPressure(Conditions().pres), ampleCount};
    }
    const double count = numTimeConstants(humidityError(air), accuracy);
    return {*timeConstant * count, count};
}

} // namespace veyra
