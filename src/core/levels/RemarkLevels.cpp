// The mean winds and the positions that a TEMP DROP message reports in its 62626 group.
#include "core/levels/LevelFinder.h"
#include "core/model/Value.h"
#include "core/util/DCapture.h"
#include "core/util/Numbers.h"

#include <cmath>

namespace veyra {

using enum LevelFieldId;

namespace {

/// A wind at a place on some vertical axis.
struct LayerPoint {
    double time;
    double coordinate;
    WindComponents wind;
};

/// Integrates the wind along the axis by the trapezoid rule.
struct LayerSum {
    WindComponents sum{0, 0};
    double depth = 0;

    void add(const LayerPoint& a, const LayerPoint& b, double thickness)
    {
        sum.u += (a.wind.u + b.wind.u) / 2 * thickness;
        sum.v += (a.wind.v + b.wind.v) / 2 * thickness;
        depth += thickness;
    }

    [[nodiscard]] WindComponents mean() const { return {sum.u / depth, sum.v / depth}; }
};

/// The mean wind from sample `first` to the last, weighted along an axis that grows as the sonde falls.
/// Nothing with fewer than `minCount` intervals, a sample that has no place, or a depth below 1.
template <typename Axis>
std::optional<WindComponents> layerAveragedWind(const Series& u, const Series& v, int first, int minCount,
                                                Axis axis)
{
    if (u.lastIndex() - first < minCount)
        return std::nullopt;

    LayerSum layer;
    LayerPoint previous{};
    for (int i = first; i < u.length(); ++i) {
        const std::optional<double> coordinate = axis(u.time(i));
        if (!coordinate)
            return std::nullopt;
        const LayerPoint point{u.time(i), *coordinate, {u.data(i), v.data(i)}};
        if (i > first)
            layer.add(previous, point, point.coordinate - previous.coordinate);
        previous = point;
    }
    return layer.depth >= 1 ? std::optional(layer.mean()) : std::nullopt;
}

constexpr double wl150Depth = 150;
constexpr double wl150Gap = 40;

/// The winds of the lowest 150 m of the wind profile from the bottom up, the last one at the top of the
/// layer. Three quarters of that depth will do where the profile ends sooner. Empty when it cannot be had.
std::vector<LayerPoint> lowestLayer(const Series& windAlt, const Series& u, const Series& v)
{
    std::vector<LayerPoint> points;
    for (int i = u.lastIndex(); i >= 0; --i) {
        const auto alt = windAlt.interpolate(u.time(i), wl150Gap);
        if (!alt)
            continue;
        if (!points.empty() && *alt >= points.front().coordinate + wl150Depth)
            break;
        points.push_back({u.time(i), *alt, {u.data(i), v.data(i)}});
    }
    if (points.size() < 4)
        return {};

    const double bottom = points.front().coordinate;
    if (const auto topTime = windAlt.interpTime(bottom + wl150Depth)) {
        const auto topU = u.interpolate(*topTime, wl150Gap);
        const auto topV = v.interpolate(*topTime, wl150Gap);
        if (!topU || !topV)
            return {};
        points.push_back({*topTime, bottom + wl150Depth, {*topU, *topV}});
    } else if (points.back().coordinate - bottom < 0.75 * wl150Depth) {
        return {};
    }
    return points;
}

void capture(const std::vector<LayerPoint>& points, const Series& alt)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& [time, windAlt, wind] = points[i];
        DCapture::dcout << "wl150 i:" << i << " t:" << time
                        << " presalt:" << alt.interpolate(time, wl150Gap).value_or(missingValue)
                        << " windalt:" << windAlt << " u:" << wind.u << " v:" << wind.v << "\n";
    }
}

} // namespace

void LevelFinder::make62626()
{
    if (_settings.ascending || _series.wspd.length() <= 3)
        return;

    Series u = _series.u;
    Series v = _series.v;
    for (const Level& surface : _found.subsetByType(LevelType::SurfaceWinds, 0, 1200, false)) {
        const auto time = surface.getFieldData(Time);
        const auto surfaceU = surface.getFieldData(U);
        const auto surfaceV = surface.getFieldData(V);
        if (time && surfaceU && surfaceV) {
            u.insertValue(Value(*surfaceU, *time));
            v.insertValue(Value(*surfaceV, *time));
        }
    }

    if (u.length() >= 3 && u.length() == v.length()) {
        meanBoundaryLayerWind(u, v);
        deepLayerMeanWind(u, v);
        wl150(u, v);
    }
    // The lowest position of a drop that fell silent in mid-air is no splash.
    if (_settings.reachedSurface)
        location(End::Lowest, LevelType::SplashLocation);
    location(End::Highest, LevelType::ReleaseLocation);
}

