#include "core/model/PhysicalLimits.h"
#include "core/model/Summary.h"
#include "core/qc/Overrides.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace veyra {

using namespace seriesId;

namespace {

struct OverridableParameter {
    const char* name;
    LaunchParameter SndMetaData::*parameter;
};

constexpr OverridableParameter overridableParameters[] = {
    {"Pres", &SndMetaData::launchPres}, {"Tdry", &SndMetaData::launchTdry}, {"RH", &SndMetaData::launchRH},
    {"Wspd", &SndMetaData::launchWspd}, {"Wdir", &SndMetaData::launchWdir}, {"Lat", &SndMetaData::launchLat},
    {"Lon", &SndMetaData::launchLon},   {"Alt", &SndMetaData::launchAlt},
};

struct PossibleLaunchValue {
    const char* name;
    LaunchParameter SndMetaData::*parameter;
    Quantity quantity;
    possible::Range range;
    const char* units;
};

// clang-format off
constexpr PossibleLaunchValue possibleLaunchValues[] = {
    {"pressure",       &SndMetaData::launchPres,   Quantity::Pres,   possible::pressure,        "mb"},
    {"temperature",    &SndMetaData::launchTdry,   Quantity::Tdry,   possible::temperature,     "C"},
    {"RH",             &SndMetaData::launchRH,     Quantity::Rh0,    possible::humidity,        "%"},
    {"wind speed",     &SndMetaData::launchWspd,   Quantity::Wspd,   possible::windSpeed,       "m/s"},
    {"wind direction", &SndMetaData::launchWdir,   Quantity::Wdir,   possible::windDirection,   "deg"},
    {"latitude",       &SndMetaData::launchLat,    Quantity::Lat,    possible::latitude,        "deg"},
    {"longitude",      &SndMetaData::launchLon,    Quantity::Lon,    possible::longitude,       "deg"},
    {"altitude",       &SndMetaData::launchAlt,    Quantity::Alt,    possible::height,          "m"},
    {"GPS altitude",   &SndMetaData::launchGpsAlt, Quantity::GpsAlt, possible::height,          "m"},
};
// clang-format on

constexpr std::string_view markableSeries[] = {rawPres, rawTdry,   rawRH,  rawWspd,
                                               rawWdir, rawGpsAlt, rawLat, rawLon};

constexpr Value::AttributeType setByChecks = Value::AmbientEquil | Value::LimitCheck | Value::SatsCheck |
                                             Value::BuddyCheck | Value::OutlierCheck | Value::FilterCheck |
                                             Value::MpresCheck | Value::VvCheck | Value::RHThreshold |
                                             Value::RHDryBias | Value::WindErrCheck;

} // namespace

void Sounding::updateSndMetaData(bool applyLaunchOverrides)
{
    if (applyLaunchOverrides)
        for (const auto& [name, parameter] : overridableParameters)
            lpIgnoreAndOverride(name, _sndMetaData.*parameter);

    withdrawImpossibleLaunchValues();

    const auto optionOr = [this](std::string_view option, const std::string& asRead) {
        const std::string text = _config.text(option);
        return text.empty() ? asRead : text;
    };
    _sndMetaData.callSign = _config.text("CallSign");
    _sndMetaData.agency = _config.text("Agency");
    _sndMetaData.platformType = optionOr("PlatformType", _sndFile->platformType());
    _sndMetaData.platformId = optionOr("PlatformId", _sndFile->platformId());
    _sndMetaData.project = optionOr("Project", _sndFile->project());
    _sndMetaData.flight = optionOr("Flight", _sndFile->flight());
}

/// The limit check does not reach the launch values, and every step and product would take such a value
/// as it stands: an altitude of 99999 m as the start of the heights, a latitude of 1e30 into the files.
void Sounding::withdrawImpossibleLaunchValues()
{
    const auto report = [this](const char* name, double value, const char* units) {
        reportError(stringFormat("The launch %s %g%s is impossible: it was taken as missing.", name, value,
                                 std::isfinite(value) ? units : ""));
    };
    for (const auto& [name, parameter, quantity, range, units] : possibleLaunchValues) {
        LaunchParameter& launch = _sndMetaData.*parameter;
        // The reader keeps an "inf", a "nan" and a value beyond the limits out of the series, and so out
        // of the launch values.
        if (const double asRead = _sndFile->launchAsRead(quantity);
            !launch.avail(true) && !launch.ignored() && !isMissing(asRead) && !range.holds(asRead))
            report(name, asRead, units);
        if (!launch.avail(true) || range.holds(launch.value()))
            continue;
        if (!launch.ignored())
            report(name, launch.value(), units);
        launch.withdraw();
    }
}

void Sounding::lpIgnoreAndOverride(const std::string& name, LaunchParameter& parameter)
{
    const auto value = userOverride(_config, "Launch" + name + "Override");
    const bool ignore = _config.boolValue("IgnoreLaunch" + name);
    parameter.adjust(value.value_or(missingValue), ignore);
    if (ignore)
        _summary.addItem(topic::userModifications, "Launch " + name + " ignored");
    if (value)
        _summary.addItem(topic::userModifications,
                         "Launch " + name + " overridden to " + formatFixed(*value, 6));
}

bool Sounding::setDataAtt(const Id& id, double time, Value::AttributeType attribute, bool set)
{
    if (id.name() != rawRH || numRhChan() <= 1)
        return _observation->setDataAtt(id, time, attribute, set);
    const std::string_view channel = _rhSelection == 1 ? rawRH1 : _rhSelection == 2 ? rawRH2 : rawRH0;
    return _observation->setDataAtt(channel, time, attribute, set);
}

void Sounding::clearQcAtt()
{
    for (const std::string_view name : markableSeries)
        series(name).clearAttribute(setByChecks);
    series(rawSats).clearAttribute(Value::LimitCheck);
    series(rawWe).clearAttribute(Value::LimitCheck);
}

void Sounding::logKeepIgnoreAtts()
{
    for (const std::string_view name : markableSeries) {
        const Series& raw = series(name);
        for (const std::string& marks :
             {raw.logAttributeSet(Value::Keep, "Keep"), raw.logAttributeSet(Value::Ignore, "Ignore")})
            if (!marks.empty())
                _summary.addItem(topic::userModifications, marks);
    }
}

} // namespace veyra
