#include "Sonde.h"

#include "core/util/StatusAgent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veyra::test {

namespace {

constexpr double tropopause = 11000;
constexpr double tropopausePres = 226.3206;
constexpr double exponent = 5.255876;
constexpr double stratosphereScale = 6341.62;

} // namespace

double standardPres(double height)
{
    return height <= tropopause ? 1013.25 * std::pow(1 - 0.0065 * height / 288.15, exponent)
                                : tropopausePres * std::exp((tropopause - height) / stratosphereScale);
}

double standardTdry(double height)
{
    return 15 - 0.0065 * std::min(height, tropopause);
}

double standardHeight(double pres)
{
    return pres >= tropopausePres ? 288.15 / 0.0065 * (1 - std::pow(pres / 1013.25, 1 / exponent))
                                  : tropopause - stratosphereScale * std::log(pres / tropopausePres);
}

Sonde::Sonde(double fromHeight, double toHeight) : _start(fromHeight), _rate(toHeight > fromHeight ? 5 : -10)
{
    const bool ascending = _rate > 0;
    settings = {.tdryLevelDelta = 1,
                .rhLevelDelta = 10,
                .wspdLevelDelta = 10,
                .wspd850LevelDelta = 5,
                .wdirLevelDelta = 10,
                .ascending = ascending,
                .tropSmoothWL = 60,
                .sfcAlt = 0};

    const int last = static_cast<int>(std::abs(toHeight - fromHeight) / 5);
    for (int i = 0; i <= last; ++i) {
        const bool surface = i == (ascending ? 0 : last);
        for (Series* series : {&pres, &tdry, &rh, &wspd, &wdir, &u, &v, &alt, &lat, &lon, &dz})
            series->appendValue(Value(0, ascending ? i : i * 0.5, surface ? Value::Surface : Value::None));
    }
    shape(pres, standardPres);
    shape(tdry, standardTdry);
    shape(rh, [](double) { return 1; });
    shape(alt, [](double z) { return z; });
    shape(lat, [](double z) { return 20 + z * 1e-5; });
    shape(lon, [](double z) { return -60 - z * 1e-5; });
    shape(dz, [this](double) { return _rate; });
    shapeWind([](double) { return 10; }, [](double) { return 270; });
}

void Sonde::shape(Series& series, const OfHeight& value) const
{
    for (int i = 0; i < series.length(); ++i)
        series.setData(i, value(heightAt(series.time(i))));
}

void Sonde::shapeWind(const OfHeight& speed, const OfHeight& direction)
{
    constexpr double degree = std::numbers::pi / 180;
    shape(wspd, speed);
    shape(wdir, direction);
    shape(u, [&](double z) { return -speed(z) * std::sin(direction(z) * degree); });
    shape(v, [&](double z) { return -speed(z) * std::cos(direction(z) * degree); });
}

void Sonde::cut(Series& series, double low, double high) const
{
    series.removeIf([&](const Value& x) { return heightAt(x.time()) > low && heightAt(x.time()) < high; });
}

void Sonde::cutWind(double low, double high)
{
    for (Series* series : {&wspd, &wdir, &u, &v})
        cut(*series, low, high);
}

Levels Sonde::levels()
{
    StatusAgent silence;
    summary.clear();
    return {silence, summary, series(), settings};
}

double field(const Level& level, LevelFieldId id)
{
    return level.getFieldData(id).value_or(missingValue);
}

std::vector<double> fields(const std::vector<Level>& levels, LevelFieldId id)
{
    std::vector<double> values;
    for (const Level& level : levels)
        values.push_back(field(level, id));
    return values;
}

double peak(double x, double centre, double halfWidth)
{
    return std::max(0.0, 1 - std::abs(x - centre) / halfWidth);
}

} // namespace veyra::test
