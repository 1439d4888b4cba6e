#include "core/met/DerivedArrays.h"

#include "core/met/MetFormulas.h"
#include "core/met/Thermo.h"
#include "core/util/Missing.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

using Column = std::span<const double>;

double finiteOrMissing(double value)
{
    return std::isfinite(value) ? value : missingValue;
}

template <typename Formula, typename... Columns>
std::vector<double> derive(Formula formula, Columns... columns)
{
    std::vector<double> result(std::min({columns.size()...}), missingValue);
    for (std::size_t row = 0; row < result.size(); ++row)
        if (((columns[row] > missingValue) && ...))
            result[row] = finiteOrMissing(formula(columns[row]...));
    return result;
}

template <typename T>
std::vector<T> copyOf(Column values, bool reverse)
{
    return reverse ? std::vector<T>(values.rbegin(), values.rend())
                   : std::vector<T>(values.begin(), values.end());
}

} // namespace

std::vector<double> dpArray(Column t, Column rh)
{
    return derive(dewPt, t, rh);
}

std::vector<double> makeDp(Column t, Column rh)
{
    std::vector<double> result(std::min(t.size(), rh.size()), missingValue);
    for (std::size_t row = 0; row < result.size(); ++row)
        if (!isMissing(t[row]) && !isMissing(rh[row]))
            result[row] = finiteOrMissing(dewPt(t[row], rh[row]));
    return result;
}

std::vector<double> mrArray(Column t, Column rh, Column p)
{
    return derive([](double ti, double rhi, double pi) { return MetFormulas::w_sat(toKelvin(ti), rhi, pi); },
                  t, rh, p);
}

std::vector<double> thetaArray(Column t, Column p)
{
    return derive([](double ti, double pi) { return MetFormulas::theta_dry(toKelvin(ti), pi); }, t, p);
}

std::vector<double> thetaEArray(Column t, Column dewPoint, Column p)
{
    const auto thetaE = [](double ti, double tdi, double pi) {
        return MetFormulas::theta_e(toKelvin(ti), toKelvin(tdi), pi);
    };
    return derive(thetaE, t, dewPoint, p);
}

std::vector<double> tvArray(Column t, Column rh, Column p)
{
    return derive(Tv, p, t, rh);
}

std::vector<double> thetaVArray(Column tv, Column p)
{
    return derive(MetFormulas::theta_dry, tv, p);
}

std::vector<float> floatFromDouble(Column values, bool reverse)
{
    return copyOf<float>(values, reverse);
}

std::vector<double> doubleFromDouble(Column values, bool reverse)
{
    return copyOf<double>(values, reverse);
}

} // namespace veyra
