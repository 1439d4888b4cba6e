#include "core/config/ConfigSet.h"
#include "core/model/PhysicalLimits.h"
#include "core/model/QcAttribute.h"
#include "core/model/Summary.h"
#include "core/qc/AmbientPoint.h"
#include "core/qc/Sounding.h"
#include "core/util/Numbers.h"

namespace veyra {

using namespace seriesId;

namespace {

constexpr const char* heading = "Ambient Equilibration";

/// Just before 0 s, so that the sonde's first sample goes and the launch value stays.
constexpr double windowStart = -1e-05;
constexpr double shortestTime = 6.0; // s
constexpr double tdryAccuracy = 0.1; // °C
constexpr double rhAccuracy = 5;     // %

struct Equilibration {
    double time;
    /// How the summary goes on after the name of the quantity.
    std::string account;
};

Equilibration settle(const AmbientPoint::Estimate& estimate, double userTime, const std::string& sensor)
{
    if (userTime > 0)
        return {userTime, stringFormat(" equilibration (override) at time: %.1fs.", userTime)};
    if (estimate.time >= shortestTime)
        return {estimate.time, stringFormat(" equilibration at time: %.1fs, %s sensor time constants: %.1f",
                                            estimate.time, sensor.c_str(), estimate.timeConstants)};
    return {shortestTime,
            stringFormat(" equilibration (min threshold applied) at time: %.1fs.", shortestTime)};
}

AmbientPoint::Conditions conditionsAtLaunch(const SndMetaData& launch, const ConfigSet& config)
{
    const bool useIgnored = config.boolValue("UseIgnoredLaunch");
    AmbientPoint::Conditions air;
    air.cabinTdry = config.value("CabinTemp", air.cabinTdry);
    air.pres = possible::launchValue(launch.launchPres, possible::pressure, useIgnored).value_or(air.pres);
    air.tdry = possible::launchValue(launch.launchTdry, possible::temperature, useIgnored).value_or(air.tdry);
    air.rh = possible::launchValue(launch.launchRH, possible::humidity, useIgnored).value_or(air.rh);
    return air;
}

void describe(Summary& summary, const AmbientPoint::Conditions& air, const std::string& sensor)
{
    summary.addItem(heading, stringFormat("Cabin temperature: %.0fC", air.cabinTdry));
    summary.addItem(heading, "Sensor type: " + sensor);
    summary.addItem(heading, stringFormat("Ambient pressure: %.0fmb", air.pres));
    summary.addItem(heading, stringFormat("Ambient temperature: %.0fC", air.tdry));
    summary.addItem(heading, stringFormat("Ambient RH: %.0f%%", air.rh));
    summary.addItem(heading, stringFormat("Temperature equilibration accuracy: %.1fC", tdryAccuracy));
    summary.addItem(heading, stringFormat("RH equilibration accuracy: %.1f%%", rhAccuracy));
}

void discardUntil(double time, Series& qc, Series& raw)
{
    qc.timeTrimMiddle(windowStart, time);
    QcAttribute(raw, Value::AmbientEquil).setAttributes(windowStart, time);
}

} // namespace

void Sounding::ambient()
{
    if (series(qcTdry).empty())
        _summary.addItem(heading,
                         "Warning: no ambient equilibration performed because there is no temperature data");
    else
        equilibrateSensors();
    equilibrateWinds();
}

void Sounding::equilibrateSensors()
{
    const AmbientPoint ambientPoint(_sensorType);
    const AmbientPoint::Conditions air = conditionsAtLaunch(_sndMetaData, _config);
    const std::string sensor(sensorName(_sensorType));
    describe(_summary, air, sensor);

    const Equilibration tdry =
        settle(ambientPoint.temperature(series(qcTdry), series(qcPres), air, tdryAccuracy,
                                        DropsondeFallRate::fromOptions(_config)),
               _config.value("TdryEquilTimeOverride"), sensor + " T");
    discardUntil(tdry.time, series(qcTdry), series(rawTdry));
    _attributeMap["TdryEquilTime"] = formatFixed(tdry.time, 2);
    _summary.addItem(heading, "Temperature" + tdry.account);

    if (series(qcRH).empty()) {
        _summary.addItem(heading, "RH: no ambient equilibration performed because there is no RH data");
    } else {
        const Equilibration rh = settle(ambientPoint.RH(series(qcRH), series(qcPres), air, rhAccuracy),
                                        _config.value("RHEquilTimeOverride"), sensor + " RH");
        discardUntil(rh.time, series(qcRH), series(rawRH));
        _attributeMap["RHEquilTime"] = formatFixed(rh.time, 2);
        _summary.addItem(heading, "RH" + rh.account);
    }

    // Last, because the humidity's time constant is taken from the first pressures.
    equilibratePressure(tdry.time);
}

void Sounding::equilibratePressure(double tdryTime)
{
    const double userTime = _config.value("PresEquilTimeOverride");
    const double time = userTime > 0 ? userTime : tdryTime;
    _attributeMap["PresEquilTime"] = formatFixed(time, 2);
    if (series(qcPres).empty())
        return;

    discardUntil(time, series(qcPres), series(rawPres));
    series(qcVVPres).timeTrimMiddle(windowStart, tdryTime);
    _summary.addItem(heading, userTime > 0
                                  ? stringFormat("Pressure equilibration (override) at time: %.1fs", time)
                                  : "Pressure: same equilibration time used as for temperature");
}

void Sounding::equilibrateWinds()
{
    if (series(qcU).empty()) {
        _summary.addItem(heading, "Winds: no ambient equilibration performed because there is no wind data");
        return;
    }
    const double time = _config.value("WindEquilTime");
    series(qcU).timeTrimMiddle(windowStart, time);
    series(qcV).timeTrimMiddle(windowStart, time);
    discardUntil(time, series(qcWspd), series(rawWspd));
    discardUntil(time, series(qcWdir), series(rawWdir));
    _summary.addItem(heading, stringFormat("Wind equilibration: %.1fs", time));
}

} // namespace veyra
