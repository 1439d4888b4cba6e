#include "core/met/Thermo.h"

#include "core/met/MetFormulas.h"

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

double dewPt(double t, double rh)
{
    if (rh > 100)
        return t;
    if (rh <= 0)
        rh = 0.1;

    const auto saturationPressure = [](double kelvin) { return std::pow(10.0, 9.4051 - 2353 / kelvin); };
    const double kelvin = toKelvin(t);
    double es = saturationPressure(kelvin);
    const double e = 0.01 * rh * es;

    // Newton's method needs a handful of passes; the bound is for temperatures that no air has.
    double dewPoint = kelvin;
    double previous = 0;
    for (int pass = 0; pass < 1000; ++pass) {
        dewPoint += (e - es) / (5417.98 * es / (dewPoint * dewPoint));
        if (!(std::abs(previous - dewPoint) >= 0.005))
            break;
        previous = dewPoint;
        es = saturationPressure(dewPoint);
    }
    const double result = (kelvin - zeroCelsius) - (kelvin - dewPoint);
    return result > t ? t : result;
}

double dewPtDepression(double t, double rh)
{
    return t - dewPt(t, rh);
}

double rh(double t, double dewPoint, double p)
{
    return 100 * MetFormulas::w_sat(toKelvin(dewPoint), p) / MetFormulas::w_sat(toKelvin(t), p);
}

double Tv(double p, double t, double rh)
{
    constexpr double epsilon = 18.015 / 28.966;
    const double e = MetFormulas::e_sw_hardy_1998(toKelvin(t)) * rh / 100;
    return toKelvin(t) / (1 - (1 - epsilon) * e / (p - e));
}

double Tv_old(double p, double t, double rh)
{
    return toKelvin(t) * (1 + 0.609 * qsatw(toKelvin(t), p) * rh * 0.01);
}

double qsatw(double kelvin, double p)
{
    constexpr double ts = 373.16;   // steam point, K
    constexpr double ps = 1013.246; // its pressure, hPa
    const double ratio = ts / kelvin;
    const double es =
        std::pow(10.0, -7.90298 * (ratio - 1) + 5.02808 * std::log10(ratio) -
                           1.3816e-7 * (std::pow(10.0, 11.344 * (1 - kelvin / ts)) - 1) +
                           8.1328e-3 * (std::pow(10.0, -3.49149 * (ratio - 1)) - 1) + std::log10(ps));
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
