#include "core/qc/TimeConstant.h"

#include "core/config/ConfigSet.h"
#include "core/model/PhysicalLimits.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"

#include <cmath>

namespace veyra {

using namespace seriesId;

namespace {

/// m/s. Below it, afloat, on the ground or at burst, forced convection no longer describes the sensor.
constexpr double leastVentilation = 0.1;

} // namespace

std::optional<double> KortuRHTimeConstant::value(double time) const
{
    const auto pres = _pres.interpolate(time, maxInterpolationGap);
    // Beyond any possible pressure the cubic turns negative.
    if (!pres || *pres < 0 || *pres > possible::pressure.max)
        return std::nullopt;
    return atPressure(*pres);
}

double KortuRHTimeConstant::atPressure(double pres)
{
    return 18.3 - 0.02921 * pres + 3.31e-5 * pres * pres - 1.4e-8 * pres * pres * pres;
}

void KortuTdryTimeConstant::update(const Series& pres, const Series& tdry, const Series& fallRate)
{
    _timeConstants.removeAll();
    _timeConstants.reserve(pres.samples().size());
    for (const Value& sample : pres) {
        const auto temperature = tdry.interpolate(sample.time(), maxInterpolationGap);
        const auto ventilation = fallRate.interpolate(sample.time(), maxInterpolationGap);
        if (temperature && ventilation)
            append(sample, *temperature, *ventilation);
    }
}

void KortuTdryTimeConstant::update(const Series& pres, const Series& tdry, const DropsondeFallRate& fallRate)
{
    _timeConstants.removeAll();
    _timeConstants.reserve(pres.samples().size());
    for (const Value& sample : pres)
        if (const auto temperature = tdry.interpolate(sample.time(), maxInterpolationGap))
            append(sample, *temperature, fallRate.value(sample.data(), *temperature));
}

void KortuTdryTimeConstant::append(const Value& pres, double tdry, double ventilation)
{
    const double timeConstant = _sensor.value(pres.data(), tdry, ventilation);
    if (std::abs(ventilation) >= leastVentilation && std::isfinite(timeConstant))
        _timeConstants.appendValue(timeConstant, pres.time());
}

std::optional<double> KortuTdryTimeConstant::value(double time) const
{
    return _timeConstants.interpolate(time, maxInterpolationGap);
}

void Sounding::updateTimeConstants(KortuTdryTimeConstant& timeConstant)
{
    if (_config.boolValue("UseTheoryVentRate"))
        timeConstant.update(series(qcPres), series(qcTdry), DropsondeFallRate::fromOptions(_config));
    else
        timeConstant.update(series(qcPres), series(qcTdry), series(qcDz));
}

} // namespace veyra
