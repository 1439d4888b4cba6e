#include "core/config/ConfigSet.h"
#include "core/met/Thermo.h"
#include "core/model/BSplineAdapter.h"
#include "core/model/Summary.h"
#include "core/qc/Sounding.h"
#include "core/util/Numbers.h"

#include <algorithm>

namespace veyra {

using namespace seriesId;

namespace {

constexpr const char* heading = "Surface Observation";

/// Seconds from the last usable frame to the impact.
constexpr double fallTime = 0.54;
/// By how many seconds the last sample may be older than that frame.
constexpr double maxPressureAge = 10;
constexpr double maxSensorAge = 1.5;

// For what cannot be extrapolated.
constexpr double usualFallSpeed = -12; // m/s
constexpr double usualRH = 70;         // %
constexpr double metresPerHectopascal = 8.7;

/// From the last sample along the slope of the most detailed fit that the series allows.
std::optional<double> extrapolate(const Series& series, double time)
{
    if (series.length() <= 2)
        return std::nullopt;
    const Value& last = series.back();
    for (const double wavelength : {2.0, 4.0, 6.0, 8.0})
        if (const BSplineAdapter fit(series, wavelength); fit.spline.ok())
            return last.data() + (time - last.time()) * fit.spline.slope(last.time());
    return std::nullopt;
}

/// The sample is not always the last: the record times and the pressures of the vertical-velocity check
/// can go on after the last usable frame.
void createSfcValue(Series& series, double time, double value)
{
    if (!series.empty())
        series.insertValue(Value(value, time, Value::Surface));
}

bool isRecent(const Series& series, double time)
{
    return !series.empty() && time - series.back().time() <= maxSensorAge;
}

} // namespace

double Sounding::lastUsableFrameTime()
{
    double time = series(qcPres).back().time();
    for (const std::string_view name : {qcTdry, qcRH, qcWspd})
        if (!series(name).empty())
            time = std::max(time, series(name).back().time());
    return _sensorType != SensorType::RS41 && maxLastDataTime() - time < 1 ? maxLastDataTime() : time;
}

/// The heights and the message's surface pressure will be wrong by what the sonde fell after that end.
void Sounding::reportEarlyEndOfPressures(double lastFrame)
{
    // Afloat, it is only the monotonic check that ends the pressures, and these are spared it.
    const Series& pres = series(qcVVPres);
    if (!endsAtKnownSurface() || pres.empty())
        return;
    if (const double age = lastFrame - pres.back().time(); age > maxPressureAge)
        reportError(stringFormat("The pressures end %.0fs before the other data, "
                                 "but the last one is taken as the surface pressure.",
                                 age));
}

void Sounding::createSfcObs()
{
    if (!_config.boolValue("DropsondeHitSfc") || series(qcPres).empty())
        return;
    const double lastFrame = lastUsableFrameTime();
    if (lastFrame - series(qcPres).back().time() > maxPressureAge) {
        if (!detectMidAirEnd(lastFrame, true))
            reportEarlyEndOfPressures(lastFrame);
        return;
    }
    if (detectMidAirEnd(lastFrame, false))
        return;
    _summary.addItem(heading, stringFormat("Splash time (time of the last usable frame): %.2fs", lastFrame));

    const double rise = extrapolate(series(qcDz), lastFrame).value_or(usualFallSpeed) * fallTime;
    if (rise > 0)
        return;
    const double impact = lastFrame + fallTime;
    _summary.addItem(heading, stringFormat("Extrapolated surface time: %.2fs", impact));

    const auto lastPres = extrapolate(series(qcPres), lastFrame);
    if (!lastPres)
        return;
    const double humidity = std::clamp(extrapolate(series(qcRH), lastFrame).value_or(usualRH), 0.0, 100.0);
    const auto tdry = extrapolate(series(qcTdry), lastFrame);
    const double pres = tdry ? hydroP(*lastPres, *tdry, *tdry, humidity, humidity, 0, rise)
                             : *lastPres - rise / metresPerHectopascal;

    createSfcValue(series(qcPres), impact, pres);
    createSfcValue(series(qcVVPres), impact, pres);
    _summary.addItem(heading, stringFormat("Fall distance from last frame: %.1fm", -rise));
    _summary.addItem(heading, stringFormat("Extrapolated surface pressure: %.1fmb", pres));
    if (tdry && isRecent(series(qcTdry), lastFrame)) {
        createSfcValue(series(qcTdry), impact, *tdry);
        _summary.addItem(heading, stringFormat("Extrapolated surface temperature: %.1fC", *tdry));
    }
    if (isRecent(series(qcRH), lastFrame)) {
        createSfcValue(series(qcRH), impact, humidity);
        _summary.addItem(heading, stringFormat("Extrapolated surface rh: %.1f%%", humidity));
    }
    createSfcValue(series(qcTime), impact, impact);
}

} // namespace veyra
