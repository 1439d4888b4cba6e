#include "core/met/Thermo.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

/// Mean over a layer, each end weighted by the logarithm of its pressure.
double layerMean(double p1, double value1, double p2, double value2)
{
    const double weight1 = std::log(std::abs(p1));
    const double weight2 = std::log(std::abs(p2));
    return (weight1 * value1 + weight2 * value2) / (weight1 + weight2);
}

} // namespace

double saturationVapourPressure(double t)
{
    const double kelvin = toKelvin(t);
    return std::exp(-6096.9385 / kelvin + 16.635794 - 2.711193e-2 * kelvin + 1.673952e-5 * kelvin * kelvin +
                    2.433502 * std::log(kelvin));
}

double saturationTemperature(double e)
{
    if (!(e > 0))
        return std::nan("");
    // The Magnus form of WMO-No. 8 lands within a few tenths of a kelvin over the range of the
    // atmosphere, from where Newton's method on ln ew, which rises steadily with T, takes a few passes.
    const double logRatio = std::min(std::log(e / 6.112), 17.0);
    double kelvin = toKelvin(243.12 * logRatio / (17.62 - logRatio));
    const double logE = std::log(e);
    for (int pass = 0; pass < 50; ++pass) {
        const double slope =
            6096.9385 / (kelvin * kelvin) - 2.711193e-2 + 2 * 1.673952e-5 * kelvin + 2.433502 / kelvin;
        const double step = (std::log(saturationVapourPressure(kelvin - zeroCelsius)) - logE) / slope;
        kelvin = std::max(kelvin - step, 0.5 * kelvin);
        if (!(std::abs(step) > 1e-9))
            break;
    }
    return std::isfinite(kelvin) ? kelvin - zeroCelsius : std::nan("");
}

double dewPt(double t, double rh)
{
    if (rh > 100)
        return t;
    if (rh <= 0)
        rh = 0.1;
    return std::min(saturationTemperature(0.01 * rh * saturationVapourPressure(t)), t);
}

double dewPtDepression(double t, double rh)
{
    return t - dewPt(t, rh);
}

double rh(double t, double dewPoint)
{
    return 100 * saturationVapourPressure(dewPoint) / saturationVapourPressure(t);
}

double Tv(double p, double t, double rh)
{
    constexpr double epsilon = 18.015 / 28.966;
    const double e = saturationVapourPressure(t) * rh / 100;
    return toKelvin(t) / (1 - (1 - epsilon) * e / (p - e));
}

double Tv_old(double p, double t, double rh)
{
    return toKelvin(t) * (1 + 0.609 * qsatw(toKelvin(t), p) * rh * 0.01);
}

double qsatw(double kelvin, double p)
{
    const double es = saturationVapourPressure(kelvin - zeroCelsius);
    return 0.62197 * es / (p - es);
}

double deltaZ(double p1, double p2, double t1, double t2, double rh1, double rh2)
{
    constexpr double gOverRd = 0.034164; // K/m
    const double meanTv = layerMean(p1, Tv(p1, t1, rh1), p2, Tv(p2, t2, rh2));
    return -(meanTv / gOverRd) * std::log(std::abs(p2) / p1);
}

double hydroP(double p1, double t1, double t2, double rh1, double rh2, double z1, double z2)
{
    if (z1 == z2)
        return p1;
    constexpr double gOverRd = 0.03414; // K/m; deliberately not the figure of deltaZ
    const auto pressureFor = [&](double kelvin) { return p1 * std::exp((z1 - z2) * gOverRd / kelvin); };
    const double estimate = pressureFor(2 * toKelvin(t1) * toKelvin(t2) / (toKelvin(t1) + toKelvin(t2)));
    return pressureFor(layerMean(p1, Tv_old(p1, t1, rh1), estimate, Tv_old(estimate, t2, rh2)));
}

} // namespace veyra
