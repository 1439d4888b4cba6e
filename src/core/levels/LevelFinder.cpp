#include "core/levels/LevelFinder.h"

#include "core/met/Earth.h"
#include "core/util/StatusAgent.h"

#include <cmath>

namespace veyra {

using enum LevelFieldId;

namespace {

std::optional<double> firstSurfaceTime(const Series& pres)
{
    for (int i = 0; i < pres.length(); ++i)
        if (pres.testAttribute(i, Value::Surface))
            return pres.time(i);
    return std::nullopt;
}

} // namespace

LevelFinder::LevelFinder(Summary& summary, const LevelSeries& series, const LevelSettings& settings)
    : _summary(summary), _series(series), _settings(settings), _surfaceTime(firstSurfaceTime(series.pres))
{
}

Levels LevelFinder::makeLevels(StatusAgent& status) &&
{
    struct Step {
        const char* name;
        void (LevelFinder::*run)();
    };
    // The order matters: the significant levels are anchored on all levels made before them, and the
    // maximum wind is the strongest of those made before it.
    static constexpr Step steps[] = {
        {"surface thermodynamic", &LevelFinder::surfaceThermo},
        {"surface winds", &LevelFinder::surfaceWinds},
        {"missing temperature", &LevelFinder::missingTdry},
        {"highest thermodynamic", &LevelFinder::highestThermo},
        {"110 mb thermodynamic", &LevelFinder::mb110T},
        {"inversions", &LevelFinder::inversion},
        {"station base pressure", &LevelFinder::basePressure},
        {"110 mb wind", &LevelFinder::mb110W},
        {"highest wind", &LevelFinder::highestW},
        {"extrapolate mandatory altitude", &LevelFinder::extrapMandGA},
        {"GDL thermodynamic", &LevelFinder::GDLThermo},
        {"GDL winds", &LevelFinder::GDLWinds},
        {"tropopause", &LevelFinder::tropopause},
        {"missing RH", &LevelFinder::missingRH},
        {"standard", &LevelFinder::standard},
        {"maxwind", &LevelFinder::maxWind},
        {"62626", &LevelFinder::make62626},
    };
    for (const Step& step : steps) {
        status.AppendStatus(step.name);
        (this->*step.run)();
    }

    std::optional<Levels::Position> top;
    if (const auto lat = highestPair(_series.lat, _series.lon, End::Highest))
        if (const auto lon = longitudeAt(lat->time))
            top = {lat->value, *lon};
    return Levels(std::move(_found.levels), top);
}

void LevelFinder::add(Level level)
{
    _found.levels.push_back(std::move(level));
}

Level LevelFinder::thermoLevel(LevelType type, double time, double pres) const
{
    return Level(type,
                 {{Time, time}, {Pres, pres}, {Tdry, at(_series.tdry, time)}, {RH, at(_series.rh, time)}});
}

void LevelFinder::addWindLevel(LevelType type, std::optional<Sample> u)
{
    const auto v = u ? at(_series.v, u->time) : std::nullopt;
    if (!v)
        return;
    Level level(type, {{Time, u->time}, {Pres, u->pres}});
    setWind(level, WindComponents{u->value, *v});
    add(level);
}

std::optional<double> LevelFinder::at(const Series& series, double time)
{
    return series.interpolate(time, maxGap);
}

std::optional<WindComponents> LevelFinder::windAt(double time, double gap) const
{
    const auto u = _series.u.interpolate(time, gap);
    const auto v = _series.v.interpolate(time, gap);
    return u && v ? std::optional(WindComponents{*u, *v}) : std::nullopt;
}

std::optional<double> LevelFinder::longitudeAt(double time) const
{
    const Series& lon = _series.lon;
    const auto plain = at(lon, time);
    const int next = lon.firstAtOrAfter(time);
    if (!plain || next == 0 || next == lon.length() || lon.time(next) == time)
        return plain;

    const double share = (time - lon.time(next - 1)) / (lon.time(next) - lon.time(next - 1));
    return wrapLongitude(lon.data(next - 1) + share * wrapLongitude(lon.data(next) - lon.data(next - 1)));
}

void LevelFinder::setWind(Level& level, std::optional<WindComponents> wind)
{
    if (!wind)
        return;
    const auto [speed, direction] = SpeedDir(wind->u, wind->v);
    level.setField(U, wind->u);
    level.setField(V, wind->v);
    level.setField(Wspd, speed);
    level.setField(Wdir, direction);
}

std::optional<LevelFinder::Sample> LevelFinder::highest(const Series& series, End end) const
{
    return highestPair(series, _series.pres, end);
}

std::optional<LevelFinder::Sample> LevelFinder::highestPair(const Series& series, const Series& partner,
                                                            End end) const
{
    const bool backwards = _settings.ascending == (end == End::Highest);
    for (int step = 0; step < series.length(); ++step) {
        const int i = backwards ? series.lastIndex() - step : step;
        const auto pres = at(_series.pres, series.time(i));
        if (pres && at(partner, series.time(i)))
            return Sample{series.time(i), *pres, series.data(i)};
    }
    return std::nullopt;
}

void LevelFinder::addField(LevelType type, const Series& series, LevelFieldId field)
{
    for (Level& level : _found.levels)
        if (const auto time = level.getFieldData(Time); time && level.levelType() == type)
            level.setField(field, at(series, *time));
}

double LevelFinder::windHeightOffset(double time) const
{
    constexpr double typicalFallRate = -12;
    return at(_series.dz, time).value_or(typicalFallRate) * _settings.ptuWindTimeDiff;
}

} // namespace veyra
