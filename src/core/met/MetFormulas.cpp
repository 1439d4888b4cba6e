#include "core/met/MetFormulas.h"

#include "core/met/Thermo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veyra {

namespace {

constexpr int maxPasses = 200;
constexpr double tolerance = 0.01;

constexpr double tableStart = 210;
constexpr double tableEnd = 310;
constexpr double tableStep = 0.5;

double malvickClosedForm(double t)
{
    return 6.1078 * std::pow(zeroCelsius / t, 5.0065) * std::exp(24.84573 * (1 - zeroCelsius / t));
}

std::array<double, 201> saturationTable()
{
    std::array<double, 201> table{};
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = std::round(malvickClosedForm(tableStart + tableStep * k) * 1e5) / 1e5;
    return table;
}

/// The Taylor expansion of (1000/p)^0.28537338 for the pressures above `top`.
struct ThetaBand {
    double top;
    double centre;
    std::array<double, 7> coefficients;
};

constexpr ThetaBand thetaBands[] = {
    {500, 10.0 / 7, {1.10714599, 0.22116497, -0.05531763, 0.02213146, -0.01051376, 0.00546766, -0.00300743}},
    {250, 20.0 / 7, {1.34930719, 0.13476972, -0.01685425, 0.00337152, -0.00080084, 0.00020824, -0.00005727}},
    {125, 40.0 / 7, {1.64443524, 0.08212365, -0.00513518, 0.00051362, -0.000061, 0.00000793, -0.00000109}},
};

} // namespace

double MetFormulas::e_sw_hardy_1998(double t)
{
    const double t2 = t * t;
    return std::exp(-2836.5744 / t2 - 6028.076559 / t + 19.54263612 - 0.02737830188 * t + 1.6261698e-5 * t2 +
                    7.0229056e-10 * t2 * t - 1.8680009e-13 * t2 * t2 + 2.7150305 * std::log(t)) /
           100;
}

double MetFormulas::e_sw_malvick_1988(double t)
{
    if (!(t > tableStart && t < tableEnd))
        return malvickClosedForm(t);
    static const auto table = saturationTable();
    const auto k = static_cast<std::size_t>((t - tableStart) / tableStep);
    const double fraction = std::fmod(t, tableStep) / tableStep;
    return table[k + 1] * fraction + table[k] * (1 - fraction);
}

double MetFormulas::w_sat(double t, double p)
{
    return w_sat(t, 100, p);
}

double MetFormulas::w_sat(double t, double rh, double p)
{
    const double e = e_sw_hardy_1998(t) * (rh / 100);
    return 622 * e / (p - e);
}

double MetFormulas::t_mr(double p, double w)
{
    const double e = p * w / (622 + w);
    return 1367.525475 / (std::sqrt(10.013 * std::log(6.1078 / e) + square(19.83923)) - 14.83273);
}

double MetFormulas::theta_dry(double t, double p)
{
    return t * std::pow(1000 / p, 2.0 / 7);
}

double MetFormulas::theta_dry_taylor_series(double t, double p)
{
    for (const ThetaBand& band : thetaBands)
        if (p > band.top) {
            const double x = 1000 / p - band.centre;
            double sum = 0;
            for (auto c = band.coefficients.rbegin(); c != band.coefficients.rend(); ++c)
                sum = sum * x + *c;
            return t * sum;
        }
    return t * std::pow(1000 / p, 0.28537338);
}

double MetFormulas::theta_to_t(double theta, double p)
{
    return theta * std::pow(1000 / p, -287 / 1005.7);
}

double MetFormulas::lcl_temp(double t, double td)
{
    return td > t ? 0 : 1 / (1 / (td - 56) + std::log(t / td) / 800) + 56;
}

double MetFormulas::lcl_pres(double t, double rh, double p)
{
    return condensationPressure(theta_dry(t, p), w_sat(t, rh, p), p);
}

double MetFormulas::condensationPressure(double theta, double w, double p)
{
    double difference = 1;
    for (int pass = 0; pass < maxPasses && std::abs(difference) > tolerance; ++pass) {
        difference = t_mr(p, w) - theta_to_t(theta, p);
        p *= std::exp2(0.02 * difference);
    }
    return p;
}

double MetFormulas::theta_e(double t, double td, double p)
{
    return equivalentTheta(theta_dry, t, td, p);
}

double MetFormulas::equivalentTheta(Theta theta, double t, double td, double p)
{
    td = std::min(td, t);
    const double r = w_sat(td, p);
    return theta(t, p) * std::exp((3.376 / lcl_temp(t, td) - 0.00254) * r * (1 + 0.00081 * r));
}

double MetFormulas::t_sat(double thetaE, double p)
{
    return saturatedAdiabat(theta_dry, thetaE, p);
}

double MetFormulas::saturatedAdiabat(Theta theta, double thetaE, double p)
{
    double t = zeroCelsius;
    double step = 60;
    for (int pass = 0; pass < maxPasses; ++pass, step /= 2) {
        // Above the boiling point the mixing ratio has no meaning, and the answer lies lower.
        const double difference =
            e_sw_hardy_1998(t) >= p ? -thetaE : thetaE - equivalentTheta(theta, t, t, p);
        if (!(std::abs(difference) > tolerance))
            break;
        t += difference > 0 ? step : -step;
    }
    return t;
}

double MetFormulas::dewpoint(double e)
{
    const double logRatio = std::log(e / 6.1078);
    return 237.3 * logRatio / (17.2694 - logRatio) + zeroCelsius;
}

double MetFormulas::e_from_dp(double td)
{
    return 6.1078 * std::exp(17.2694 * (1 - 237.3 / (td - zeroCelsius + 237.3)));
}

double MetFormulas::t_v(double t, double p, double e)
{
    return t / (1 - 0.378 * e / p);
}

double MetFormulas::t_wet(double t, double p, double rh)
{
    struct Point {
        double wetBulb;
        double e;
    };
    const auto at = [&](double tw) {
        return Point{tw, e_sw_hardy_1998(tw) - 0.00066 * p * (t - tw) * (0.6859 + 0.00115 * tw)};
    };
    const double e = 0.01 * rh * e_sw_hardy_1998(t);

    Point lower = at(t - 80);
    Point upper = at(t);
    Point guess = upper;
    for (int pass = 0; pass < maxPasses; ++pass) {
        guess = at(lower.wetBulb + (upper.wetBulb - lower.wetBulb) * (e - lower.e) / (upper.e - lower.e));
        if (std::abs(guess.e - e) < tolerance)
            break;
        (e > guess.e ? lower : upper) = guess;
    }
    return guess.wetBulb;
}

double MetFormulas::ten_to_the(double x)
{
    return std::pow(10.0, x);
}

} // namespace veyra
