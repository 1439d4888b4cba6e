#include "core/model/Series.h"

#include "core/model/DataArray.h"
#include "core/model/QcAttribute.h"
#include "core/model/Smooth.h"
#include "core/util/Missing.h"

#include <gmock/gmock.h>

#include <cmath>

namespace veyra {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

/// Samples at the given times whose data count up from 1.
Series counting(std::initializer_list<double> times, const char* name = "S")
{
    Series series(name);
    for (const double t : times)
        series.appendValue(series.length() + 1, t);
    return series;
}

TEST(Series, InterpolatesInsideGapsThatAreShortEnough)
{
    const Series series = counting({0, 10, 10, 40});
    const struct {
        double t, maxGap;
        std::optional<double> expected;
    } cases[] = {{0, 0, 1},    {2.5, 10, 1.25}, {2.5, 5, {}}, {10, 0, 2},   {25, 30, 3.5},
                 {40, 0, 4.0}, {-1, 99, {}},    {41, 99, {}}, {NAN, 99, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(series.interpolate(c.t, c.maxGap), c.expected) << c.t << " within " << c.maxGap;
    EXPECT_EQ(counting({5}).interpolate(5, 0), 1);
    EXPECT_EQ(counting({}).interpolate(5, 9), std::nullopt);
}

TEST(Series, LookUpsStayRightOutOfOrder)
{
    Series series = counting({10, 20});
    EXPECT_EQ(series.indexFromTime(20), 1);
    series.appendValue(3, 0);
    EXPECT_EQ(series.indexFromTime(0), 2);
    EXPECT_EQ(series.indexFromTime(5), -1);
    EXPECT_EQ(series.interpolate(5, 99), 2.75);
}

TEST(Series, FindsTheFirstTimeOfAValue)
{
    const Series series("S", {{7, 0}, {7, 10}, {3, 20}, {5, 30}});
    EXPECT_EQ(series.interpTime(7), 5);
    EXPECT_EQ(series.interpTime(4), 17.5);
    EXPECT_EQ(series.interpTime(8), std::nullopt);
}

TEST(Series, ExtrapolatesFromTheSamplesWithinReach)
{
    const Series series("S", {{9, 0}, {2, 10}, {3, 20}});
    EXPECT_THAT(series.extrapolate(25, 15), Optional(DoubleEq(3.5)));
    EXPECT_THAT(series.extrapolate(-5, 15), Optional(DoubleEq(12.5)));
    EXPECT_EQ(series.extrapolate(25, 10), 3);
    EXPECT_EQ(series.extrapolate(25, 4), std::nullopt);
    EXPECT_EQ(series.average(1, 3), 2.5);
    EXPECT_EQ(series.average(2, 2), std::nullopt);
}

TEST(Series, TrimsAndRemoves)
{
    const auto timesAfter = [](auto change) {
        Series series = counting({0, 1, 2, 3});
        change(series);
        return series.timeArray();
    };
    EXPECT_THAT(timesAfter([](Series& s) { s.timeTrim(0, 2); }), ElementsAre(1, 2));
    EXPECT_THAT(timesAfter([](Series& s) { s.timeTrimRight(-5); }), IsEmpty());
    EXPECT_THAT(timesAfter([](Series& s) { s.timeTrimMiddle(0, 2); }), ElementsAre(0, 2, 3));
    EXPECT_THAT(timesAfter([](Series& s) {
                    EXPECT_EQ(s.removeMarked({true, false, true}), 2);
                }),
                ElementsAre(1, 3));
    EXPECT_THAT(timesAfter([](Series& s) {
                    EXPECT_EQ(s.insertValue({9, 2}), 2);
                }),
                ElementsAre(0, 1, 2, 2, 3));
}

TEST(Series, MatchesCommonTimes)
{
    Series a = counting({0, 1, 3, 3, 3}, "A");
    a.setAttribute(1, Value::Keep);
    const auto [mine, theirs] = a.matchSeries(counting({1, 2, 3, 3, 4}, "B"));
    EXPECT_THAT(mine.samples(), ElementsAre(Value(2, 1, Value::Keep), Value(3, 3), Value(3, 3)));
    EXPECT_THAT(theirs.samples(), ElementsAre(Value(1, 1), Value(3, 3), Value(3, 3)));
    EXPECT_EQ(theirs.id(), Id("B"));
}

TEST(Series, TrendFollowsChanges)
{
    Series series = counting({0, 0.5, 1});
    EXPECT_DOUBLE_EQ(series.trend().slope(), 2);
    EXPECT_DOUBLE_EQ(series.trend().offset(), 1);
    series.setData(1, 5);
    EXPECT_DOUBLE_EQ(series.trend().offset(), 2);
    EXPECT_DOUBLE_EQ(series.trend().stdDevDetrend(), std::sqrt(2));
}

TEST(QcAttribute, FlagsByTime)
{
    Series series = counting({10, 15, 15, 20, 21.5}, "QCTdry");
    QcAttribute(series, Value::Ignore).setAttributes(10, 20);
    QcAttribute(series, Value::BuddyCheck).setAttribute(15);
    QcAttribute(series, Value::AfterLastData).setAttributesAfter(20);
    EXPECT_EQ(series.logAttributeSet(Value::Ignore, "Ignore"),
              "Series QCTdry has attribute Ignore set for times: 15.00, 15.00");
    EXPECT_THAT(series.logAttributeSet(Value::Ignore | Value::BuddyCheck, ""), testing::EndsWith(": 15.00"));
    EXPECT_THAT(series.logAttributeSet(Value::AfterLastData, ""), testing::EndsWith(": 21.50"));
    EXPECT_EQ(series.logAttributeSet(Value::Keep, "Keep"), "");
}

TEST(Smooth, SparesTheLaunchValueAndASeriesItCannotFit)
{
    Series series;
    for (int i = 0; i < 100; ++i)
        series.appendValue(i % 2 ? 1 : -1, i);
    const Series original = series;
    EXPECT_TRUE(Smooth::smooth(series, 0));
    EXPECT_FALSE(Smooth::smooth(series, 200));
    EXPECT_EQ(series.samples(), original.samples());

    EXPECT_TRUE(Smooth::smooth(series, 20));
    EXPECT_EQ(series.data(0), -1);
    EXPECT_NEAR(series.data(50), 0, 0.01);
}

TEST(DataArray, MergesOnTheUnionOfTimes)
{
    Series launched = counting({-1, 1, 2}, "A");
    launched.setAttribute(0, Value::Flight);
    DataArray table;
    table.addSeries(counting({3, 1}, "B"));
    table.addSeries(Series("Empty"));
    table.generate();
    EXPECT_FALSE(table.firstDataIsPrelaunch());

    table.addSeries(launched);
    table.generate();
    EXPECT_TRUE(table.firstDataIsPrelaunch());
    EXPECT_THAT(table.rowTimes(), ElementsAre(-1, 1, 2, 3));
    EXPECT_THAT(table.getColumn(0), ElementsAre(missingValue, 2, missingValue, 1));
    EXPECT_THAT(table.getColumn("A"), ElementsAre(1, 2, 3, missingValue));
    EXPECT_THAT(table.getColumn("Empty"), testing::Each(missingValue));
    EXPECT_THAT(table.getColumn("Other"), IsEmpty());

    // A series taken as it is comes in order of time all the same, and stays as it was.
    const Series backwards = counting({3, 1}, "B");
    DataArray borrowed;
    borrowed.addBorrowedSeries(backwards);
    borrowed.generate();
    EXPECT_THAT(borrowed.rowTimes(), ElementsAre(1, 3));
    EXPECT_THAT(borrowed.takeColumn(0), ElementsAre(2, 1));
    EXPECT_THAT(borrowed.getColumn(0), IsEmpty());
    EXPECT_EQ(backwards.time(0), 3);
}

} // namespace
} // namespace veyra
