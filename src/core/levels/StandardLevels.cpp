// The levels at fixed pressures.
#include "core/levels/LevelFinder.h"
#include "core/met/Thermo.h"

#include <algorithm>
#include <array>

namespace veyra {

using enum LevelFieldId;

namespace {

constexpr std::array<double, 21> standardPres = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                                                 70,   50,  30,  20,  10,  7,   5,   3,   2,   1};

/// How far (hPa) beyond an end of the profile the altitude of a standard pressure is extrapolated.
constexpr double maxExtrapolation = 25;

} // namespace

void LevelFinder::standard()
{
    for (const double pres : standardPres) {
        if (const auto time = _series.pres.interpTime(pres)) {
            Level level = thermoLevel(LevelType::Standard, *time, pres);
            level.setField(Alt, at(_series.alt, *time));
            setWind(level, windAt(*time));
            add(level);
        } else if (pres == 1000) {
            extrapolate1000mb();
        }
    }
    if (!_settings.ascending)
        addFlightLevelWind();
    fillMissingStandards();
}

/// The altitude that 1000 hPa would have under a surface not far above it.
void LevelFinder::extrapolate1000mb()
{
    const auto surface = _found.subsetByType(LevelType::SurfaceThermo, 0, 1200, false);
    if (surface.size() != 1)
        return;
    const auto pres = surface.front().getFieldData(Pres);
    const auto alt = surface.front().getFieldData(Alt);
    const auto tdry = surface.front().getFieldData(Tdry);
    const double rh = surface.front().getFieldData(RH).value_or(50);
    if (pres && alt && tdry && *pres >= 949.5 && *pres < 1000)
        add(Level(LevelType::Standard,
                  {{Pres, 1000}, {Alt, *alt + deltaZ(*pres, 1000, *tdry, *tdry, rh, rh)}}));
}

/// A standard level just under the aircraft has no wind of the sonde's yet, and takes the aircraft's.
void LevelFinder::addFlightLevelWind()
{
    const Series& pres = _series.pres;
    const Series& wspd = _series.wspd;
    if (_found.levels.back().levelType() != LevelType::Standard)
        return;
    Level& top = _found.levels.back();
    if (top.getFieldData(Wspd) || wspd.empty() || _series.wdir.empty() || _series.u.empty() ||
        _series.v.empty() || !wspd.testAttribute(0, Value::Flight) || !pres.testAttribute(0, Value::Flight))
        return;

    const auto topPres = top.getFieldData(Pres);
    if (topPres > pres.data(0) && topPres <= pres.data(0) + 2) {
        top.setField(Wspd, wspd.data(0));
        top.setField(Wdir, _series.wdir.data(0));
        top.setField(U, _series.u.data(0));
        top.setField(V, _series.v.data(0));
    }
}

/// The message lists every standard pressure from 1000 hPa up to the highest one reached, with data or not.
void LevelFinder::fillMissingStandards()
{
    const auto reached = _found.subsetByType(LevelType::Standard);
    if (reached.empty())
        return;

    const double lastTime = _series.pres.back().time();
    for (const double pres : standardPres) {
        const Level placeholder(LevelType::Standard, {{Time, lastTime}, {Pres, pres}});
        if (pres >= reached.back().getFieldData(Pres) &&
            std::find(reached.begin(), reached.end(), placeholder) == reached.end())
            add(placeholder);
    }
}

void LevelFinder::basePressure()
{
    const double sfcAlt = _settings.sfcAlt;
    if (isMissing(sfcAlt) || sfcAlt > 2000)
        return;
    const double pres = sfcAlt < 1000 ? 850 : sfcAlt <= 1400 ? 800 : 750;
    if (const auto time = _series.pres.interpTime(pres))
        add(thermoLevel(LevelType::StationBasePressure, *time, pres));
}

void LevelFinder::extrapMandGA()
{
    const int last = _series.pres.lastIndex();
    const int top = _settings.ascending ? last : 0;
    const auto above = std::ranges::find_if(standardPres, [topPres = _series.pres.data(top)](double pres) {
        return pres >= topPres - maxExtrapolation && pres <= topPres - 0.01;
    });
    if (above != standardPres.end())
        extrapolateAltitude(top, *above);

    if (_settings.ascending || _surfaceTime)
        return;
    const auto below =
        std::ranges::find_if(standardPres, [bottomPres = _series.pres.data(last)](double pres) {
            return pres - bottomPres > 1 && pres - bottomPres <= maxExtrapolation;
        });
    if (below != standardPres.end())
        extrapolateAltitude(last, *below);
}

void LevelFinder::extrapolateAltitude(int presIndex, double presTo)
{
    const double time = _series.pres.time(presIndex);
    const double pres = _series.pres.data(presIndex);
    const double rh = at(_series.rh, time).value_or(assumedRH);
    const auto tdry = at(_series.tdry, time);
    const auto alt = at(_series.alt, time);
    if (!tdry || !alt)
        return;
    if (const auto tdryTo = extrapTdry(pres, *tdry, presTo))
        add(Level(
            LevelType::ExtrapolatedAltitude,
            {{Time, time}, {Pres, presTo}, {Alt, *alt + deltaZ(pres, presTo, *tdry, *tdryTo, rh, rh)}}));
}

} // namespace veyra
