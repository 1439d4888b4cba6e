// The levels at the two ends of the profile.
#include "core/levels/LevelFinder.h"
#include "core/met/Thermo.h"
#include "core/model/Summary.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace veyra {

using enum LevelFieldId;

namespace {

constexpr const char* surfaceWindTopic = "Surface Wind Determination";

/// A dropsonde's wind below this altitude (m) may stand for the 10 m wind.
constexpr double surfaceWindCeiling = 12.5;

} // namespace

void LevelFinder::surfaceThermo()
{
    const Series& pres = _series.pres;
    const double endTime = pres.time(_settings.ascending ? 0 : pres.lastIndex());
    const double time = _surfaceTime.value_or(endTime);

    Level surface(LevelType::SurfaceThermo, {{Time, time}});
    if (_surfaceTime) {
        surface.setField(Pres, at(pres, time));
        surface.setField(Tdry, at(_series.tdry, time));
        surface.setField(RH, at(_series.rh, time));
        surface.setField(Alt, at(_series.alt, time));
        setSurfacePosition(surface, time);
    }
    add(surface);

    if (!surface.getFieldData(Tdry) || !surface.getFieldData(RH))
        lowestThermo();
    if (!_surfaceTime && !_settings.ascending && _settings.reachedSurface)
        if (const auto extrapolated = extrapSfcPres())
            add(Level(LevelType::ExtrapolatedSfcPres, {{Time, time}, {Pres, extrapolated}}));
}

void LevelFinder::setSurfacePosition(Level& level, double time) const
{
    const Series& lat = _series.lat;
    const Series& lon = _series.lon;
    const auto endsNearby = [time](const Series& series) {
        constexpr double maxAge = 107;
        return series.length() > 1 && std::abs(time - series.back().time()) < maxAge;
    };

    if (at(lat, time) && at(lon, time)) {
        level.setField(Latitude, at(lat, time));
        level.setField(Longitude, longitudeAt(time));
    } else if (endsNearby(lat) && endsNearby(lon)) {
        level.setField(Latitude, lat.back().data());
        level.setField(Longitude, lon.back().data());
    }
}

/// From the last sample of a drop down to the surface altitude.
std::optional<double> LevelFinder::extrapSfcPres() const
{
    const double sfcAlt = _settings.sfcAlt;
    if (isMissing(sfcAlt) || _series.pres.length() < 2)
        return std::nullopt;

    const double time = _series.pres.back().time();
    const double pres = _series.pres.back().data();
    const double rh = at(_series.rh, time).value_or(assumedRH);
    const auto tdry = at(_series.tdry, time);
    const auto alt = at(_series.alt, time);
    if (pres < 850 || !tdry || !alt || sfcAlt > *alt)
        return std::nullopt;

    const double firstGuess = hydroP(pres, *tdry, *tdry, rh, rh, *alt, sfcAlt);
    const auto sfcTdry = extrapTdry(pres, *tdry, firstGuess);
    if (!sfcTdry)
        return std::nullopt;
    return hydroP(pres, *tdry, *sfcTdry, rh, rh, *alt, sfcAlt);
}

/// Continues the gradient of the equally deep layer on the measured side of `presFrom`.
std::optional<double> LevelFinder::extrapTdry(double presFrom, double tdryFrom, double presTo) const
{
    const double depth = presTo - presFrom;
    if (std::abs(depth) < 1e-5)
        return tdryFrom;

    const auto mirrorTime = _series.pres.interpTime(presFrom - depth);
    const auto mirrorTdry = mirrorTime ? at(_series.tdry, *mirrorTime) : std::nullopt;
    return mirrorTdry ? std::optional(tdryFrom + (tdryFrom - *mirrorTdry)) : std::nullopt;
}

void LevelFinder::surfaceWinds()
{
    if (_settings.ascending)
        surfaceWindsUp();
    else
        surfaceWindsDrop();
}

void LevelFinder::surfaceWindsUp()
{
    const Series& pres = _series.pres;
    const Series& u = _series.u;
    const Series& v = _series.v;
    const bool observed = !u.empty() && !v.empty() && !_series.alt.empty() &&
                          pres.testAttribute(0, Value::Surface) && u.testAttribute(0, Value::Surface);

    Level surface(LevelType::SurfaceWinds, {{Time, pres.time(0)}});
    if (observed) {
        surface.setField(Pres, pres.data(0));
        surface.setField(Alt, _series.alt.data(0));
        setWind(surface, WindComponents{u.data(0), v.data(0)});
    }
    add(surface);
    if (!observed)
        lowestW();
}

