// The tropopause, the maximum wind with its shear, and the levels between 110 and 100 hPa.
#include "core/levels/LevelFinder.h"
#include "core/model/Tropopause.h"
#include "core/util/Numbers.h"

#include <cmath>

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

/// The message reports a maximum wind for the layer up to 100 hPa and for the one above, each with its own
/// shear: the jet of the one layer does not hide that of the other.
void LevelFinder::maxWind()
{
    maxWind([](double pres) { return pres >= 100; });
    maxWind([](double pres) { return pres < 100; });
}

/// The index of the first of the fastest winds of the profile in the layer.
std::optional<int> LevelFinder::fastestWind(bool (*inLayer)(double pres)) const
{
    std::optional<int> fastest;
    for (int i = 0; i < _series.wspd.length(); ++i) {
        const double wspd = _series.wspd.data(i);
        if (!std::isfinite(wspd) || (fastest && wspd <= _series.wspd.data(*fastest)))
            continue;
        if (const auto pres = at(_series.pres, _series.wspd.time(i)); pres && inLayer(*pres))
            fastest = i;
    }
    return fastest;
}

/// A jet of more than 60 knots at or above 500 hPa.
void LevelFinder::maxWind(bool (*inLayer)(double pres))
{
    const auto fastest = fastestWind(inLayer);
    if (!fastest)
        return;
    const int i = *fastest;
    const double time = _series.wspd.time(i);
    const auto pres = at(_series.pres, time);
    if (_series.wspd.data(i) < 60.5 / knotsPerMetrePerSecond || !pres || *pres > 500)
        return;

    const auto wind = windAt(time);
    if (!wind)
        return;
    const auto alt = at(_series.alt, time);
    Level level(LevelType::MaximumWind, {{Time, time}, {Pres, pres}, {Alt, alt}});
    setWind(level, wind);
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
