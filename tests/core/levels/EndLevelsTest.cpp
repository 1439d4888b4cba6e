// The surface, the top, and what is extrapolated beyond them.
#include "Sonde.h"

#include <gmock/gmock.h>

namespace veyra::test {
namespace {

using enum LevelFieldId;
using enum LevelType;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double none = missingValue;

/// The wind at every height is as many m/s as the sonde is metres up, so it tells where it was taken.
Sonde dropWithTellingWind()
{
    Sonde sonde(1000, 0);
    sonde.shapeWind([](double z) { return z; }, [](double) { return 270; });
    return sonde;
}

std::vector<std::string> windNotes(const Sonde& sonde)
{
    return sonde.summary.items("Surface Wind Determination");
}

TEST(EndLevels, AreTheSameGoingUpAndComingDown)
{
    for (Sonde sonde : {Sonde(0, 5000), Sonde(5000, 0)}) {
        const Levels levels = sonde.levels();
        const Level surface = levels.subsetByType(SurfaceThermo).at(0);
        EXPECT_EQ(field(surface, Pres), 1013.25);
        EXPECT_EQ(field(surface, Tdry), 15);
        EXPECT_EQ(field(surface, RH), 1);
        EXPECT_EQ(field(surface, Alt), 0);
        EXPECT_EQ(field(surface, Latitude), 20);
        EXPECT_EQ(field(surface, Longitude), -60);

        const Level wind = levels.subsetByType(SurfaceWinds).at(0);
        EXPECT_EQ(field(wind, Pres), 1013.25);
        EXPECT_NEAR(field(wind, Wspd), 10, 1e-9);
        EXPECT_NEAR(field(wind, Wdir), 270, 1e-3);

        for (const LevelType type : {UppermostThermo, UppermostWinds})
            EXPECT_THAT(fields(levels.subsetByType(type), Pres), ElementsAre(DoubleNear(540.2, 0.05)));
        for (const LevelType type : {LowermostThermo, LowermostWinds, ExtrapolatedSfcPres, LastWindAltitude})
            EXPECT_THAT(levels.subsetByType(type), IsEmpty());
        EXPECT_DOUBLE_EQ(levels.highestPos().value().lat, 20.05);
        EXPECT_DOUBLE_EQ(levels.highestPos().value().lon, -60.05);
    }
}

TEST(EndLevels, AreDoubledWhereTheHumidityEndsBeforeTheTemperature)
{
    Sonde sonde(0, 5000);
    sonde.cut(sonde.rh, -1, 1000);
    sonde.cut(sonde.rh, 4000, 6000);
    const Levels levels = sonde.levels();
    EXPECT_THAT(fields(levels.subsetByType(UppermostThermo), Time), ElementsAre(1000, 800));
    EXPECT_THAT(fields(levels.subsetByType(UppermostThermo), RH), ElementsAre(none, 1));
    EXPECT_THAT(fields(levels.subsetByType(LowermostThermo), Tdry), ElementsAre(8.5, 15));
}

TEST(EndLevels, OfAnAscentWithoutLaunchWindLeaveTheOthersInPressureOrder)
{
    Sonde sonde(0, 12000);
    sonde.cutWind(-1, 100);
    std::vector<Level> levels = sonde.levels().levels;
    EXPECT_THAT(fields(sonde.levels(LowermostWinds), Time), ElementsAre(20));

    EXPECT_EQ(levels.back().levelType(), SurfaceWinds);
    EXPECT_EQ(field(levels.back(), Pres), none);
    levels.pop_back();
    EXPECT_TRUE(std::ranges::is_sorted(fields(levels, Pres)));
}

TEST(EndLevels, DoNotIncludeTheAircraftWindAlone)
{
    Sonde sonde(3000, 0);
    sonde.cutWind(-1, 3000);
    EXPECT_EQ(sonde.levels(UppermostWinds).size(), 1U);
    sonde.u.setAttribute(0, Value::Flight);
    EXPECT_THAT(sonde.levels(UppermostWinds), IsEmpty());
    EXPECT_THAT(sonde.levels(LowermostWinds), IsEmpty());
}

TEST(SurfacePosition, IsTheLastFixOnlyWhenThatIsCloseInTime)
{
    const struct {
        Sonde sonde;
        double fixesLostBelow;
        double lat;
    } cases[] = {{Sonde(5000, 0), 1000, 20.01}, {Sonde(5000, 0), 1070, none}, {Sonde(0, 5000), 50, none}};
    for (auto [sonde, lostBelow, lat] : cases) {
        sonde.cut(sonde.lat, -1, lostBelow);
        sonde.cut(sonde.lon, -1, lostBelow);
        EXPECT_DOUBLE_EQ(field(sonde.levels(SurfaceThermo).at(0), Latitude), lat) << lostBelow;
    }
}

TEST(SurfaceWindOfADrop, IsTakenAtTenMetresAllowingForTheTimeOffset)
{
    Sonde sonde = dropWithTellingWind();
    EXPECT_THAT(fields(sonde.levels(SurfaceWinds), Wspd), ElementsAre(DoubleNear(10, 1e-6)));

    // Falling at 10 m/s, a wind observed half a second early lies 5 m above the altitude of its record.
    sonde.settings.ptuWindTimeDiff = -0.5;
    const Level level = sonde.levels(SurfaceWinds).at(0);
    EXPECT_NEAR(field(level, Wspd), 5, 1e-6);
    EXPECT_EQ(field(level, Alt), 10);
    EXPECT_THAT(windNotes(sonde),
                ElementsAre("Surface wind coded for an adjusted altitude of 10.0m",
                            "PTU/wind offset is -0.50s (PTU observations lag wind observations by 0.50s)"));

    // Without a measured rate the sonde is taken to fall at 12 m/s.
    sonde.dz.removeAll();
    sonde.settings.ptuWindTimeDiff = 0.5;
    sonde.settings.sfcAlt = 100;
    EXPECT_THAT(fields(sonde.levels(SurfaceWinds), Wspd), ElementsAre(DoubleNear(116, 1e-6)));
}

TEST(SurfaceWindOfADrop, MayComeFromUpToTwelveAndAHalfMetres)
{
    const struct {
        double lastWind;
        double surfaceWindAlt;
    } cases[] = {{9, 10}, {11, 12}, {12.4, 12.4}, {12.6, none}};
    for (const auto [lastWind, expected] : cases) {
        Sonde sonde = dropWithTellingWind();
        sonde.cutWind(-1, 10);
        sonde.shape(sonde.alt, [offset = lastWind - 10](double z) { return z + offset; });
        EXPECT_NEAR(field(sonde.levels(SurfaceWinds).at(0), Alt), expected, 1e-9) << lastWind;
    }
}

TEST(SurfaceWindOfADrop, GivesWayToTheAltitudeOfTheLastWind)
{
    Sonde sonde = dropWithTellingWind();
    sonde.cutWind(-1, 30);
    const Levels levels = sonde.levels();
    EXPECT_TRUE(levels.subsetByType(SurfaceWinds).at(0).empty());
    EXPECT_THAT(fields(levels.subsetByType(SurfaceWinds), Pres), ElementsAre(1013.25));
    EXPECT_THAT(fields(levels.subsetByType(LowermostWinds), Wspd), ElementsAre(DoubleNear(30, 1e-6)));
    EXPECT_THAT(fields(levels.subsetByType(LastWindAltitude), Alt), ElementsAre(30));
    EXPECT_THAT(windNotes(sonde),
                ElementsAre("Adjusted altitude of last wind is 30.0m, surface wind was not coded",
                            "PTU/wind offset is 0.00s (PTU observations lead wind observations by 0.00s)"));
}

TEST(SurfaceWindOfADrop, IsNotCodedWithoutASurfaceSample)
{
    Sonde sonde = dropWithTellingWind();
    sonde.pres.clearAttribute(Value::Surface);
    EXPECT_TRUE(sonde.levels(SurfaceWinds).at(0).empty());
    EXPECT_THAT(sonde.levels(LastWindAltitude), IsEmpty());
    EXPECT_EQ(windNotes(sonde).at(0), "Adjusted altitude of last wind is 0.0m, surface wind was not coded");
}

TEST(Extrapolation, GivesTheSurfacePressureUnderADropThatEndedBelow850mb)
{
    const struct {
        double end;
        double sfcAlt;
        std::vector<double> pres;
    } cases[] = {
        {1000, 0, {1013.25}}, {1000, 500, {954.6}}, {1500, 0, {}}, {1000, none, {}}, {1000, 1001, {}}};
    for (const auto& [end, sfcAlt, pres] : cases) {
        Sonde sonde(5000, end);
        sonde.pres.clearAttribute(Value::Surface);
        sonde.settings.sfcAlt = sfcAlt;
        EXPECT_THAT(fields(sonde.levels(ExtrapolatedSfcPres), Pres),
                    testing::Pointwise(DoubleNear(0.3), pres))
            << end << " m over " << sfcAlt;
        EXPECT_THAT(fields(sonde.levels(SurfaceThermo), Pres), ElementsAre(none));
    }
}

TEST(Extrapolation, GivesTheAltitudeOfAStandardPressureJustBeyondTheProfile)
{
    const struct {
        double fromPres;
        double toPres;
        std::vector<double> reached;
    } cases[] = {
        {412, 800, {400}},  {400.005, 800, {}}, {426, 800, {}},         {1013, 412, {400}},
        {600, 990, {1000}}, {600, 999.5, {}},   {412, 830, {400, 850}}, {990, 600, {}},
    };
    for (const auto& [fromPres, toPres, reached] : cases) {
        SCOPED_TRACE(testing::Message() << fromPres << " to " << toPres);
        Sonde sonde(standardHeight(fromPres), standardHeight(toPres));
        sonde.pres.clearAttribute(Value::Surface);
        const auto levels = sonde.levels(ExtrapolatedAltitude);
        EXPECT_EQ(fields(levels, Pres), reached);
        for (const Level& level : levels)
            EXPECT_NEAR(field(level, Alt), standardHeight(field(level, Pres)), 0.5);
    }

    Sonde landed(5000, standardHeight(990));
    EXPECT_THAT(landed.levels(ExtrapolatedAltitude), IsEmpty());
}

} // namespace
} // namespace veyra::test
