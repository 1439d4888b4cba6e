// Significant winds, the maximum wind, and the mean winds and positions of a drop.
#include "Sonde.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <vector>

namespace veyra::test {
namespace {

using enum LevelFieldId;
using enum LevelType;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

Sonde::OfHeight always(double value)
{
    return [value](double) { return value; };
}

auto presOf(double height)
{
    return DoubleNear(standardPres(height), 1e-3);
}

TEST(SignificantWinds, OfADropHaveATighterLimitBelow850mb)
{
    // Two bumps of 7 knots, against limits of 5 and 10.
    const auto speed = [](double z) { return 10 + 3.6 * (peak(z, 700, 700) + peak(z, 3000, 700)); };
    Sonde drop(5000, 0);
    drop.shapeWind(speed, always(270));
    const auto levels = drop.levels(GDLWindSpeed);
    EXPECT_THAT(fields(levels, Pres), ElementsAre(850, presOf(700)));
    EXPECT_THAT(fields(levels, Wdir), testing::Each(DoubleNear(270, 1e-3)));

    Sonde ascent(0, 5000);
    ascent.shapeWind(speed, always(270));
    EXPECT_THAT(ascent.levels(GDLWindSpeed), IsEmpty());
}

TEST(SignificantWinds, OfADropBracketAGapAt850mb)
{
    Sonde sonde(5000, 0);
    sonde.cutWind(1400, 1500);
    EXPECT_THAT(fields(sonde.levels(GDLWindSpeed), Pres), ElementsAre(presOf(1500), presOf(1400)));
}

TEST(SignificantWinds, MarkATurnOfMoreThanTheLimitInAWindOfTenKnots)
{
    const struct {
        double speed;
        double direction;
        double turn;
        bool significant;
    } cases[] = {{5.2, 270, 12, true},
                 {5.1, 270, 90, false},
                 {20, 355, 9, false},
                 {20, 355, 12, true},
                 {20, 5, -12, true}};
    for (const auto& wind : cases) {
        SCOPED_TRACE(testing::Message() << wind.speed << " m/s turning " << wind.turn);
        Sonde sonde(0, 5000);
        sonde.shapeWind(always(wind.speed),
                        [&](double z) { return wind.direction + wind.turn * peak(z, 2500, 2500); });
        const auto levels = sonde.levels(GDLWindDirection);
        ASSERT_EQ(levels.size(), wind.significant ? 1U : 0U);
        for (const Level& level : levels) {
            EXPECT_THAT(field(level, Pres), presOf(2500));
            EXPECT_NEAR(field(level, Wspd), wind.speed, 1e-6);
            EXPECT_NEAR(field(level, Wdir), std::fmod(wind.direction + wind.turn + 360, 360), 1e-2);
        }
    }
}

TEST(MaximumWind, IsAJetOfOverSixtyKnotsAbove500mb)
{
    const struct {
        double height;
        double speed;
        std::vector<double> maximum, above, below;
    } cases[] = {
        {9000, 31.2, {9000}, {9914}, {8086}},
        {9000, 31.1, {}, {}, {}},
        {5570, 50, {}, {}, {}},
        {11500, 50, {11500}, {}, {10586}},
    };
    for (const auto& jet : cases) {
        for (Sonde sonde : {Sonde(0, 12000), Sonde(12000, 0)}) {
            SCOPED_TRACE(testing::Message() << jet.speed << " m/s at " << jet.height);
            const auto speed = [&](double z) { return 10 + (jet.speed - 10) * peak(z, jet.height, 2000); };
            sonde.shapeWind(speed, always(270));
            const Levels levels = sonde.levels();
            EXPECT_EQ(fields(levels.subsetByType(MaximumWind), Alt), jet.maximum);
            EXPECT_EQ(fields(levels.subsetByType(WindShearAbove), Alt), jet.above);
            EXPECT_EQ(fields(levels.subsetByType(WindShearBelow), Alt), jet.below);
            for (const Level& level :
                 levels.subsetByType({MaximumWind, WindShearAbove, WindShearBelow}, 0, 1200, true)) {
                EXPECT_NEAR(field(level, Wspd), speed(field(level, Alt)), 1e-6);
                EXPECT_THAT(field(level, Pres), presOf(field(level, Alt)));
            }
        }
    }
}

TEST(MaximumWind, OfEachPartIsTheFastestSampleOfItsLayer)
{
    using Jet = std::function<double(double)>;
    const auto pointed = [](double height, double speed) -> Jet {
        return [=](double z) { return (speed - 10) * peak(z, height, 2000); };
    };
    const struct {
        std::vector<Jet> jets;
        std::vector<double> maximum, above, below;
    } cases[] = {
        // 100 hPa lies at 16,180 m.
        {{pointed(10400, 45), pointed(19000, 55)}, {10400, 19000}, {11314, 19914}, {9486, 18086}},
        {{pointed(10400, 55), pointed(19000, 45)}, {10400, 19000}, {11314, 19914}, {9486, 18086}},
    };
    for (const auto& c : cases) {
        for (Sonde sonde : {Sonde(0, 20000), Sonde(20000, 0)}) {
            SCOPED_TRACE(testing::Message() << "the lower jet at " << c.jets.front()(10400) + 10 << " m/s");
            const auto speed = [&](double z) {
                double sum = 10;
                for (const Jet& jet : c.jets)
                    sum += jet(z);
                return sum;
            };
            sonde.shapeWind(speed, always(270));
            const Levels levels = sonde.levels();
            EXPECT_THAT(fields(levels.subsetByType(MaximumWind), Alt), UnorderedElementsAreArray(c.maximum));
            EXPECT_THAT(fields(levels.subsetByType(WindShearAbove), Alt), UnorderedElementsAreArray(c.above));
            EXPECT_THAT(fields(levels.subsetByType(WindShearBelow), Alt), UnorderedElementsAreArray(c.below));
            for (const Level& level : levels.subsetByType(MaximumWind))
                EXPECT_NEAR(field(level, Wspd), speed(field(level, Alt)), 1e-6);
        }
    }
}

TEST(MaximumWind, HasNoShearWithoutAltitudes)
{
    Sonde sonde(12000, 0);
    sonde.shapeWind([](double z) { return 10 + 40 * peak(z, 9000, 2000); }, always(270));
    sonde.alt.removeAll();
    EXPECT_THAT(fields(sonde.levels(MaximumWind), Pres), ElementsAre(presOf(9000)));
    EXPECT_THAT(sonde.levels(WindShearBelow), IsEmpty());
}

TEST(MeanWinds, OfAWindLinearInHeightAreThoseOfTheMiddleOfTheirLayers)
{
    Sonde sonde(3000, 0);
    sonde.shapeWind([](double z) { return 10 + z / 100; }, always(225));

    // The boundary layer begins with the first sample under 500 m.
    const Level boundary = sonde.levels(MeanBLWind).at(0);
    EXPECT_NEAR(field(boundary, Wspd), 10 + 495.0 / 2 / 100, 1e-6);
    EXPECT_NEAR(field(boundary, Wdir), 225, 1e-3);
    EXPECT_THAT(field(boundary, Pres), presOf(500));

    const Level lowest = sonde.levels(MeanWind150m).at(0);
    EXPECT_NEAR(field(lowest, Wspd), 10.75, 1e-6);
    EXPECT_EQ(field(lowest, Alt), 75);
    EXPECT_THAT(field(lowest, Pres), presOf(75));

    sonde.settings.ptuWindTimeDiff = -0.5;
    EXPECT_THAT(fields(sonde.levels(MeanWind150m), Alt), ElementsAre(80));
}

TEST(MeanWinds, DeepLayerIsWeightedByPressure)
{
    Sonde sonde(12000, 0);
    sonde.shapeWind([](double z) { return standardPres(z) / 50; }, always(90));
    const Level level = sonde.levels(DeepLayerMeanWind).at(0);
    EXPECT_NEAR(field(level, Wspd), (standardPres(12000) + standardPres(0)) / 2 / 50, 1e-6);
    EXPECT_THAT(field(level, PresTop), presOf(12000));
    EXPECT_THAT(field(level, PresBot), presOf(0));
}

TEST(MeanWinds, DeepLayerLeavesOutAnAircraftWindFarAboveTheSondesFirst)
{
    for (const auto& [firstWind, top] : {std::pair(2500, 3000), std::pair(2300, 2300)}) {
        Sonde sonde(3000, 0);
        sonde.cutWind(firstWind, 3000);
        sonde.u.setAttribute(0, Value::Flight);
        EXPECT_THAT(fields(sonde.levels(DeepLayerMeanWind), PresTop), ElementsAre(presOf(top)));
    }
}

TEST(MeanWinds, NeedEnoughOfTheirLayer)
{
    const struct {
        LevelType type;
        double release;
        double lastWind;
        bool made;
    } cases[] = {
        {MeanBLWind, 3000, 290, true},       {MeanBLWind, 3000, 295, false},
        {MeanBLWind, 490, 0, false},         {MeanWind150m, 120, 0, true},
        {MeanWind150m, 100, 0, false},       {SplashLocation, 3000, 2985, true},
        {SplashLocation, 3000, 2990, false},
    };
    for (const auto [type, release, lastWind, made] : cases) {
        Sonde sonde(release, 0);
        sonde.cutWind(-1, lastWind);
        EXPECT_EQ(sonde.levels(type).size(), made ? 1U : 0U)
            << Level(type).LTname() << " from " << release << " to " << lastWind;
    }

    // A fifth of the samples that the wind rate promises.
    Sonde sonde(3000, 0);
    sonde.settings.windRate = 11;
    EXPECT_THAT(sonde.levels(DeepLayerMeanWind), IsEmpty());
}

TEST(Locations, AreThoseOfTheFirstAndLastWindOfADrop)
{
    Sonde sonde(3000, 0);
    sonde.cutWind(-1, 100);
    EXPECT_THAT(fields(sonde.levels(ReleaseLocation), Latitude), ElementsAre(DoubleNear(20.03, 1e-9)));
    EXPECT_THAT(fields(sonde.levels(SplashLocation), Longitude), ElementsAre(DoubleNear(-60.001, 1e-9)));

    for (const Level& level : Sonde(0, 3000).levels().levels)
        EXPECT_LT(level.levelType(), LastWindAltitude);
}

TEST(Locations, AreInterpolatedTheShortWayAcrossTheDateLine)
{
    Sonde sonde(3000, 0);
    sonde.shape(sonde.lon, [](double z) { return z > 100 ? 179.99 : -179.97; });
    sonde.cut(sonde.lon, 50, 150);
    sonde.cutWind(-1, 100);
    EXPECT_THAT(fields(sonde.levels(SplashLocation), Longitude), ElementsAre(DoubleNear(-179.99, 1e-9)));
}

} // namespace
} // namespace veyra::test
