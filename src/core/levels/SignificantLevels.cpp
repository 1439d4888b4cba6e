// Significant levels, by the greatest deviation from linearity (GDL): between two selected levels, the
// sample furthest from the straight line in pressure is selected too, until none is further than a limit.
#include "core/levels/LevelFinder.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace veyra {

using enum LevelFieldId;

namespace {

/// A sample or a selected level. In the search for wind directions `value` is u and `partner` is v.
struct Point {
    double time;
    std::optional<double> pres;
    double value;
    double partner;
};

/// How far a value lies from the straight line between two points.
class ScalarLine {
public:
    ScalarLine(const Point& first, const Point& second)
        : _pres(*first.pres), _value(first.value), _slope((second.value - _value) / (*second.pres - _pres))
    {
    }

    [[nodiscard]] double at(double pres) const { return _value + (pres - _pres) * _slope; }
    [[nodiscard]] double deviation(const Point& point) const
    {
        return std::abs(point.value - at(*point.pres));
    }

private:
    double _pres;
    double _value;
    double _slope;
};

/// How many degrees a wind is turned from the straight line between the unit vectors of two winds.
class DirectionLine {
public:
    DirectionLine(const Point& first, const Point& second)
        : _u(unit(first).first, unit(second).first), _v(unit(first).second, unit(second).second)
    {
    }

    [[nodiscard]] double deviation(const Point& point) const
    {
        constexpr double minSpeed = 10 / knotsPerMetrePerSecond;
        const auto [speed, direction] = SpeedDir(point.value, point.partner);
        if (speed < minSpeed)
            return 0;
        const double expected = SpeedDir(_u.at(*point.pres), _v.at(*point.pres)).direction;
        const double turn = std::abs(direction - expected);
        return turn > 180 ? 360 - turn : turn;
    }

private:
    static std::pair<Point, Point> unit(const Point& wind)
    {
        const auto [u, v] = UandV(1, SpeedDir(wind.value, wind.partner).direction);
        return {{wind.time, wind.pres, u, 0}, {wind.time, wind.pres, v, 0}};
    }

    ScalarLine _u;
    ScalarLine _v;
};

/// The samples from `begin` to before `end` lie between two selected points.
struct Span {
    Point first;
    Point second;
    std::size_t begin;
    std::size_t end;
};

/// The samples of a span that are significant, each before those that it made so.
template <typename Line>
std::vector<Point> GDL(const std::vector<Point>& samples, const Span& whole, double threshold)
{
    std::vector<Point> selected;
    std::vector<Span> pending{whole};
    while (!pending.empty()) {
        const Span span = pending.back();
        pending.pop_back();
        if (span.end - span.begin < 2 || span.first.pres == span.second.pres)
            continue;

        const Line line(span.first, span.second);
        std::size_t furthest = span.end;
        double greatest = threshold;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            if (!samples[i].pres)
                continue;
            if (const double deviation = line.deviation(samples[i]); deviation > greatest) {
                furthest = i;
                greatest = deviation;
            }
        }
        if (furthest == span.end)
            continue;

        selected.push_back(samples[furthest]);
        pending.push_back({samples[furthest], span.second, furthest + 1, span.end});
        pending.push_back({span.first, samples[furthest], span.begin, furthest});
    }
    return selected;
}

/// The samples strictly between each two neighbouring anchors, which are in the order of the flight.
std::vector<Span> spansBetween(const std::vector<Point>& anchors, const std::vector<Point>& samples)
{
    std::vector<Span> spans;
    std::size_t begin = 0;
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        while (begin < samples.size() && samples[begin].time <= anchors[i - 1].time)
            ++begin;
        std::size_t end = begin + 1;
        while (end < samples.size() && samples[end].time < anchors[i].time)
            ++end;
        if (end < samples.size())
            spans.push_back({anchors[i - 1], anchors[i], begin, end});
    }
    return spans;
}

} // namespace

void LevelFinder::GDLThermo()
{
    GDLoneSeries(_series.tdry, LevelType::GDLTemperature, Tdry, _settings.tdryLevelDelta);
    addField(LevelType::GDLTemperature, _series.rh, RH);
    GDLoneSeries(_series.rh, LevelType::GDLRH, RH, _settings.rhLevelDelta);
    addField(LevelType::GDLRH, _series.tdry, Tdry);
}

