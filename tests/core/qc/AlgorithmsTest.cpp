#include "QcRun.h"
#include "core/qc/Altitude.h"
#include "core/qc/AmbientPoint.h"
#include "core/qc/BuddyCheck.h"
#include "core/qc/DynWindAdjustment.h"
#include "core/qc/DynamicAdjustment.h"
#include "core/qc/FilterCheck.h"
#include "core/qc/OutlierCheck.h"
#include "core/qc/Position.h"
#include "core/qc/Samples.h"
#include "core/qc/ScalarAdjustment.h"
#include "core/qc/TDDryBiasCorr.h"
#include "core/qc/VerticalVelocity.h"

#include <cmath>
#include <functional>

namespace veyra {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;
using Numbers = std::vector<double>;

/// A sample for each second from 0.
Series everySecond(const Numbers& values)
{
    Series series;
    for (const double value : values)
        series.appendValue(value, series.length());
    return series;
}

Series curve(int lastSecond, const std::function<double(double)>& valueAt)
{
    Series series;
    for (int time = 0; time <= lastSecond; ++time)
        series.appendValue(valueAt(time), time);
    return series;
}

Series steady(int lastSecond, double value)
{
    return curve(lastSecond, [=](double) { return value; });
}

TEST(Formulas, GiveTheirReferenceValues)
{
    EXPECT_NEAR(biasCorrect(50, 0), 50.8036, 5e-5);
    EXPECT_NEAR(biasCorrect(50, -40), 67.3104, 5e-5);
    EXPECT_NEAR(biasCorrect(0, 20), 0.0760, 5e-5);
    EXPECT_NEAR(biasCorrect(100, 20), 99.9665, 5e-5);
    EXPECT_EQ(biasCorrect(99.8, 0), 100);

    const DropsondeFallRate fallRate;
    EXPECT_NEAR(fallRate.value(1000, 20), 12.65, 5e-3);
    const double speed = fallRate.value(250, -50);
    EXPECT_NEAR(speed, 22.069, 5e-4);

    EXPECT_NEAR(RSTdryTC(SensorType::RS80).value(250, -50, speed), 3.5185, 5e-5);
    EXPECT_NEAR(RSTdryTC(SensorType::RS90).value(250, -50, -speed), 0.83734, 5e-6);
    EXPECT_NEAR(RSTdryTC(SensorType::RS41).value(250, -50, speed), 0.87962, 5e-6);
    EXPECT_NEAR(KortuRHTimeConstant::atPressure(250), 12.8475, 1e-4);
}

TEST(Sensors, AreKnownByTheirPartNumbers)
{
    EXPECT_EQ(sensorName(sensorTypeOf("RSS904")), "RS80");
    EXPECT_EQ(sensorName(sensorTypeOf("PTU RSS921 B")), "RS90/92");
    EXPECT_EQ(sensorName(sensorTypeOf("RSS921 RSS421")), "RS41");
}

TEST(AmbientPoint, EstimatesTheEquilibrationTimes)
{
    const Series pres = steady(10, 250);
    const Series late(Series::UNASSIGNED, {{50, 20}});
    const AmbientPoint rs80(SensorType::RS80);
    const AmbientPoint rs41(SensorType::RS41);
    const struct {
        const char* what;
        AmbientPoint::Estimate found;
        AmbientPoint::Estimate expected;
    } cases[] = {
        {"temperature", rs80.temperature(late, pres, {}, 0.1, {}), {23.293, 6.6201}},
        {"within the accuracy", rs80.temperature(late, pres, {.tdry = 24.95}, 0.1, {}), {0, 0}},
        {"temperature without pressures", rs80.temperature(late, Series(), {}, 0.1, {}), {0, 0}},
        {"humidity after the pressures", rs80.RH(late, pres, {}, 5), {57.255, 4.4565}},
        {"humidity as warm as the cabin", rs80.RH(late, pres, {.tdry = 25}, 5), {20, 0}},
        {"humidity without pressures", rs80.RH(late, Series(), {}, 5), {20 + 5.5 * 12.8475, 5.5}},
        {"RS41 humidity", rs41.RH(late, pres, {}, 5), {53.916, 1.6608}},
        {"RS41 in mild air", rs41.RH(late, pres, {.tdry = 15}, 5), {0, 0}},
        {"RS41 in air warmer than the cabin", rs41.RH(late, pres, {.tdry = 31}, 5), {0, 0}},
    };
    for (const auto& [what, found, expected] : cases) {
        EXPECT_NEAR(found.time, expected.time, 1e-3) << what;
        EXPECT_NEAR(found.timeConstants, expected.timeConstants, 1e-4) << what;
    }
}

TEST(DryBias, CorrectsWhatHasATemperatureAndRemovesTheRest)
{
    Series rh("RH", {{40, -1, Value::Flight}, {50, 5}, {0, 10, Value::Keep}, {50, 16}, {50, 22}});
    Series raw = rh;
    const Series tdry("T", {{0, 0}, {0, 10}, {-40, 22}});

    EXPECT_EQ(TDDryBiasCorr::correct(rh, raw, tdry, 10), 2);
    EXPECT_THAT(rh.timeArray(), ElementsAre(-1, 5, 22));
    EXPECT_THAT(rh.dataArray(), ElementsAre(40, DoubleNear(50.8036, 1e-4), DoubleNear(67.3104, 1e-4)));
    EXPECT_TRUE(raw.testAttribute(2, Value::RHDryBias));
    EXPECT_FALSE(raw.testAttribute(3, Value::RHDryBias));
}

TEST(DryBias, RemovesEveryPlaceholderButALaunchValue)
{
    for (const bool launchValue : {false, true}) {
        Series rh = everySecond({0.1, 0.100001, 0.1, 30});
        rh.setAttribute(0, launchValue ? Value::Flight : Value::None);
        Series raw = rh;
        EXPECT_EQ(TDDryBiasCorr::markDryBiasAtt(rh, raw), launchValue ? 1 : 2);
        EXPECT_EQ(rh.timeArray(), launchValue ? Numbers({0, 1, 3}) : Numbers({1, 3}));
        EXPECT_EQ(raw.testAttribute(0, Value::RHDryBias), !launchValue);
    }
}

struct CheckCase {
    const char* what;
    Numbers values;
    Numbers removedTimes;
    int keep = -1;
    int launchValue = -1;
};

/// The removed times leave both series of the group and are flagged in the raw one.
void expectRemovals(const std::function<int(SeriesGroup&)>& check, Value::AttributeType flag,
                    const std::vector<CheckCase>& cases)
{
    for (const CheckCase& row : cases) {
        SCOPED_TRACE(row.what);
        Series tested = everySecond(row.values);
        if (row.keep >= 0)
            tested.setAttribute(row.keep, Value::Keep);
        if (row.launchValue >= 0)
            tested.setAttribute(row.launchValue, Value::Surface);
        Series partner = steady(tested.lastIndex(), 7);
        Series raw = partner;
        SeriesGroup group({&tested, &partner}, {&raw});

        EXPECT_EQ(check(group), std::ssize(row.removedTimes));
        Numbers flagged;
        Numbers others;
        for (const Value& sample : raw)
            (sample.testAttribute(flag) ? flagged : others).push_back(sample.time());
        EXPECT_EQ(flagged, row.removedTimes);
        EXPECT_EQ(tested.timeArray(), others);
        EXPECT_EQ(partner.timeArray(), others);
    }
}

/// Forty zeros, with `size` at those indices.
Numbers spikesAt(std::initializer_list<int> indices, double size)
{
    Numbers values(40);
    for (const int i : indices)
        values[i] = size;
    return values;
}

TEST(Checks, Limits)
{
    expectRemovals([](SeriesGroup& group) { return ScalarAdjustment::limits(group, 0, 10); },
                   Value::LimitCheck,
                   {{"the limits pass", {0, 10}, {}},
                    {"a run of failures", {-0.1, 10.1, 99, 5}, {0, 1, 2}},
                    {"kept", {5, 11, 11}, {2}, 1},
                    {"not finite, even when kept", {NAN, 5, INFINITY}, {0, 2}, 0},
                    {"empty", {}, {}}});
}

TEST(Checks, Buddy)
{
    expectRemovals([](SeriesGroup& group) { return BuddyCheck::check(group, 1.5); }, Value::BuddyCheck,
                   {{"spike", {0, 0, 5, 0, 0}, {2}},
                    {"spike at the limit", {0, 0, 1.5, 0, 0}, {}},
                    {"at the end", {0, 0, 0, 0, 5}, {4}},
                    {"two wide", {0, 0, 5, 5, 0}, {4}},
                    {"at the start", {5, 0, 0, 0, 0}, {}},
                    {"on a steep trend", {0, 10, 25, 30, 40}, {2}},
                    {"kept", {0, 0, 5, 0, 0}, {}, 2},
                    {"too short", {0, 50}, {}}});
}

TEST(Checks, Outlier)
{
    // Two spikes in forty samples lie about 4.4 standard deviations from the line, three 3.5.
    expectRemovals([](SeriesGroup& group) { return OutlierCheck::check(group, 4); }, Value::OutlierCheck,
                   {{"two", spikesAt({10, 30}, -8), {10, 30}},
                    {"three", spikesAt({10, 20, 30}, 8), {}},
                    {"first", spikesAt({0}, 8), {}},
                    {"kept", spikesAt({10, 30}, 8), {30}, 10},
                    {"one sample", {3}, {}}});
}

TEST(Checks, Filter)
{
    const auto check = [](SeriesGroup& group) { return FilterCheck::check(group, 3, 30).value(); };
    expectRemovals(check, Value::FilterCheck,
                   {{"two wide", spikesAt({20, 21}, 6), {20, 21}},
                    {"small", spikesAt({20, 21}, 3), {}},
                    {"both ends", spikesAt({0, 39}, 6), {0, 39}},
                    {"launch value", spikesAt({0, 39}, 6), {39}, -1, 0},
                    {"surface value", spikesAt({0, 39}, 6), {0}, -1, 39},
                    {"kept", spikesAt({20, 21}, 6), {21}, 20},
                    {"too short", {0, 50}, {}}});

    Series shorterThanTheCutoff = everySecond({0, 50, 0, 0});
    SeriesGroup group({&shorterThanTheCutoff});
    EXPECT_EQ(FilterCheck::check(group, 3, 30), std::nullopt);
    EXPECT_EQ(shorterThanTheCutoff.length(), 4);
}

TEST(Checks, PairRepeatedTimesOnce)
{
    const Series a("a", {{0, 1}, {0, 2}, {0, 2}, {0, 3}, {0, 3}});
    const Series b("b", {{0, 0}, {0, 2}, {0, 3}, {0, 3}, {0, 4}});
    std::vector<std::pair<int, int>> pairs;
    forEachCommonTime(a, b, [&](int i, int j) { pairs.emplace_back(i, j); });
    EXPECT_THAT(pairs, ElementsAre(Pair(1, 1), Pair(3, 2), Pair(4, 3)));
}

TEST(TimeConstant, IsUnknownWithoutVentilation)
{
    KortuTdryTimeConstant timeConstant(SensorType::RS80);
    EXPECT_EQ(timeConstant.value(0), std::nullopt);

    timeConstant.update(steady(3, 250), steady(3, -50), everySecond({-22.069, -0.1, 0.09, 0}));
    EXPECT_NEAR(timeConstant.value(0).value(), 3.5185, 1e-4);
    EXPECT_TRUE(timeConstant.value(1));
    EXPECT_EQ(timeConstant.value(2), std::nullopt);
    EXPECT_EQ(timeConstant.value(3), std::nullopt);

    timeConstant.update(steady(3, 250), steady(2, -50), DropsondeFallRate());
    EXPECT_NEAR(timeConstant.value(2).value(), 3.5185, 1e-4);
    EXPECT_EQ(timeConstant.value(3), std::nullopt);
}

TEST(DynamicAdjustment, AddsTheLagOfARamp)
{
    const Series pres = steady(50, 250);
    const KortuRHTimeConstant timeConstant(pres);
    Series series = curve(100, [](double time) { return 0.2 * time; });
    series.setAttribute(0, Value::Flight);

    ASSERT_TRUE(DynamicAdjustment::adjust(series, timeConstant, 20));
    EXPECT_EQ(series.data(0), 0);
    EXPECT_NEAR(series.data(50), 10 + 0.2 * 12.8475, 1e-3);
    EXPECT_EQ(series.data(51), 0.2 * 51);
    EXPECT_FALSE(DynamicAdjustment::adjust(series, timeConstant, 101));
}

TEST(DynWindAdjustment, AddsTheInertiaAndFollowsTheEndClosely)
{
    const auto shearAtTheEnd = [](double time) { return 0.3 * time + (time > 96 ? time - 96 : 0); };
    Series wind = curve(100, shearAtTheEnd);
    Series fallRate = steady(100, -2 * standardGravity);
    fallRate.timeTrimLeft(10);

    ASSERT_TRUE(DynWindAdjustment::adjust(fallRate, wind, 30));
    EXPECT_EQ(wind.data(10), shearAtTheEnd(10));
    EXPECT_NEAR(wind.data(40), shearAtTheEnd(40) + 2 * 0.3, 1e-3);
    EXPECT_NEAR(wind.data(100), shearAtTheEnd(100) + 2 * 1.3, 0.1);
}

/// Dry air of 0 °C has a scale height of 7995 m.
Series isothermalPressures(int lastSecond, double fallSpeed)
{
    return curve(lastSecond, [=](double time) { return 700 * std::exp(fallSpeed * time / 7995); });
}

TEST(VerticalVelocity, IsHydrostaticWhereThereIsATemperature)
{
    Series tdry = steady(200, 0);
    tdry.timeTrimMiddle(100, 161);
    Series dz;

    ASSERT_TRUE(
        VerticalVelocity::verticalVelocity(isothermalPressures(200, 12), tdry, steady(50, 0), dz, 10));
    EXPECT_EQ(dz.timeArray(), tdry.timeArray());
    EXPECT_NEAR(dz.data(40), -12, 1e-3);
    EXPECT_NEAR(dz.data(80), -12.018, 1e-3) << "half saturated where no humidity was measured";

    EXPECT_FALSE(VerticalVelocity::verticalVelocity(isothermalPressures(5, 12), tdry, Series(), dz, 10));
    EXPECT_TRUE(dz.empty());
}

TEST(Altitude, BridgesTemperatureGapsAndStopsAtPressureGaps)
{
    Series pres = isothermalPressures(300, 10);
    pres.timeTrimMiddle(200, 275);
    Series tdry = steady(300, 0);
    tdry.timeTrimMiddle(30, 150);
    const Series rh = steady(300, 0);

    const auto down = Altitude::calculate(pres, tdry, rh, 60, 3000, Altitude::DIRECTION::Forward);
    EXPECT_EQ(down.report, "Downward integration starts @ 3000.0m and stops @ 999.9m\n");
    EXPECT_EQ(down.heights.back().time(), 200);
    EXPECT_NEAR(down.heights.data(100), 2000, 0.1);

    const auto up = Altitude::calculate(pres, tdry, rh, 60, 5, Altitude::DIRECTION::Backward);
    EXPECT_EQ(up.report, "Upward integration starts @ 5.0m and stops @ 255.0m\n");
    EXPECT_EQ(up.heights.front().time(), 275);

    EXPECT_EQ(Altitude::calculate(pres, tdry, rh, 75, 5, Altitude::DIRECTION::Backward).heights.length(),
              pres.length());
}

TEST(Position, DriftsWithTheWindAcrossTheMeridian)
{
    Series lat = everySecond({40});
    Series lon = everySecond({179.99});
    Position::calculate(steady(100, 20), steady(100, 10), lat, lon, 60);

    ASSERT_EQ(lon.length(), 101);
    EXPECT_NEAR(lat.back().data(), 40 + 1 / 111.03, 1e-6);
    EXPECT_NEAR(lon.back().data(), 179.99 + 2 / 85.39 - 360, 1e-5);
}

} // namespace
} // namespace veyra
