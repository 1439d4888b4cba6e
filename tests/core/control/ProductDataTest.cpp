// What the product writers are given: the profile and the output attributes.
#include "ControlFixture.h"
#include "core/control/Profile.h"
#include "core/levels/Levels.h"
#include "core/model/Series.h"
#include "core/util/Strings.h"
#include "support/Environment.h"

namespace veyra::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Key;
using testing::Not;
using testing::Pair;

using Table = ControlFixture;
using OutputAttributes = ControlFixture;

struct Quantity {
    Profile::Column Profile::*column;
    double Record::*truth;
    double tolerance;
};

constexpr Quantity measured[] = {
    {&Profile::pres, &Record::pres, 0.5},   {&Profile::tdry, &Record::tdry, 0.5},
    {&Profile::rh, &Record::rh, 2},         {&Profile::wspd, &Record::wspd, 1},
    {&Profile::wdir, &Record::wdir, 5},     {&Profile::lat, &Record::lat, 1e-3},
    {&Profile::lon, &Record::lon, 1e-3},    {&Profile::dz, &Record::dz, 0.5},
    {&Profile::gpsAlt, &Record::gpsAlt, 2},
};

/// Compares the row in the middle of the flight with the truth, and returns its index.
std::size_t checkMiddleRow(const Profile& profile, const Flight& flight)
{
    const std::size_t row = profile.nRows() / 2;
    const Record truth = flight.truthAt(profile.time.at(row));
    for (const auto& [column, member, tolerance] : measured) {
        EXPECT_EQ((profile.*column).size(), profile.nRows());
        EXPECT_NEAR((profile.*column).at(row), truth.*member, tolerance);
    }
    const Wind wind = Wind::from(truth.wspd, truth.wdir);
    EXPECT_NEAR(profile.u.at(row), wind.u, 0.5);
    EXPECT_NEAR(profile.v.at(row), wind.v, 0.5);
    EXPECT_NEAR(profile.dewPoints().at(row), dewPointOf(truth.tdry, truth.rh), 0.5);
    return row;
}

TEST_F(Table, OfQcSeriesHoldsEachQuantityInItsColumn)
{
    const Flight flight = drop();
    load(printCsv(flight));
    EXPECT_EQ(Profile::fromQC(control).nRows(), 0U);

    control.qcProcess();
    const Profile profile = Profile::fromQC(control);
    const std::size_t row = checkMiddleRow(profile, flight);
    const Record truth = flight.truthAt(profile.time[row]);
    EXPECT_NEAR(profile.alt.at(row), truth.alt, 12);
    EXPECT_NEAR(profile.sats.at(row), truth.sats, 1);
    EXPECT_EQ(profile.w.at(row), control.getSeries("QCW")->interpolate(profile.time[row], 0));
    EXPECT_TRUE(profile.firstDataIsPrelaunch);
    EXPECT_EQ(profile.time.front(), -1);
    EXPECT_THAT(profile.dp, IsEmpty());
}

TEST_F(Table, OfRawSeriesNeedsNoQcAndDerivesTheWindComponents)
{
    Flight flight = shortDrop();
    flight.records[0].wdir = missingValue;
    load(printCsv(flight));

    const Profile profile = Profile::fromRaw(control);
    EXPECT_EQ(profile.nRows(), flight.records.size() + 1);
    checkMiddleRow(profile, flight);
    EXPECT_EQ(profile.u.at(1), missingValue);
    EXPECT_THAT(profile.alt, IsEmpty());
    EXPECT_EQ(Profile::at(profile.alt, 5), missingValue);
}

TEST_F(Table, KeepsTheDewPointsThatTheFileGave)
{
    // The dew points are printed in the column of the ascent rate.
    Flight flight = shortAscent();
    for (Record& record : flight.records)
        record.dz = dewPointOf(record.tdry, record.rh);
    process(replaceAll(format("Mw41").print(flight), ",AscRate,", ",Dewp,"));
    for (const Profile& profile : {Profile::fromQC(control), Profile::fromRaw(control)})
        EXPECT_NEAR(profile.dp.at(100), flight.records[99].dz, 0.051);
}

