#include "core/bspline/BSplineBase.h"

#include "core/bspline/BSpline.h"

namespace veyra {

namespace {

constexpr int halfBandwidth = 3;

/// How much of the virtual node beyond an end goes to the nodes 0, 1, M - 1 and M, by boundary condition.
constexpr double BoundaryConditions[3][4] = {
    {-4, -1, -1, -4},
    {0, 1, 1, 0},
    {2, -1, -1, 2},
};

/// Integrals of the product of the second derivatives of two basis functions, by the distance of their nodes
/// and by the interval, from two before the first node to one after it.
constexpr double qparts[4][4] = {
    {0.75, 2.25, 2.25, 0.75},
    {0, -1.125, -1.125, -1.125},
    {0, 0, 0, 0},
    {0, 0, 0, 0.375},
};

/// At least 2 intervals per wavelength; then more, towards 4 per wavelength and 2 samples per node, but never
/// over 15 per wavelength or under 1 sample per node. 0 when no count will do.
int automaticIntervals(double wavelength, double span, int samples)
{
    if (wavelength > span)
        return 0;
    const auto perWavelength = [&](int n) { return wavelength / (span / n); };
    const auto perNode = [&](int n) { return static_cast<double>(samples) / (n + 1); };

    int n = 5;
    do {
        if (perNode(++n) < 1)
            return 0;
    } while (perWavelength(n) < 2);
    do {
        ++n;
        if (perNode(n) < 1 || perWavelength(n) > 15)
            return n - 1;
    } while (perWavelength(n) < 4 || perNode(n) > 2);
    return n;
}

/// The basis function at `s` intervals from its node: 1 there, 0.25 at the next node.
double bell(double s)
{
    const double outer = std::max(0.0, 2 - std::abs(s));
    const double inner = std::max(0.0, outer - 1);
    return 0.25 * outer * outer * outer - inner * inner * inner;
}

double bellSlope(double s)
{
    const double outer = std::max(0.0, 2 - std::abs(s));
    const double inner = std::max(0.0, outer - 1);
    return (0.25 * outer * outer - inner * inner) * (s > 0 ? -3 : 3);
}

} // namespace

template <typename T>
BSplineBase<T>::BSplineBase(std::span<const T> x, double wavelength, BoundaryCondition boundary,
                            int nodeCount)
{
    setDomain(x, wavelength, boundary, nodeCount);
}

template <typename T>
bool BSplineBase<T>::setDomain(std::span<const T> x, double wavelength, BoundaryCondition boundary,
                               int nodeCount)
{
    if (x.empty() || wavelength < 0 || static_cast<std::size_t>(boundary) >= std::size(BoundaryConditions))
        return false;
    _ok = false;
    _wavelength = wavelength;
    _boundary = boundary;
    _x.assign(x.begin(), x.end());
    if (!Setup(nodeCount))
        return false;

    _alpha = Alpha(_wavelength);
    calculateQ();
    addP();
    _ok = LU_factor_banded(_matrix);
    return _ok;
}

template <typename T>
bool BSplineBase<T>::Setup(int nodeCount)
{
    const auto [lowest, highest] = std::ranges::minmax(_x);
    const double span = static_cast<double>(highest) - lowest;
    const auto finite = [](double value) { return std::isfinite(value); };
    if (!std::ranges::all_of(_x, finite) || !finite(span) || !finite(_wavelength))
        return false;

    if (nodeCount >= 2)
        _intervals = nodeCount - 1;
    else if (_wavelength == 0)
        _intervals = 2 * nX();
    else
        _intervals = automaticIntervals(_wavelength, span, nX());
    if (_wavelength == 0)
        _wavelength = 1;

    // The boundary terms need two nodes of their own at each end.
    if (_intervals < 4)
        return false;
    _xmin = lowest;
    _spacing = span / _intervals;
    return _spacing > 0;
}

template <typename T>
double BSplineBase<T>::Alpha(double wavelength) const
{
    const double ratio = wavelength / (6.2831854 * _spacing);
    return (ratio * ratio) * (ratio * ratio);
}

template <typename T>
void BSplineBase<T>::calculateQ()
{
    const int last = _intervals;
    _matrix = BandedMatrix<T>(nNodes(), halfBandwidth);
    for (int i = 0; i <= last; ++i)
        for (int j = i; j <= _matrix.bandEnd(i); ++j)
            _matrix.element(i, j) = _matrix.element(j, i) = qDelta(i, j);

    for (const int i : {0, 1})
        for (int j = i; j <= i + halfBandwidth; ++j)
            addBoundaryTerm(i, j, -1);
    for (const int i : {last - 1, last})
        for (int j = i - halfBandwidth; j <= i; ++j)
            addBoundaryTerm(i, j, last + 1);
}

// Here and in addP the terms are rounded to single precision; that is part of the filter's definition.
template <typename T>
void BSplineBase<T>::addBoundaryTerm(int i, int j, int virtualNode)
{
    const auto betaI = static_cast<float>(Beta(i));
    const auto betaJ = static_cast<float>(Beta(j));
    auto term = static_cast<float>(betaJ * qDelta(virtualNode, i));
    term = static_cast<float>(term + betaI * qDelta(virtualNode, j));
    term = static_cast<float>(term + betaI * betaJ * qDelta(virtualNode, virtualNode));
    _matrix.element(j, i) = _matrix.element(i, j) += term;
}

template <typename T>
void BSplineBase<T>::addP()
{
    for (const T x : _x) {
        const auto [first, last] = nodesNear(x);
        float basis[halfBandwidth + 1] = {};
        for (int m = first; m <= last; ++m)
            basis[m - first] = static_cast<float>(Basis(m, x));
        for (int m = first; m <= last; ++m)
            for (int n = first; n <= last; ++n)
                _matrix.element(m, n) += basis[m - first] * basis[n - first];
    }
}

template <typename T>
double BSplineBase<T>::qDelta(int m1, int m2) const
{
    if (m1 > m2)
        std::swap(m1, m2);
    if (m2 - m1 > halfBandwidth)
        return 0;
    double sum = 0;
    for (int m = std::max(m1 - 2, 0); m < std::min(m1 + 2, _intervals); ++m)
        sum += qparts[m2 - m1][m - m1 + 2];
    return _alpha * sum;
}

template <typename T>
double BSplineBase<T>::Beta(int m) const
{
    if (m > 1 && m < _intervals - 1)
        return 0;
    return BoundaryConditions[static_cast<int>(_boundary)][m <= 1 ? m : m - (_intervals - 3)];
}

template <typename T>
std::pair<int, int> BSplineBase<T>::nodesNear(T x) const
{
    const double position = (x - _xmin) / _spacing;
    if (!(position > -3 && position < _intervals + 2))
        return {0, -1};
    const int interval = static_cast<int>(position);
    return {std::max(0, interval - 1), std::min(_intervals, interval + 2)};
}

template <typename T>
template <typename Shape>
double BSplineBase<T>::withBoundaryTerms(int m, T x, Shape shape) const
{
    const auto plain = [&](int n) { return shape((x - node(n)) / _spacing); };
    if (m <= 1)
        return plain(m) + Beta(m) * plain(-1);
    if (m >= _intervals - 1)
        return plain(m) + Beta(m) * plain(_intervals + 1);
    return plain(m);
}

template <typename T>
double BSplineBase<T>::Basis(int m, T x) const
{
    return withBoundaryTerms(m, x, [](double s) { return bell(s); });
}

template <typename T>
double BSplineBase<T>::DBasis(int m, T x) const
{
    return withBoundaryTerms(m, x, [](double s) { return bellSlope(s); }) / _spacing;
}

template <typename T>
std::vector<T> BSplineBase<T>::nodes() const
{
    std::vector<T> positions(nNodes());
    for (int m = 0; m < nNodes(); ++m)
        positions[m] = static_cast<T>(node(m));
    return positions;
}

template <typename T>
BSpline<T> BSplineBase<T>::apply(std::span<const T> y) const
{
    return {*this, y};
}

template class BSplineBase<double>;
template class BSplineBase<float>;

} // namespace veyra