void LevelFinder::meanBoundaryLayerWind(const Series& u, const Series& v)
{
    constexpr double top = 500;
    const auto time = _series.alt.interpTime(top);
    if (!time)
        return;

    // Half the samples that a fall at 12 m/s would give.
    const int minCount = clampedInt(_settings.windRate * (top / 12) * 0.5);
    const auto mean = layerAveragedWind(u, v, u.firstAfter(*time), minCount, [this](double t) {
        const auto alt = at(_series.alt, t);
        return alt ? std::optional(-(*alt + windHeightOffset(t))) : std::nullopt;
    });
    if (!mean)
        return;

    Level level(LevelType::MeanBLWind, {{Time, time}, {Alt, top}, {Pres, at(_series.pres, *time)}});
    setWind(level, mean);
    add(level);
}

void LevelFinder::deepLayerMeanWind(const Series& u, const Series& v)
{
    const auto presAt = [this](double time) { return at(_series.pres, time); };

    // The aircraft's wind is left out when the sonde's first one comes far below it.
    const auto firstPres = presAt(u.time(0));
    const auto secondPres = presAt(u.time(1));
    const bool skipLaunch =
        u.testAttribute(0, Value::Flight) && firstPres && secondPres && *secondPres - *firstPres > 50;
    const int first = skipLaunch ? 1 : 0;

    const double start = u.time(first);
    const double end = u.back().time();
    const int minCount = clampedInt(_settings.windRate * (end - start) * 0.2);
    const auto mean = layerAveragedWind(u, v, first, minCount, presAt);
    if (!mean)
        return;

    Level level(LevelType::DeepLayerMeanWind,
                {{Time, end}, {Pres, presAt(end)}, {PresTop, presAt(start)}, {PresBot, presAt(end)}});
    setWind(level, mean);
    add(level);
}

void LevelFinder::wl150(const Series& u, const Series& v)
{
    Series windAlt = _series.alt;
    for (int i = 0; i < windAlt.length(); ++i)
        windAlt.setData(i, windAlt.data(i) + windHeightOffset(windAlt.time(i)));

    const std::vector<LayerPoint> points = lowestLayer(windAlt, u, v);
    if (points.empty())
        return;
    if (DCapture::enabled())
        capture(points, _series.alt);

    LayerSum layer;
    for (std::size_t i = 1; i < points.size(); ++i)
        layer.add(points[i - 1], points[i], std::abs(points[i].coordinate - points[i - 1].coordinate));

    const LayerPoint& bottom = points.front();
    const LayerPoint& top = points.back();
    const double time = top.time + (bottom.time - top.time) / 2;
    const double alt = bottom.coordinate + (top.coordinate - bottom.coordinate) / 2;
    Level level(LevelType::MeanWind150m, {{Time, time}, {Alt, alt}, {Pres, at(_series.pres, time)}});
    setWind(level, layer.mean());
    add(level);
}

void LevelFinder::location(End end, LevelType type)
{
    const auto wspd = highestPair(_series.wspd, _series.lat, end);
    if (!wspd)
        return;
    const double time = wspd->time;
    // Where the sonde sent no position, the aircraft's at the release is no splash.
    if (type == LevelType::SplashLocation && time == launchValueTime)
        return;
    const auto wdir = at(_series.wdir, time);
    const auto lon = longitudeAt(time);
    // The aircraft's values stand before the sonde's first sample, but they were taken at the release.
    const bool atRelease = type == LevelType::ReleaseLocation && time == launchValueTime;
    if (wdir && lon)
        add(Level(type, {{Time, atRelease ? 0 : time},
                         {Pres, wspd->pres},
                         {Wspd, wspd->value},
                         {Wdir, wdir},
                         {Latitude, at(_series.lat, time)},
                         {Longitude, lon}}));
}

} // namespace veyra
