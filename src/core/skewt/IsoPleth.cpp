#include "core/skewt/IsoPleth.h"

#include "core/met/Thermo.h"
#include "core/skewt/SkewTMetFormulas.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace veyra::skewt {

namespace {

/// hPa. Moisture is not worth showing above it.
constexpr double moistTop = 200;

/// Pressures in equal steps of their logarithm.
struct Sweep {
    double from;
    double to;
    int steps;

    [[nodiscard]] double at(int step) const
    {
        return step == steps ? to : from * std::pow(to / from, static_cast<double>(step) / steps);
    }
};

/// Draws a temperature (°C) as a function of pressure, and gives the two ends of what is visible.
template <typename Temperature>
std::optional<Line> drawCurve(const SkewTRect& area, const Sweep& sweep, Colour colour,
                              Temperature temperature)
{
    std::optional<Line> visible;
    Point previous = area.place(temperature(sweep.from), sweep.from);
    for (int step = 1; step <= sweep.steps; ++step) {
        const double p = sweep.at(step);
        const Point next = area.place(temperature(p), p);
        if (const auto segment = clip({previous, next})) {
            area.drawLine(*segment, colour);
            visible = Line{visible.value_or(*segment).start, segment->end};
        }
        previous = next;
    }
    return visible;
}

double isobarStep(double range)
{
    constexpr struct {
        double rangeAbove;
        double step;
    } steps[] = {{400, 100}, {150, 50}, {50, 20}, {10, 10}};

    for (const auto& row : steps) {
        if (range > row.rangeAbove)
            return row.step;
    }
    return 1;
}

double tFromTheta(double p, double theta)
{
    return toKelvin(theta) * std::pow(p / 1000, 0.288) - zeroCelsius;
}

} // namespace

void drawIsoTherms(const SkewTRect& area)
{
    constexpr double step = 10;
    const Limits& limits = area.limits();
    const double first = step * std::floor(area.t({0, 1}) / step);
    const int count = clampedInt(std::ceil((limits.tmax - first) / step));
    for (int i = 0; i < count; ++i) {
        const double t = first + step * i;
        const auto visible =
            drawCurve(area, {limits.pmin, limits.pmax, 1}, Colour::Blue, [t](double) { return t; });
        if (visible) {
            const double middle = (visible->start.y + visible->end.y) / 2;
            area.Text(stringFormat("|r%.0f", t), {area.x(t, middle), middle}, Colour::Blue);
        }
    }
}

void drawIsoPress(const SkewTRect& area)
{
    const Limits& limits = area.limits();
    const double step = isobarStep(limits.pmax - limits.pmin);
    const int last = clampedInt(limits.pmax / step);
    for (int i = clampedInt(std::ceil(limits.pmin / step)); i <= last; ++i) {
        const double p = step * i;
        const double y = area.y(p);
        area.drawLine({{0, y}, {1, y}}, Colour::Red);
        area.Text(stringFormat("|r%4.0f", p), {-0.03, y - 0.01}, Colour::Red);
    }
}

void drawAdiabats(const SkewTRect& area)
{
    const Sweep upward{area.limits().pmax, area.limits().pmin, 15};
    for (int theta = -50; theta <= 300; theta += 10) {
        const auto temperature = [theta](double p) { return tFromTheta(p, theta); };
        if (const auto visible = drawCurve(area, upward, Colour::Black, temperature))
            area.Text(stringFormat("|c%d", theta), visible->end, Colour::Black);
    }
}

void drawPAdiabats(const SkewTRect& area)
{
    if (area.limits().pmax <= moistTop)
        return;
    const Sweep upward{area.limits().pmax, std::max(area.limits().pmin, moistTop), 15};
    for (int t1000 = -40; t1000 < 40; t1000 += 5) {
        const double thetaE = SkewTMetFormulas::theta_e(toKelvin(t1000), toKelvin(t1000), 1000);
        const auto temperature = [thetaE](double p) {
            return SkewTMetFormulas::t_sat(thetaE, p) - zeroCelsius;
        };
        if (const auto visible = drawCurve(area, upward, Colour::Green, temperature))
            area.Text(stringFormat("|c%3d", t1000), visible->end, Colour::Green);
    }
}

void drawIsoMR(const SkewTRect& area)
{
    constexpr double mixingRatios[] = {0.1, 0.2, 0.4, 1, 2, 3, 5, 8, 12, 16, 20, 30, 40, 50, 60}; // g/kg

    if (area.limits().pmax <= moistTop)
        return;
    const Sweep downward{std::max(area.limits().pmin, moistTop), area.limits().pmax, 5};
    for (const double w : mixingRatios) {
        const auto temperature = [w](double p) { return SkewTMetFormulas::t_mr(p, w) - zeroCelsius; };
        if (const auto visible = drawCurve(area, downward, Colour::Grey, temperature))
            area.Text("|r" + formatFixed(w, w >= 1 ? 0 : 1), visible->end, Colour::Grey);
    }
}

} // namespace veyra::skewt
