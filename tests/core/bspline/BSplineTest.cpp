#include "core/bspline/BSpline.h"

#include <gmock/gmock.h>

#include <numbers>
#include <numeric>

namespace veyra {
namespace {

std::vector<double> ramp(int count)
{
    std::vector<double> x(count);
    std::iota(x.begin(), x.end(), 0.0);
    return x;
}

template <typename Function>
std::vector<double> sampled(std::vector<double> x, Function f)
{
    std::ranges::transform(x, x.begin(), f);
    return x;
}

TEST(BSpline, ChoosesNodesForTheCutoff)
{
    const struct {
        int samples;
        double wavelength;
        int intervals; // 0: no set-up
    } cases[] = {{100, 10, 49}, {1000, 100, 149}, {30, 2, 29}, {100, 99, 15}, {10, 0, 20},  {10, 1, 0},
                 {50, 60, 0},   {1, 0, 0},        {0, 10, 0},  {100, -1, 0},  {100, NAN, 0}};
    for (const auto& c : cases) {
        const BSplineBase<double> base(ramp(c.samples), c.wavelength);
        EXPECT_EQ(base.ok() ? base.nNodes() - 1 : 0, c.intervals) << c.samples << " at " << c.wavelength;
    }
}

TEST(BSpline, DampsWavesAsTheoryPredicts)
{
    constexpr double cutoff = 30;
    const auto x = ramp(3000);
    const BSplineBase<double> base(x, cutoff);
    const double samplesPerInterval = (base.Xmax() - base.Xmin()) / (base.nNodes() - 1);

    for (const double length : {300.0, 60.0, 30.0, 20.0, 10.0}) {
        const auto wave = [=](double t) { return std::cos(2 * std::numbers::pi * (t - 1500) / length); };
        const double response = 1 / (1 + std::pow(cutoff / length, 4) / samplesPerInterval);
        EXPECT_NEAR(base.apply(sampled(x, wave)).evaluate(1500), response, 0.005) << length;
    }
}

TEST(BSpline, FollowsALineToBothEndsInAnyOrder)
{
    auto x = sampled(ramp(200), [](double i) { return 500 - 2 * i + std::sin(i); });
    const BSpline<double> fit(x, sampled(x, [](double t) { return 3 - 0.25 * t; }), 40);
    ASSERT_TRUE(fit.ok());
    for (const double t : x) {
        EXPECT_NEAR(fit.evaluate(t), 3 - 0.25 * t, 1e-3);
        EXPECT_NEAR(fit.slope(t), -0.25, 1e-4);
    }
    EXPECT_EQ(fit.slope(1e300), 0);
}

TEST(BSpline, HonoursTheOtherBoundaryConditions)
{
    const auto x = ramp(101);
    const BSpline<double> pinned(x, x, 20, BoundaryCondition::ZeroEndpoints);
    const BSpline<double> level(x, x, 20, BoundaryCondition::ZeroFirstDerivative);
    for (const double end : {0.0, 100.0}) {
        EXPECT_NEAR(pinned.evaluate(end), 50, 1e-9) << "the mean is taken out before the fit";
        EXPECT_NEAR(level.slope(end), 0, 1e-9);
    }
    EXPECT_NEAR(level.slope(50), 1, 1e-3);
}

TEST(BSpline, FailsOnSamplesThatAreNotFinite)
{
    const auto good = ramp(100);
    for (const double wild : {NAN, INFINITY}) {
        auto bad = good;
        bad[50] = wild;
        EXPECT_FALSE(BSpline<double>(bad, good, 10).ok());
        const BSpline<double> fit(good, bad, 10);
        EXPECT_FALSE(fit.ok());
        EXPECT_EQ(fit.evaluate(10), 0);
    }
}

TEST(BandedMatrix, SolvesOrReportsASingularSystem)
{
    const auto tridiagonal = [](double corner) {
        BandedMatrix<double> a(3, 1);
        for (int i = 0; i < 3; ++i)
            for (int j = a.bandStart(i); j <= a.bandEnd(i); ++j)
                a.element(i, j) = i == j ? 2 : -1;
        a.element(0, 0) = a.element(2, 2) = corner;
        return a;
    };
    auto regular = tridiagonal(2);
    std::vector<double> b = {0, 0, 4};
    ASSERT_TRUE(LU_factor_banded(regular));
    ASSERT_TRUE(LU_solve_banded<double>(regular, b));
    EXPECT_THAT(b, testing::Pointwise(testing::DoubleEq(), {1.0, 2.0, 3.0}));

    auto singular = tridiagonal(1); // only its last pivot vanishes, and only after the update
    EXPECT_FALSE(LU_factor_banded(singular));
}

} // namespace
} // namespace veyra
