// The tropopause, the maximum wind with its shear, and the levels between 110 and 100 hPa.
#include "core/levels/LevelFinder.h"
#include "core/model/Tropopause.h"
#include "core/util/Numbers.h"

namespace veyra {

using enum LevelFieldId;

void LevelFinder::tropopause()
{
    const Tropopause search(_series.tdry, _series.alt, _series.pres, _settings.tropSmoothWL,
                            _settings.ascending);
    for (const double time : search.tropTimes()) {
        const auto pres = at(_series.pres, time);
        if (!pres)
            continue;
        Level level = thermoLevel(LevelType::Tropopause, time, *pres);
        level.setField(Alt, at(_series.alt, time));
        setWind(level, windAt(time));
        add(level);
    }
}

/// The strongest wind among the levels made so far, if it exceeds 60 knots at or above 500 hPa.
void LevelFinder::maxWind()
{
    const Level* strongest = nullptr;
    double speed = 0;
    for (const Level& level : _found.levels) {
        if (const auto wspd = level.getFieldData(Wspd); wspd && *wspd > speed) {
            strongest = &level;
            speed = *wspd;
        }
    }
    if (!strongest || speed < 60.5 / knotsPerMetrePerSecond)
        return;
    if (const auto pres = strongest->getFieldData(Pres); !pres || *pres > 500)
        return;

    Level level(LevelType::MaximumWind);
    for (const LevelFieldId field : {Time, Pres, Wspd, Wdir, U, V, Alt})
        level.setField(field, strongest->getFieldData(field));
    const auto time = level.getFieldData(Time);
    const auto alt = time ? at(_series.alt, *time) : std::nullopt;
    level.setField(Alt, alt);
    add(level);

    if (alt) {
        constexpr double shearDepth = 914; // 3000 ft
        windShear(LevelType::WindShearAbove, *alt + shearDepth);
        windShear(LevelType::WindShearBelow, *alt - shearDepth);
    }
}

void LevelFinder::windShear(LevelType type, double alt)
{
    const auto time = _series.alt.interpTime(alt);
    const auto wind = time ? windAt(*time) : std::nullopt;
    if (!wind)
        return;
    Level level(type, {{Time, time}, {Alt, alt}, {Pres, at(_series.pres, *time)}});
    setWind(level, wind);
    add(level);
}

/// The observed sample next above the crossing of 110 hPa, unless it lies above 100 hPa.
std::optional<LevelFinder::Sample> LevelFinder::mb110(const Series& series) const
{
    const auto crossing = _series.pres.interpTime(110);
    if (!crossing)
        return std::nullopt;

    int chosen = 0;
    if (_settings.ascending) {
        const int below = series.firstAtOrAfter(*crossing) - 1;
        if (below == 0 || below == series.lastIndex())
            return std::nullopt;
        chosen = below + 1;
    } else {
        const int below = series.firstAfter(*crossing);
        if (below == 0 || below == series.length())
            return std::nullopt;
        chosen = below - 1;
    }

    const auto pres = at(_series.pres, series.time(chosen));
    if (!pres || *pres < 100 || *pres > 110)
        return std::nullopt;
    return Sample{series.time(chosen), *pres, series.data(chosen)};
}

void LevelFinder::mb110T()
{
    if (const auto tdry = mb110(_series.tdry))
        add(Level(
            LevelType::Mb110Temperature,
            {{Time, tdry->time}, {Pres, tdry->pres}, {Tdry, tdry->value}, {RH, at(_series.rh, tdry->time)}}));
}

void LevelFinder::mb110W()
{
    addWindLevel(LevelType::Mb110Winds, mb110(_series.u));
}

} // namespace veyra
