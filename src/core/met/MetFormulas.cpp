#include "core/met/MetFormulas.h"

#include "core/met/Thermo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veyra {

namespace {

constexpr int maxPasses = 200;
constexpr double tolerance = 0.01;

double saturation(double kelvin)
{
    return saturationVapourPressure(kelvin - zeroCelsius);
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

double MetFormulas::w_sat(double t, double p)
{
    return w_sat(t, 100, p);
}

double MetFormulas::w_sat(double t, double rh, double p)
{
    const double e = saturation(t) * (rh / 100);
    return 622 * e / (p - e);
}

double MetFormulas::t_mr(double p, double w)
{
    return toKelvin(saturationTemperature(p * w / (622 + w)));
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
        const double difference = saturation(t) >= p ? -thetaE : thetaE - equivalentTheta(theta, t, t, p);
        if (!(std::abs(difference) > tolerance))
            break;
        t += difference > 0 ? step : -step;
    }
    return t;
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
        return Point{tw, saturation(tw) - 0.00066 * p * (t - tw) * (0.6859 + 0.00115 * tw)};
    };
    const double e = 0.01 * rh * saturation(t);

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
