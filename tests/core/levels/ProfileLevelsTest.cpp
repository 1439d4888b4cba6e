// Standard levels, the tropopause, layers and the significant levels of temperature and humidity.
#include "Sonde.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <random>

namespace veyra::test {
namespace {

using enum LevelFieldId;
using enum LevelType;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;

/// The same air, flown upward and downward.
class BothWays : public testing::TestWithParam<bool> {
protected:
    static Sonde upTo(double top) { return GetParam() ? Sonde(0, top) : Sonde(top, 0); }

    static std::vector<double> heights(Sonde& sonde, LevelType type)
    {
        std::vector<double> result;
        for (const double time : fields(sonde.levels(type), Time))
            result.push_back(sonde.heightAt(time));
        return result;
    }
};

INSTANTIATE_TEST_SUITE_P(Levels, BothWays, testing::Bool(),
                         [](const auto& way) { return way.param ? "Rising" : "Falling"; });

TEST_P(BothWays, StandardLevelsMatchTheIcaoTable)
{
    const auto levels = upTo(20000).levels(Standard);
    EXPECT_THAT(fields(levels, Pres),
                ElementsAre(70, 100, 150, 200, 250, 300, 400, 500, 700, 850, 925, 1000));
    EXPECT_THAT(fields(levels, Alt), Pointwise(DoubleNear(1), {18442, 16180, 13608, 11784, 10363, 9164, 7185,
                                                               5574, 3012, 1457, 762, 111}));
    EXPECT_THAT(fields(levels, Tdry), Pointwise(DoubleNear(0.06), {-56.5, -56.5, -56.5, -56.5, -52.4, -44.6,
                                                                   -31.7, -21.2, -4.6, 5.5, 10.0, 14.3}));
    EXPECT_THAT(fields(levels, Wspd), testing::Each(DoubleNear(10, 1e-6)));
}

TEST(StandardLevels, UnderTheStationAreExtrapolatedOrHeldOpen)
{
    const Level extrapolated = Sonde(standardHeight(960), 3000).levels(Standard).back();
    EXPECT_EQ(field(extrapolated, Pres), 1000);
    EXPECT_NEAR(field(extrapolated, Alt), 111, 2);
    EXPECT_FALSE(extrapolated.getFieldData(Time));

    const auto levels = Sonde(1000, 3000).levels(Standard);
    EXPECT_THAT(fields(levels, Pres), ElementsAre(850, 925, 1000));
    EXPECT_THAT(fields(levels, Alt), ElementsAre(DoubleNear(1457, 1), missingValue, missingValue));
    EXPECT_EQ(field(levels.back(), Time), 400);
}

TEST(StandardLevels, JustUnderTheAircraftTakeItsWind)
{
    for (const auto& [release, wspd] : {std::pair(698.5, 44.0), std::pair(697.9, missingValue)}) {
        Sonde sonde(standardHeight(release), 0);
        sonde.cutWind(2000, standardHeight(release));
        sonde.wspd.setData(0, 44);
        sonde.wspd.setAttribute(0, Value::Flight);
        sonde.pres.setAttribute(0, Value::Flight);
        EXPECT_EQ(field(sonde.levels(Standard).front(), Wspd), wspd) << release;
    }
}

TEST(StationBasePressure, FollowsTheSurfaceAltitude)
{
    const std::pair<double, std::vector<double>> cases[] = {{999, {850}},      {1000, {800}}, {1400, {800}},
                                                            {1400.1, {750}},   {2000, {750}}, {2000.1, {}},
                                                            {missingValue, {}}};
    Sonde sonde(0, 3000);
    for (const auto& [sfcAlt, pres] : cases) {
        sonde.settings.sfcAlt = sfcAlt;
        EXPECT_EQ(fields(sonde.levels(StationBasePressure), Pres), pres) << sfcAlt;
    }
}

TEST_P(BothWays, TropopauseIsAtElevenKilometres)
{
    const auto found = upTo(20000).levels(LevelType::Tropopause);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_NEAR(field(found[0], Alt), 11000, 150);
    EXPECT_NEAR(field(found[0], Pres), 226, 5);
    EXPECT_NEAR(field(found[0], Tdry), -56.5, 0.5);
    EXPECT_NEAR(field(found[0], Wspd), 10, 1e-6);
}

// Gravity waves of 0.8 °C and 1.5 km ripple both stratospheres; the sensor adds 0.05 °C of noise.
TEST_P(BothWays, RippledStratospheresGiveNoFurtherTropopause)
{
    Sonde sonde = upTo(22500);
    std::mt19937_64 random(11);
    std::normal_distribution<double> sensor(0, 0.05);
    const auto ripple = [](double z, double base) {
        return 0.8 * std::sin(2 * std::numbers::pi * (z - base) / 1500);
    };
    sonde.shape(sonde.tdry, [&](double z) {
        const double air = z < 10000   ? 15 - 6.5 * z / 1000
                           : z < 13000 ? -50 + ripple(z, 10000)
                           : z < 16000 ? -50 - 6 * (z - 13000) / 1000
                                       : -68 + ripple(z, 16000);
        return air + sensor(random);
    });
    const auto found = sonde.levels(LevelType::Tropopause);
    EXPECT_THAT(fields(found, Alt), Pointwise(DoubleNear(150), {16000, 10000}));
    EXPECT_THAT(fields(found, Tdry), Pointwise(DoubleNear(0.5), {-68, -50}));
}

TEST_P(BothWays, FirstSampleAbove110mbIsALevelUnlessItIsAbove100mb)
{
    Sonde sonde = upTo(17000);
    const double crossing = standardHeight(110);
    for (const LevelType type : {Mb110Temperature, Mb110Winds})
        EXPECT_THAT(heights(sonde, type), ElementsAre(5 * std::ceil(crossing / 5)));

    sonde.cut(sonde.tdry, crossing, standardHeight(99));
    sonde.cutWind(crossing, 18000);
    EXPECT_THAT(sonde.levels(Mb110Temperature), IsEmpty());
    EXPECT_THAT(sonde.levels(Mb110Winds), IsEmpty());
}

TEST_P(BothWays, GapOfOverAMinuteIsAMissingLayer)
{
    Sonde sonde = upTo(5000);
    const double minute = GetParam() ? 300 : 600;
    sonde.cut(sonde.tdry, 1000, 1000 + minute);
    sonde.cut(sonde.tdry, 2000, 2005 + minute);
    sonde.cut(sonde.rh, 3000, 4000);

    EXPECT_THAT(heights(sonde, MissingTdryBottom), ElementsAre(2000));
    EXPECT_THAT(heights(sonde, MissingTdryTop), ElementsAre(2005 + minute));
    EXPECT_THAT(fields(sonde.levels(MissingTdryTop), RH), ElementsAre(1));
    EXPECT_THAT(heights(sonde, MissingRHTop), ElementsAre(4000));
    EXPECT_THAT(fields(sonde.levels(MissingRHBottom), Tdry), ElementsAre(-4.5));
}

TEST_P(BothWays, InversionIsReportedWhenDeepOrStrongAndBelow300mb)
{
    const struct {
        double base;
        double depth;
        double warming;
        bool reported;
    } cases[] = {
        {2000, 300, 0, true},  {2000, 150, 0, false}, {2000, 150, 3, true},
        {2000, 150, 2, false}, {9500, 500, 5, false},
    };
    for (const auto& layer : cases) {
        SCOPED_TRACE(testing::Message() << layer.depth << " m, " << layer.warming << " K");
        Sonde sonde = upTo(20000);
        sonde.shape(sonde.tdry, [&](double z) {
            const double within = std::clamp(z - layer.base, 0.0, layer.depth);
            return standardTdry(z - within) + layer.warming * within / layer.depth;
        });
        const auto expected = [&](double z) {
            return layer.reported ? std::vector{z} : std::vector<double>();
        };
        EXPECT_EQ(heights(sonde, InversionBottom), expected(layer.base));
        EXPECT_EQ(heights(sonde, InversionTop), expected(layer.base + layer.depth));
    }
}

/// The greatest error of straight lines in pressure between the levels that the message gives for a field.
double worstError(const Sonde& sonde, const Levels& levels, const Series& series, LevelFieldId id)
{
    Series byPres;
    for (const Level& level : levels.levels) {
        const LevelType type = level.levelType();
        const bool anchor = type != Standard && type != LevelType::Tropopause && type < MaximumWind &&
                            (type != GDLRH || id == RH) && type != GDLWindDirection;
        if (anchor && level.getFieldData(id))
            byPres.appendValue(field(level, id), field(level, Pres));
    }
    double worst = 0;
    for (int i = 0; i < series.length(); ++i)
        worst =
            std::max(worst, std::abs(byPres.interpolate(sonde.pres.data(i), 1e4).value() - series.data(i)));
    return worst;
}

TEST_P(BothWays, SignificantLevelsReproduceTheProfileWithinTheirLimits)
{
    Sonde sonde = upTo(20000);
    sonde.shape(sonde.tdry, [](double z) { return standardTdry(z) + 2 * std::sin(z / 400); });
    sonde.shape(sonde.rh, [](double z) { return 50 + 40 * std::sin(z / 700); });
    sonde.shapeWind([](double z) { return 20 + 40 * peak(z, 10000, 3000) + 8 * std::sin(z / 500); },
                    [](double) { return 270; });
    const Levels levels = sonde.levels();

    EXPECT_LE(worstError(sonde, levels, sonde.tdry, Tdry), 1);
    EXPECT_LE(worstError(sonde, levels, sonde.rh, RH), 10);
    EXPECT_LE(worstError(sonde, levels, sonde.wspd, Wspd), 10 * 1852.0 / 3600);
    EXPECT_LT(levels.levels.size(), 100U);
    for (const LevelType type : {GDLTemperature, GDLRH})
        for (const LevelFieldId id : {Tdry, RH})
            EXPECT_THAT(fields(levels.subsetByType(type), id), testing::Not(testing::Contains(missingValue)));
}

TEST_P(BothWays, DeviationMustExceedTheLimit)
{
    Sonde sonde = upTo(5000);
    sonde.settings.tdryLevelDelta = 99;
    sonde.shape(sonde.rh, [](double z) { return 50 + 10 * peak(z, 3000, 500); });
    EXPECT_THAT(sonde.levels(GDLRH), IsEmpty());
    sonde.settings.rhLevelDelta = 9.99;
    EXPECT_THAT(heights(sonde, GDLRH), ElementsAre(3000));
}

TEST(SignificantLevels, AreNotSoughtBetweenLevelsOfOnePressure)
{
    Sonde sonde(100, 0);
    sonde.shape(sonde.pres, [](double z) { return 1013 - peak(z, 50, 50); });
    sonde.shape(sonde.rh, [](double z) { return 50 + z / 100; });
    EXPECT_THAT(sonde.levels(GDLRH), IsEmpty());
}

} // namespace
} // namespace veyra::test
