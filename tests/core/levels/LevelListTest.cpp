#include "Sonde.h"
#include "core/util/StatusAgent.h"

#include <gmock/gmock.h>

#include <cmath>

namespace veyra::test {
namespace {

using enum LevelFieldId;
using enum LevelType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

std::vector<LevelType> types(const std::vector<Level>& levels)
{
    std::vector<LevelType> result;
    for (const Level& level : levels)
        result.push_back(level.levelType());
    return result;
}

TEST(Level, NamesItsTypeAndFields)
{
    EXPECT_EQ(Level(LevelType(10)).LTname(), "Tropopause");
    EXPECT_EQ(Level(GDLWindDirection).LTname(), "GDL Wind Direction");
    EXPECT_EQ(Level(ReleaseLocation).LTname(), "62626 REL Location");
    EXPECT_EQ(Level(LevelType(35)).LTname(), "Unknown");
    EXPECT_EQ(Level(LevelType(-1)).LTname(), "Unknown");
    EXPECT_EQ(Level::LFname(PresTop), "pres top");
    EXPECT_EQ(Level::LFname(None), "Unknown");
}

TEST(Level, HidesATaggedFieldWhateverItIsSetTo)
{
    Level level(Standard, {{Tdry, 15}, {U, 1}, {V, 2}, {Alt, 100}});
    level.tag(true);
    EXPECT_FALSE(level.empty());

    level.getField(Tdry)->setTag(true);
    level.setField(Tdry, 16);
    EXPECT_FALSE(level.getFieldData(Tdry));
    EXPECT_EQ(level.getField(Tdry)->value(), 16);
    EXPECT_TRUE(level.empty());
}

TEST(Level, TakesOnlyFiniteValues)
{
    const Level level(Standard, {{Tdry, std::nan("")}, {Alt, HUGE_VAL}, {RH, std::nullopt}});
    for (const LevelFieldId id : {Tdry, Alt, RH})
        EXPECT_EQ(level.getField(id), nullptr);
}

TEST(Level, ComparesByPressureThenTimeThenType)
{
    const Level level(MaximumWind, {{Pres, 500}, {Time, 300}});
    const struct {
        Level other;
        bool before;
        bool after;
        bool equal;
    } cases[] = {
        {Level(MaximumWind, {{Pres, 400}, {Time, 900}}), true, false, false},
        {Level(ReleaseLocation, {{Pres, 500}, {Time, 200}}), true, false, true},
        {Level(Standard, {{Pres, 500}, {Time, 300}}), true, false, true},
        {Level(Standard, {{Pres, 500}}), false, false, true},
        {Level(Standard, {{Time, 301}}), false, true, false},
        {Level(Standard, {{Time, 300}}), false, false, false},
    };
    for (const auto& [other, before, after, equal] : cases) {
        SCOPED_TRACE(Levels({other}).levelString(0));
        EXPECT_EQ(other < level, before);
        EXPECT_EQ(level < other, after);
        EXPECT_EQ(level == other, equal);
    }
    EXPECT_FALSE(Level(Standard) == Level(Standard));
}

TEST(Levels, AreSortedWithThoseThatLackAPressureLast)
{
    // The altitude says where each belongs.
    const Levels sorted({
        Level(SurfaceWinds, {{Time, 5}, {Alt, 8}}),
        Level(Standard, {{Pres, 850}, {Alt, 6}}),
        Level(GDLRH, {{Pres, 850}, {Time, 10}, {Alt, 3}}),
        Level(SurfaceThermo, {{Time, 5}, {Alt, 9}}),
        Level(Standard, {{Pres, 850}, {Time, 11}, {Alt, 5}}),
        Level(WindShearAbove, {{Time, -1}, {Alt, 7}}),
        Level(GDLRH, {{Pres, 850}, {Time, 10}, {Alt, 4}}),
        Level(Standard, {{Pres, 850}, {Time, 10}, {Alt, 2}}),
        Level(Standard, {{Pres, 500}, {Time, 900}, {Alt, 1}}),
    });
    EXPECT_THAT(fields(sorted.levels, Alt), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(fields(sorted.sortByPres(), Alt), ElementsAre(1, 2, 3, 4, 5, 6));
}

class LevelQueries : public testing::Test {
protected:
    LevelQueries()
    {
        list.levels[1].tag(true);
        list.levels[2].getField(Pres)->setTag(true);
    }

    Levels list{{
        Level(LevelType::Tropopause, {{Pres, 200}, {Time, 40}, {Tdry, -55}}),
        Level(Standard, {{Pres, 500}, {Time, 30}, {Tdry, -20}}),
        Level(Standard, {{Pres, 700}, {Time, 20}, {Tdry, -5}}),
        Level(Standard, {{Pres, 850}, {Time, 10}, {Tdry, 5}}),
        Level(Standard, {{Pres, 1000}}),
    }};
};

TEST_F(LevelQueries, SubsetsRespectRangeAndTags)
{
    EXPECT_THAT(fields(list.subsetByType(Standard, 500, 1000, false), Time), ElementsAre(10));
    EXPECT_THAT(fields(list.subsetByType(Standard, 500, 1000, true), Time), ElementsAre(30, 10));
    EXPECT_THAT(fields(list.subsetByType({Standard, LevelType::Tropopause, Standard}, 0, 900, false), Time),
                ElementsAre(40, 10, 10));
    EXPECT_EQ(list.subsetByType(Standard).size(), 4U);
    EXPECT_THAT(fields(list.sortByPres(), Pres), ElementsAre(200, 500, 850, 1000));
}

TEST_F(LevelQueries, GiveSeriesAndPointsForGraphs)
{
    Series tdry;
    list.dataFromLevels({Standard, LevelType::Tropopause}, 0, 1200, false, tdry, Tdry);
    EXPECT_THAT(tdry.samples(), ElementsAre(Value(5, 10), Value(-55, 40)));

    const auto [xy, labels] = list.dataFor2Fields(Tdry, Time, false);
    EXPECT_THAT(xy, ElementsAre(Pair(-55, 40), Pair(-5, 20), Pair(5, 10)));
    EXPECT_THAT(labels, ElementsAre("Tropopause at 200.0 mb", "Standard", "Standard at 850.0 mb"));
    EXPECT_EQ(list.dataFor2Fields(Tdry, Time, true).xy.size(), 4U);
}

TEST_F(LevelQueries, PrintInColumns)
{
    EXPECT_EQ(list.header(), "    Time     Pres    T Dry       RH    Speed      Dir      Alt     Type   ");
    EXPECT_EQ(list.levelString(0),
              "    40.0    200.0    -55.0                                     Tropopause");
}

struct StepLog : StatusAgent {
    void AppendStatus(const std::string& text) override { steps.push_back(text); }
    std::vector<std::string> steps;
};

TEST(Levels, AnnounceTheirStepsInOrder)
{
    Sonde sonde(0, 1000);
    StepLog log;
    const Levels levels(log, sonde.summary, sonde.series(), sonde.settings);
    EXPECT_THAT(log.steps, ElementsAre("surface thermodynamic", "surface winds", "missing temperature",
                                       "highest thermodynamic", "110 mb thermodynamic", "inversions",
                                       "station base pressure", "110 mb wind", "highest wind",
                                       "extrapolate mandatory altitude", "GDL thermodynamic", "GDL winds",
                                       "tropopause", "missing RH", "standard", "maxwind", "62626"));
}

TEST(Levels, AreNoneWithoutPressure)
{
    Sonde sonde(1000, 0);
    sonde.pres.removeAll();
    StepLog log;
    const Levels levels(log, sonde.summary, sonde.series(), sonde.settings);
    EXPECT_THAT(levels.levels, IsEmpty());
    EXPECT_THAT(log.steps, IsEmpty());
    EXPECT_EQ(levels.header(), "");
    EXPECT_FALSE(levels.highestPos());
}

TEST(Levels, OfPressureAloneAreTheSurfaceAndTheFixedPressures)
{
    for (Sonde sonde : {Sonde(0, 2000), Sonde(2000, 0)}) {
        for (Series* series : {&sonde.tdry, &sonde.rh, &sonde.wspd, &sonde.wdir, &sonde.u, &sonde.v,
                               &sonde.alt, &sonde.lat, &sonde.lon, &sonde.dz})
            series->removeAll();
        EXPECT_THAT(types(sonde.levels().levels), ElementsAre(Standard, StationBasePressure, Standard,
                                                              Standard, SurfaceThermo, SurfaceWinds));
    }
}

} // namespace
} // namespace veyra::test