void LevelFinder::GDLWinds()
{
    if (_settings.ascending) {
        GDLWindSpeed(_settings.wspdLevelDelta);
    } else {
        gdlWspd850mb();
        GDLWindSpeedWithout([](double pres) { return pres < 850; }, _settings.wspd850LevelDelta);
        GDLWindSpeedWithout([](double pres) { return pres > 850; }, _settings.wspdLevelDelta);
    }

    for (Level& level : _found.levels) {
        const auto time = level.getFieldData(Time);
        if (level.levelType() != LevelType::GDLWindSpeed || !time)
            continue;
        const auto observedSpeed = level.getFieldData(Wspd);
        setWind(level, windAt(*time));
        level.setField(Wspd, observedSpeed);
    }

    GDLoneSeries(_series.u, LevelType::GDLWindDirection, U, _settings.wdirLevelDelta,
                 LevelsGDLtype::GDLwindDirection);
}

void LevelFinder::GDLWindSpeed(double thresholdKnots)
{
    GDLoneSeries(_series.wspd, LevelType::GDLWindSpeed, Wspd, thresholdKnots / knotsPerMetrePerSecond);
}

/// Searches one part of the profile by setting the levels of the other part aside meanwhile.
void LevelFinder::GDLWindSpeedWithout(bool (*isSetAside)(double pres), double thresholdKnots)
{
    std::vector<Level>& levels = _found.levels;
    const auto others = std::stable_partition(levels.begin(), levels.end(), [&](const Level& level) {
        const auto pres = level.getFieldData(Pres);
        return !pres || !isSetAside(*pres);
    });
    const std::vector<Level> aside(others, levels.end());
    levels.erase(others, levels.end());

    GDLWindSpeed(thresholdKnots);
    levels.insert(levels.end(), aside.rbegin(), aside.rend());
}

/// The wind at 850 hPa, where a dropsonde's threshold changes; in a gap, the samples on either side.
void LevelFinder::gdlWspd850mb()
{
    const auto time = _series.pres.interpTime(850);
    if (!time)
        return;

    if (const auto wind = windAt(*time, 5)) {
        Level level(LevelType::GDLWindSpeed, {{Time, time}, {Pres, 850}});
        setWind(level, wind);
        add(level);
        return;
    }

    const Series& u = _series.u;
    const int after = u.firstAfter(*time);
    for (const int i : {after - 1, after})
        if (i > 0 && i < u.length())
            if (const auto pres = at(_series.pres, u.time(i)))
                addWindLevel(LevelType::GDLWindSpeed, Sample{u.time(i), *pres, u.data(i)});
}

/// Runs the search between every two neighbours among the levels so far that have the field.
void LevelFinder::GDLoneSeries(const Series& series, LevelType type, LevelFieldId field, double threshold,
                               LevelsGDLtype kind)
{
    const bool directions = kind == LevelsGDLtype::GDLwindDirection;
    const Series& partner = directions ? _series.v : series;
    const LevelFieldId partnerField = directions ? V : field;

    std::vector<Point> anchors;
    for (const Level& level : _found.sortByPres()) {
        const auto time = level.getFieldData(Time);
        const auto value = level.getFieldData(field);
        const auto partnerValue = level.getFieldData(partnerField);
        if (time && value && partnerValue)
            anchors.push_back({*time, level.getFieldData(Pres), *value, *partnerValue});
    }
    if (_settings.ascending)
        std::ranges::reverse(anchors);

    std::vector<Point> samples;
    samples.reserve(static_cast<std::size_t>(std::min(series.length(), partner.length())));
    for (int i = 0; i < std::min(series.length(), partner.length()); ++i)
        samples.push_back(
            {series.time(i), at(_series.pres, series.time(i)), series.data(i), partner.data(i)});

    for (const Span& span : spansBetween(anchors, samples)) {
        const auto search = directions ? GDL<DirectionLine> : GDL<ScalarLine>;
        for (const Point& point : search(samples, span, threshold)) {
            Level level(type, {{Time, point.time}, {Pres, point.pres}, {field, point.value}});
            if (directions)
                setWind(level, WindComponents{point.value, point.partner});
            add(level);
        }
    }
}

} // namespace veyra
