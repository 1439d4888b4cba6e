#include "support/flight/Atmosphere.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace veyra::test {

namespace {

constexpr double gravity = 9.80665;
constexpr double dryAirConstant = 287.05;
constexpr double radiansPerDegree = std::numbers::pi / 180;
constexpr double magnusA = 17.62;
constexpr double magnusB = 243.12;

/// Goes from 0 to 1 around `middle`.
double step(double height, double middle, double width)
{
    return 1 / (1 + std::exp((middle - height) / width));
}

double bump(double height, double middle, double width)
{
    const double x = (height - middle) / width;
    return std::exp(-x * x);
}

/// The height above `corner`, 0 below it, with the corner rounded off.
double ramp(double height, double corner)
{
    constexpr double width = 80;
    const double x = (height - corner) / width;
    return width * (std::max(x, 0.0) + std::log1p(std::exp(-std::abs(x))));
}

double temperature(double height)
{
    struct Layer {
        double base;
        double lapseRate; // K/km
    };
    constexpr Layer layers[] = {
        {600, 6.4}, {9000, 8.0}, {14000, 5.2}, {tropopauseHeight, -3.6}, {21000, -1.9},
    };

    double lapseRate = 8.5;
    double tdry = 27.5 - lapseRate * height / 1000 + 5 * step(height, inversionHeight, 90);
    for (const Layer& layer : layers) {
        tdry -= (layer.lapseRate - lapseRate) * ramp(height, layer.base) / 1000;
        lapseRate = layer.lapseRate;
    }
    return tdry;
}

double humidity(double height)
{
    return 74 + 15 * bump(height, 900, 750) - 48 * step(height, inversionHeight, 170) +
           38 * bump(height, 5400, 1100) + 16 * bump(height, 11500, 1800) - 23 * step(height, 15500, 700);
}

double windSpeed(double height)
{
    return 6.5 + 6 * bump(height, 1100, 900) + 32 * bump(height, jetHeight, 2600) +
           11 * step(height, 24000, 1800);
}

/// Easterly trades veer to a westerly jet, and on through north to the easterlies of the stratosphere.
double windDirection(double height)
{
    return std::fmod(62 + 205 * step(height, 4600, 1500) + 180 * step(height, 19000, 1300), 360);
}

double virtualTemperature(double height, double pres)
{
    const double tdry = temperature(height);
    const double vapour = humidity(height) / 100 * 6.112 * std::exp(magnusA * tdry / (magnusB + tdry));
    return (tdry + 273.15) / (1 - 0.378 * vapour / pres);
}

constexpr double tableStep = 10;

/// The hydrostatic equation, integrated by the midpoint rule.
double logPressureAbove(double logPres, double height, double thickness)
{
    const double pres = std::exp(logPres - thickness / 16000);
    return logPres -
           gravity * thickness / (dryAirConstant * virtualTemperature(height + thickness / 2, pres));
}

/// ln p at every `tableStep` from `lowestHeight` up.
const std::vector<double>& logPressures()
{
    static const std::vector<double> table = [] {
        std::vector<double> values{std::log(seaLevelPressure)};
        for (double height = 0; height > lowestHeight; height -= tableStep)
            values.push_back(logPressureAbove(values.back(), height, -tableStep));
        std::ranges::reverse(values);
        for (double height = 0; height < highestHeight; height += tableStep)
            values.push_back(logPressureAbove(values.back(), height, tableStep));
        return values;
    }();
    return table;
}

double pressure(double height)
{
    const std::vector<double>& table = logPressures();
    const double position = (height - lowestHeight) / tableStep;
    const std::size_t below = std::min(static_cast<std::size_t>(position), table.size() - 2);
    return std::exp(std::lerp(table[below], table[below + 1], position - static_cast<double>(below)));
}

} // namespace

Air airAtHeight(double height)
{
    Air air;
    air.height = std::clamp(height, lowestHeight, highestHeight);
    air.pres = pressure(air.height);
    air.tdry = temperature(air.height);
    air.rh = humidity(air.height);
    air.dewPoint = dewPointOf(air.tdry, air.rh);
    air.density = 100 * air.pres / (dryAirConstant * virtualTemperature(air.height, air.pres));
    air.wspd = windSpeed(air.height);
    air.wdir = windDirection(air.height);
    const Wind wind = Wind::from(air.wspd, air.wdir);
    air.u = wind.u;
    air.v = wind.v;
    return air;
}

Air airAtPressure(double pres)
{
    const std::vector<double>& table = logPressures();
    const double logPres = std::log(std::max(pres, 1e-3));
    const auto above = std::lower_bound(table.begin() + 1, table.end() - 1, logPres, std::greater());
    const double position =
        static_cast<double>(above - table.begin()) - (*above - logPres) / (*above - above[-1]);
    return airAtHeight(lowestHeight + position * tableStep);
}

double dewPointOf(double tdry, double rh)
{
    const double x = std::log(std::max(rh, 0.01) / 100) + magnusA * tdry / (magnusB + tdry);
    return magnusB * x / (magnusA - x);
}

Wind Wind::from(double speed, double direction)
{
    return {-speed * std::sin(direction * radiansPerDegree), -speed * std::cos(direction * radiansPerDegree)};
}

double Wind::speed() const
{
    return std::hypot(u, v);
}

double Wind::direction() const
{
    return std::fmod(std::atan2(-u, -v) / radiansPerDegree + 360, 360);
}

} // namespace veyra::test
