#include "core/bspline/BSpline.h"

#include <numeric>

namespace veyra {

template <typename T>
BSpline<T>::BSpline(std::span<const T> x, std::span<const T> y, double wavelength, BoundaryCondition boundary,
                    int nodeCount)
    : BSplineBase<T>(x, wavelength, boundary, nodeCount)
{
    solve(y);
}

template <typename T>
BSpline<T>::BSpline(const BSplineBase<T>& base, std::span<const T> y) : BSplineBase<T>(base)
{
    solve(y);
}

template <typename T>
bool BSpline<T>::solve(std::span<const T> y)
{
    const std::vector<T>& x = this->_x;
    this->_ok = this->_ok && y.size() == x.size();
    if (!this->_ok)
        return false;

    _mean = std::accumulate(y.begin(), y.end(), T(0)) / static_cast<T>(y.size());
    _coefficients.assign(this->nNodes(), 0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto [first, last] = this->nodesNear(x[i]);
        for (int m = first; m <= last; ++m)
            _coefficients[m] += this->Basis(m, x[i]) * (y[i] - _mean);
    }
    this->_ok = LU_solve_banded<T>(this->_matrix, _coefficients);
    return this->_ok;
}

template <typename T>
T BSpline<T>::evaluate(T x) const
{
    if (!this->_ok)
        return 0;
    T sum = 0;
    const auto [first, last] = this->nodesNear(x);
    for (int m = first; m <= last; ++m)
        sum += _coefficients[m] * this->Basis(m, x);
    return sum + _mean;
}

template <typename T>
T BSpline<T>::slope(T x) const
{
    if (!this->_ok)
        return 0;
    T sum = 0;
    const auto [first, last] = this->nodesNear(x);
    for (int m = first; m <= last; ++m)
        sum += _coefficients[m] * this->DBasis(m, x);
    return sum;
}

template <typename T>
T BSpline<T>::coefficient(int n) const
{
    return this->_ok && n >= 0 && n < this->nNodes() ? _coefficients[n] : 0;
}

template class BSpline<double>;
template class BSpline<float>;

} // namespace veyra
