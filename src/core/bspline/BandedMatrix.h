#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>
#include <vector>

namespace veyra {

/// A square matrix that stores only the diagonals next to the main one.
template <typename T>
class BandedMatrix {
public:
    BandedMatrix() = default;
    /// Zeros, with `halfWidth` diagonals on each side of the main one.
    BandedMatrix(int order, int halfWidth)
        : _order(order), _halfWidth(halfWidth),
          _elements(static_cast<std::size_t>(order) * (2 * halfWidth + 1))
    {
    }

    [[nodiscard]] int num_rows() const { return _order; }

    /// The first and the last column of the band in row `i`, and equally its rows in column `i`.
    [[nodiscard]] int bandStart(int i) const { return std::max(0, i - _halfWidth); }
    [[nodiscard]] int bandEnd(int i) const { return std::min(_order - 1, i + _halfWidth); }

    /// Counted from 0; the position must lie in the band.
    [[nodiscard]] T& element(int i, int j) { return _elements[offset(i, j)]; }
    [[nodiscard]] T element(int i, int j) const { return _elements[offset(i, j)]; }

private:
    [[nodiscard]] std::size_t offset(int i, int j) const
    {
        assert(j >= bandStart(i) && j <= bandEnd(i));
        return static_cast<std::size_t>(i) * (2 * _halfWidth + 1) + (j - i + _halfWidth);
    }

    int _order = 0;
    int _halfWidth = 0;
    std::vector<T> _elements;
};

/// Factors `a` in place into a unit lower and an upper triangle (Doolittle, no pivoting).
/// False when a pivot is zero or not finite.
template <typename T>
[[nodiscard]] bool LU_factor_banded(BandedMatrix<T>& a)
{
    for (int j = 0; j < a.num_rows(); ++j)
        for (int i = a.bandStart(j); i <= a.bandEnd(j); ++i) {
            T sum = 0;
            for (int k = a.bandStart(std::max(i, j)); k < std::min(i, j); ++k)
                sum += a.element(i, k) * a.element(k, j);
            T& element = a.element(i, j);
            element -= sum;
            if (i > j)
                element /= a.element(j, j);
            else if (i == j && (element == 0 || !std::isfinite(element)))
                return false;
        }
    return true;
}

/// Solves A x = b with the factors of A; x replaces `b`. False when x is not finite.
template <typename T>
[[nodiscard]] bool LU_solve_banded(const BandedMatrix<T>& factors, std::span<T> b)
{
    const int order = factors.num_rows();
    for (int i = 1; i < order; ++i)
        for (int j = factors.bandStart(i); j < i; ++j)
            b[i] -= factors.element(i, j) * b[j];
    for (int i = order - 1; i >= 0; --i) {
        for (int j = i + 1; j <= factors.bandEnd(i); ++j)
            b[i] -= factors.element(i, j) * b[j];
        b[i] /= factors.element(i, i);
    }
    return order > 0 && std::all_of(b.begin(), b.end(), [](T x) { return std::isfinite(x); });
}

} // namespace veyra