void LevelFinder::surfaceWindsDrop()
{
    const auto thermo = _found.subsetByType(LevelType::SurfaceThermo, 1, 2000, false);
    const auto sfcPres = thermo.empty() ? std::nullopt : thermo.front().getFieldData(Pres);

    if (auto surface = findSurfaceWind(); surface && _surfaceTime) {
        surface->setField(Pres, sfcPres);
        add(*surface);
        _summary.addItem(surfaceWindTopic,
                         stringFormat("Surface wind coded for an adjusted altitude of %.1fm",
                                      surface->getFieldData(Alt).value_or(missingValue)));
    } else {
        const auto time = sfcPres ? _surfaceTime : _series.pres.back().time();
        add(Level(LevelType::SurfaceWinds, {{Time, time}, {Pres, sfcPres}}));
        lowestW();
        lastWindAltitude();
    }

    const double offset = _settings.ptuWindTimeDiff;
    _summary.addItem(surfaceWindTopic,
                     stringFormat("PTU/wind offset is %.2fs (PTU observations %s wind observations by %.2fs)",
                                  offset, offset >= 0 ? "lead" : "lag", std::abs(offset)));
}

/// The wind 10 m above the surface, else at 12 m, else the last wind if it is low enough.
std::optional<Level> LevelFinder::findSurfaceWind() const
{
    // The wind that belongs to an altitude was observed while the sonde was at another one.
    const auto windFor = [this](double alt, double timeAtAlt) -> std::optional<Level> {
        constexpr double windGap = 25;
        const auto time = _series.alt.interpTime(alt - windHeightOffset(timeAtAlt));
        const auto wind = time ? windAt(*time, windGap) : std::nullopt;
        if (!wind)
            return std::nullopt;
        Level level(LevelType::SurfaceWinds, {{Time, time}, {Alt, alt}});
        setWind(level, wind);
        return level;
    };

    const double ground = isMissing(_settings.sfcAlt) ? 0 : _settings.sfcAlt;
    for (const double alt : {ground + 10, ground + 12})
        if (const auto time = _series.alt.interpTime(alt))
            if (auto level = windFor(alt, *time))
                return level;

    const auto last = highest(_series.u, End::Lowest);
    const auto alt = last ? at(_series.alt, last->time) : std::nullopt;
    return alt && *alt < surfaceWindCeiling ? windFor(*alt, last->time) : std::nullopt;
}

void LevelFinder::lastWindAltitude()
{
    const auto lowest = _found.subsetByType(LevelType::LowermostWinds, 0, 2000, false);
    const auto time = lowest.empty() ? std::nullopt : lowest.front().getFieldData(Time);
    const auto alt = time ? at(_series.alt, *time) : std::nullopt;
    if (!alt)
        return;

    const double adjusted = *alt + windHeightOffset(*time);
    if (adjusted >= surfaceWindCeiling)
        add(Level(LevelType::LastWindAltitude,
                  {{Time, time}, {Alt, adjusted}, {Pres, lowest.front().getFieldData(Pres)}}));
    _summary.addItem(
        surfaceWindTopic,
        stringFormat("Adjusted altitude of last wind is %.1fm, surface wind was not coded", adjusted));
}

/// The outermost temperature and, where that has no humidity, the outermost humidity as well.
void LevelFinder::endThermo(End end, LevelType type)
{
    if (const auto tdry = highest(_series.tdry, end)) {
        const auto rh = at(_series.rh, tdry->time);
        add(Level(type, {{Time, tdry->time}, {Pres, tdry->pres}, {Tdry, tdry->value}, {RH, rh}}));
        if (rh)
            return;
    }
    if (const auto rh = highestPair(_series.rh, _series.tdry, end))
        add(Level(type,
                  {{Time, rh->time}, {Pres, rh->pres}, {Tdry, at(_series.tdry, rh->time)}, {RH, rh->value}}));
}

void LevelFinder::endWinds(End end, LevelType type)
{
    const bool aircraftWindOnly = _series.u.length() == 1 && _series.u.testAttribute(0, Value::Flight);
    if (!aircraftWindOnly)
        addWindLevel(type, highest(_series.u, end));
}

} // namespace veyra