TEST_F(Table, AndTheLevelsTakeTheAltitudesAndPositionsThatTheOptionsSelect)
{
    // The fixes lie 0.15 degrees north of the track that the winds give from the launch position: not so far
    // that they would belie the launch position.
    Flight flight = shortDrop();
    for (Record& record : flight.records)
        record.lat += 0.15;
    config.set("SetHtsMissing", 1);
    for (const bool observed : {false, true}) {
        config.set("ReportObservedPos", observed);
        process(flight);
        const Profile profile = Profile::fromQC(control);
        const double lat = flight.plan.lat + (observed ? 0.15 : 0);
        EXPECT_NEAR(profile.lat.at(profile.nRows() / 2), lat, 0.03);
        const Level splash = control.levels()->subsetByType(LevelType::SplashLocation).at(0);
        EXPECT_NEAR(splash.getFieldData(LevelFieldId::Latitude).value(), lat, 0.03);
        EXPECT_THAT(profile.alt, Each(missingValue));
    }
}

TEST_F(OutputAttributes, RecordTheProgramTheSoundingAndQc)
{
    const ScopedEnv clock("VEYRA_OVERRIDE_PROCESSING_TIME", "0");
    config.set("QCDisclaimer", "Preliminary");
    process(shortDrop());

    const auto base = control.baseAttributes();
    EXPECT_THAT(base, IsSupersetOf(EditorControl::Attributes{
                          {"VeyraVersion", "Veyra test"},
                          {"ProcessingTime", "01 Jan 1970 00:00 UTC"},
                          {"SoundingDescription", control.description()},
                          {"QCDisclaimer", "Preliminary"},
                          {"SondeId", "241530117"},
                          {"Project", "TRADEWIND"},
                          {"Flight", "RF07"},
                          {"UserModifications", "User Modifications\n"},
                      }));
    EXPECT_THAT(base, Contains(Key("TdryEquilTime")));
    EXPECT_THAT(base, Not(Contains(Key("ConfigSetName"))));
    EXPECT_THAT(base, Not(Contains(Key("DoQC"))));
}

TEST_F(OutputAttributes, IncludeAllOptionsOrTheFlaggedOnes)
{
    config.set("PresOffset", 0.12345678);
    config.set("TropSmoothWL", 1e6);
    config.set("WindDisableSatsCheck", 1);
    config.set("WindDisableQCFilter", 0);
    process(shortDrop());

    const auto filtered = control.filteredAttributes();
    EXPECT_THAT(filtered, IsSupersetOf(EditorControl::Attributes{
                              {"ConfigSetName", "internal"},
                              {"DoQC", "1"},
                              {"PresOffset", "0.12346"},
                              {"SfcAltitude", "0"},
                              {"WindSats", "0"},
                              {"WindQCDev", "3"},
                          }));
    EXPECT_THAT(filtered, Not(Contains(Key("TropSmoothWL"))));

    // The option "Project" is empty, and must not blank what the file said.
    EXPECT_THAT(control.attributes(true, false),
                IsSupersetOf(EditorControl::Attributes{
                    {"TropSmoothWL", "1e+06"}, {"CallSign", "CALL"}, {"Project", "TRADEWIND"}}));
}

TEST_F(OutputAttributes, FollowAnOverrideOfTheSurfaceAltitude)
{
    load(printCsv(shortDrop()));
    EXPECT_EQ(config.value("SfcAltitude"), 0);

    config.add("SfcAltOverride", 120);
    control.qcProcess();
    EXPECT_THAT(control.filteredAttributes(), Contains(Pair("SfcAltitude", "120")));
    EXPECT_THAT(control.baseAttributes().at("UserModifications"), HasSubstr("override set to 120.0m"));
    EXPECT_FALSE(config.changed());
}

TEST_F(OutputAttributes, OfTheSystemAreNotReplacedByThoseOfAnMw41File)
{
    process(replaceAll(format("Mw41").print(shortAscent()), "Station name\tISL\n",
                       "Station name\tISL\nVeyra version\tforged\nDo QC\tforged\nConfig set name\tforged\n"));
    EXPECT_THAT(control.filteredAttributes(),
                IsSupersetOf(EditorControl::Attributes{{"StationName", "ISL"},
                                                       {"VeyraVersion", "Veyra test"},
                                                       {"DoQC", "2"},
                                                       {"ConfigSetName", "internal"}}));
}

} // namespace
} // namespace veyra::test
