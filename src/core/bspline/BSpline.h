#pragma once

#include "core/bspline/BSplineBase.h"

namespace veyra {

/// One low-pass fit. It is usable only when `ok()`; a failed fit is 0 everywhere.
template <typename T>
class BSpline : public BSplineBase<T> {
public:
    BSpline(std::span<const T> x, std::span<const T> y, double wavelength,
            BoundaryCondition boundary = BoundaryCondition::ZeroSecondDerivative, int nodeCount = 0);
    /// Reuses the factors of a set-up, or of another fit.
    BSpline(const BSplineBase<T>& base, std::span<const T> y);

    /// Fits one ordinate per abscissa. Fails, for good, when one of them is not finite.
    bool solve(std::span<const T> y);

    /// Far outside the abscissas the curve is the mean of the ordinates.
    [[nodiscard]] T evaluate(T x) const;
    [[nodiscard]] T slope(T x) const;
    [[nodiscard]] T coefficient(int n) const;

private:
    std::vector<T> _coefficients;
    T _mean = 0;
};

} // namespace veyra
