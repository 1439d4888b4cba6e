#pragma once

#include "core/bspline/BandedMatrix.h"

#include <span>
#include <utility>
#include <vector>

namespace veyra {

/// What the fitted curve does at both ends of the abscissas.
enum class BoundaryCondition { ZeroEndpoints = 0, ZeroFirstDerivative = 1, ZeroSecondDerivative = 2 };

template <typename T>
class BSpline;

/// The set-up of the cubic B-spline filter of Ooyama (1987) for one set of abscissas: evenly spaced nodes
/// and the factored normal matrix of a least-squares fit whose second derivative is constrained. A wave of
/// length L keeps 1 / (1 + (cutoff / L)^4) of its amplitude where there is one sample per node interval.
template <typename T>
class BSplineBase {
public:
    BSplineBase(std::span<const T> x, double wavelength,
                BoundaryCondition boundary = BoundaryCondition::ZeroSecondDerivative, int nodeCount = 0);

    /// The abscissas may be in any order. `wavelength` is the cutoff in their unit; 0 asks for no filtering.
    /// With fewer than 2 for `nodeCount` the nodes are chosen to suit the cutoff, which fails when that is
    /// longer than the abscissas span, or shorter than two samples.
    bool setDomain(std::span<const T> x, double wavelength, BoundaryCondition boundary, int nodeCount = 0);

    [[nodiscard]] bool ok() const { return _ok; }
    /// A fit of one ordinate per abscissa, which reuses the factors.
    [[nodiscard]] BSpline<T> apply(std::span<const T> y) const;

    [[nodiscard]] std::vector<T> nodes() const;
    [[nodiscard]] int nNodes() const { return _intervals + 1; }
    [[nodiscard]] int nX() const { return static_cast<int>(_x.size()); }
    [[nodiscard]] double Xmin() const { return _xmin; }
    [[nodiscard]] double Xmax() const { return node(_intervals); }

    /// The weight of the derivative constraint: the present one, and that for another cutoff.
    [[nodiscard]] double Alpha() const { return _alpha; }
    [[nodiscard]] double Alpha(double wavelength) const;

    [[nodiscard]] static const char* Version() { return "v1.0"; }

protected:
    /// The first and the last node whose basis function reaches `x`.
    [[nodiscard]] std::pair<int, int> nodesNear(T x) const;
    /// The basis function of node `m` with its boundary terms, and its derivative.
    [[nodiscard]] double Basis(int m, T x) const;
    [[nodiscard]] double DBasis(int m, T x) const;

    std::vector<T> _x;
    BandedMatrix<T> _matrix;
    bool _ok = false;

private:
    bool Setup(int nodeCount);
    void calculateQ();
    void addBoundaryTerm(int i, int j, int virtualNode);
    void addP();

    [[nodiscard]] double node(int m) const { return _xmin + m * _spacing; }
    [[nodiscard]] double qDelta(int m1, int m2) const;
    [[nodiscard]] double Beta(int m) const;
    template <typename Shape>
    [[nodiscard]] double withBoundaryTerms(int m, T x, Shape shape) const;

    double _wavelength = 0;
    BoundaryCondition _boundary = BoundaryCondition::ZeroSecondDerivative;
    double _xmin = 0;
    int _intervals = 0;
    double _spacing = 0;
    double _alpha = 0;
};

} // namespace veyra
