#include "Reading.h"
#include "core/util/Strings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <netcdf>

#include <cmath>
#include <functional>

namespace veyra {
namespace {

using netCDF::NcFile;
using netCDF::NcGroup;
using netCDF::NcVar;
using test::flaggedTimes;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

NcVar profileVar(const NcFile& file, const std::string& name)
{
    return file.getGroup("Profile").getVar(name);
}

void put(const NcVar& variable, const std::vector<double>& values)
{
    variable.putVar({0}, {values.size()}, values.data());
}

void hideGroup(const NcFile& file, const std::string& name)
{
    netCDF::ncCheck(nc_rename_grp(file.getGroup(name).getId(), ("Old" + name).c_str()), __FILE__, __LINE__);
}

/// A new group in place of the printed one, with records at these seconds after launch.
NcGroup replaceGroup(const NcFile& file, const std::string& name, std::vector<double> times)
{
    hideGroup(file, name);
    const NcGroup group = file.addGroup(name);
    const NcVar variable =
        group.addVar("SampleTime", netCDF::ncDouble, group.addDim("SampleTime", times.size()));
    variable.putAtt("units", "milliseconds since 2024-09-12 17:42:09.5 UTC");
    for (double& time : times)
        time = time * 1000 + 500;
    put(variable, times);
    return group;
}

void addVar(const NcGroup& group, const std::string& name, const std::vector<double>& values)
{
    put(group.addVar(name, netCDF::ncDouble, group.getDim("SampleTime")), values);
}

class VykFileTest : public test::Reading {
protected:
    using Edit = std::function<void(const NcFile&)>;

    /// Five records, at 0, 1, 2, 3 and 4 s.
    VykFileTest()
    {
        flight.prelaunch.clear();
        flight.records.resize(5);
    }

    std::unique_ptr<SoundingFile> readEdited(const Edit& edit = [](const NcFile&) {})
    {
        const std::string path = folder.write("drop.nc", printVyk(flight));
        edit(NcFile(path, NcFile::write));
        return read("", path);
    }

    test::TempDir folder;
    test::Flight flight = test::drop({.startHeight = 3000, .rate = 1});
};

TEST_F(VykFileTest, ReadsTheMetadataAndTheLaunchObservation)
{
    const auto file = readEdited([](const NcFile& nc) {
        const char* text = "as a string";
        nc.putAtt("OperatorComments", 1, &text);
        nc.putAtt("DropLaunchDetect", "2024-09-12 17:42:10.5");
    });
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(file->getErrorMsg(), "");
    EXPECT_EQ(file->description(), "drop.nc 241530117 TRADEWIND,RF07 Jet,N77VY");
    EXPECT_EQ(file->comments(), "as a string");
    EXPECT_THAT(file->getSummaryInfo(),
                testing::IsSupersetOf({"Sonde model: RD41", "Thermo sensor: RSS421",
                                       "Data type: VYK SOUNDING DATA, Channel 2", "Operator: Kim"}));
    EXPECT_EQ(file->WMOsondeType(), "193");
    EXPECT_EQ(file->kortuWindRate(), 4);
    EXPECT_EQ(file->numRhChan(), 1);
    EXPECT_EQ(file->launchTime(), 1726162930.5);
    EXPECT_EQ(file->unixLaunchObsTime(), 1726162930);
    EXPECT_THAT(file->sTime().dataArray(), ElementsAre(0.5, 1.5, 2.5, 3.5));

    const test::Record& aircraft = flight.launch;
    EXPECT_THAT(test::launchValues(*file),
                ElementsAre(aircraft.pres, aircraft.tdry, testing::DoubleNear(aircraft.rh, 1), aircraft.wspd,
                            aircraft.wdir, aircraft.lon, aircraft.lat, aircraft.alt, aircraft.gpsAlt));
}

/// The sample times count in the unit that their units name, from a time in any form of the conventions,
/// its zone taken off: each of these gives the printed file's times.
TEST_F(VykFileTest, CountsSampleTimesInTheUnitsTheyName)
{
    const auto twin = readEdited();
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    const std::pair<double, std::string> forms[] = {
        {1000, "milliseconds since 2024-09-12 17:42:10"},
        {1, "seconds since 2024-09-12 17:42:10"},
        {1, "s since 2024-09-12T17:42:10Z"},
        {1, "Seconds since 2024-09-12T19:42:10+02:00"},
        {1.0 / 60, "minutes since 2024-09-12 17:42:10 UTC"},
        {1.0 / 3600, "hours since 2024-09-12T17:42:10.0"},
    };
    for (const auto& [perSecond, units] : forms) {
        SCOPED_TRACE(units);
        const auto file = readEdited([&](const NcFile& nc) {
            const NcVar times = profileVar(nc, "SampleTime");
            std::vector<double> seconds(flight.records.size());
            for (std::size_t i = 0; i < seconds.size(); ++i)
                seconds[i] = flight.records[i].time * perSecond;
            put(times, seconds);
            times.putAtt("units", units);
        });
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_THAT(file->sTime().dataArray(),
                    testing::Pointwise(testing::DoubleNear(1e-6), twin->sTime().dataArray()));
        EXPECT_EQ(file->sPres().dataArray(), twin->sPres().dataArray());
    }
    for (const std::string units : {"fortnights since 2024-09-12 17:42:10", "seconds since 12.09.24",
                                    "seconds after 2024-09-12 17:42:10", "seconds since 2024-09-12 17:4"}) {
        const auto file =
            readEdited([&](const NcFile& nc) { profileVar(nc, "SampleTime").putAtt("units", units); });
        EXPECT_FALSE(file->isValid()) << units;
        EXPECT_EQ(file->getErrorMsg(),
                  "- The units \"" + units +
                      "\" of the SampleTime variable of the Profile group are no unit of "
                      "time since a date and time.\n");
    }
}

TEST_F(VykFileTest, LeavesGapsForMissingAndNonFiniteValues)
{
    flight.records[1].pres = missingValue;
    flight.records[2].pres = NAN;
    flight.records[3].pres = INFINITY;
    flight.records[1].tdry = flight.launch.tdry = NAN;
    const auto file = readEdited([](const NcFile& nc) {
        profileVar(nc, "Temperature").putAtt("Missing_Value", netCDF::ncDouble, double{NAN});
        const double several[] = {9, 9, 9, 9};
        profileVar(nc, "GpsSats").putAtt("Missing_Value", netCDF::ncDouble, 4, several);
    });
    EXPECT_THAT(file->sPres().timeArray(), ElementsAre(0, 4));
    EXPECT_THAT(file->sTdry().timeArray(), ElementsAre(0, 2, 3, 4));
    EXPECT_THAT(file->sSats().dataArray(), ElementsAre(9, 9, 9, 9, 9));
    EXPECT_EQ(file->launchTdry(), missingValue);
    EXPECT_EQ(file->launchRH(), missingValue);
}

TEST_F(VykFileTest, LeavesGapsForWhatWasNeverWritten)
{
    const auto file = readEdited([](const NcFile& nc) {
        const NcGroup profile = replaceGroup(nc, "Profile", {0, 1, 2});
        const netCDF::NcDim time = profile.getDim("SampleTime");
        addVar(profile, "Pressure", {700, 701});
        put(profile.addVar("Temperature", netCDF::ncFloat, time), {5});
        put(profile.addVar("SondeId", netCDF::ncInt, time), {241530117});
        const NcVar humidity = profile.addVar("Humidity", netCDF::ncShort, time);
        humidity.setFill(true, short{99});
        put(humidity, {40});
    });
    EXPECT_THAT(file->sPres().dataArray(), ElementsAre(700, 701));
    EXPECT_THAT(file->sTdry().dataArray(), ElementsAre(5));
    EXPECT_THAT(file->sRh0().dataArray(), ElementsAre(40));
    EXPECT_EQ(file->getWrongIdNum(), 0);
}

TEST_F(VykFileTest, FlagsChecksumErrorsAndRecordsOfAnotherSonde)
{
    flight.records[1].pres = missingValue;
    const auto plant = [](const NcFile& nc) {
        put(profileVar(nc, "MetCRC"), {0, 0, 1, 1, 1});
        put(profileVar(nc, "WindsCRC"), {1, 1, 0, 1, 1});
        put(profileVar(nc, "LlaCRC"), {1, 1, 1, 0, 1});
        put(profileVar(nc, "SondeId"), {241530117, -9999, 241530117, 241530117, 5});
    };
    const auto file = readEdited(plant);
    EXPECT_THAT(flaggedTimes(file->sPres(), Value::PTU), ElementsAre(0));
    EXPECT_THAT(flaggedTimes(file->sRh0(), Value::PTU), ElementsAre(0, 1));
    for (const Series* series :
         {&file->sWdir(), &file->sWspd(), &file->sDz(), &file->sGpsalt(), &file->sWe()})
        EXPECT_THAT(flaggedTimes(*series, Value::GPS), ElementsAre(2));
    for (const Series* series : {&file->sLat(), &file->sLon()})
        EXPECT_THAT(flaggedTimes(*series, Value::GPS), ElementsAre(3));
    for (const Series* series : {&file->sTime(), &file->sPres(), &file->sAlt(), &file->sSats()})
        EXPECT_THAT(flaggedTimes(*series, Value::BadSondeId), ElementsAre(4));

    const auto counts = [&] {
        return std::array{file->getPtuErrNum(), file->getGpsErrNum(), file->getLlaErrNum(),
                          file->getWrongIdNum()};
    };
    EXPECT_THAT(counts(), ElementsAre(2, 1, 1, 1));
    file->adjustErrStats(0.5);
    EXPECT_THAT(counts(), ElementsAre(1, 0, 0, 0));

    flight.plan.sondeId = "T-1000";
    EXPECT_EQ(readEdited(plant)->getWrongIdNum(), 0);
}

TEST_F(VykFileTest, KeepsTheLongestRunOfIncreasingTimes)
{
    struct Case {
        std::vector<double> times;
        std::vector<std::size_t> kept;
        /// How the remark names the records left out, by their index in the file, and why.
        std::string_view leftOut;
    };
    const Case cases[] = {
        {{10, 20, 20, 15, 17},
         {0, 3, 4},
         "Records 1 and 2 %s were left out: their times are out of sequence"},
        {{10, 11, 9999, 12, 13}, {0, 1, 3, 4}, "Record 2 %s was left out: its time is out of sequence"},
        {{10, 11, 11, 12, 13},
         {0, 1, 3, 4},
         "Record 2 %s was left out: its time repeats that of an earlier record"},
        {{10, 30, 20, 40, 35},
         {0, 1, 3},
         "Records 2 and 4 %s were left out: their times are out of sequence"},
        {{NAN, 11, 12, INFINITY, 1e30}, {1, 2}, "Records 0, 3 and 4 %s were left out: they have no time"},
    };
    for (const auto& [times, kept, leftOut] : cases) {
        std::vector<double> pressures;
        for (std::size_t i = 0; i < times.size(); ++i) {
            flight.records[i].time = times[i];
            flight.records[i].ptuError = std::ranges::count(kept, i) == 0;
            if (!flight.records[i].ptuError)
                pressures.push_back(flight.records[i].pres);
        }
        const auto file = readEdited();
        EXPECT_TRUE(file->isValid());
        EXPECT_THAT(file->sPres().dataArray(), ElementsAreArray(pressures));
        EXPECT_THAT(flaggedTimes(file->sPres(), Value::PTU), IsEmpty());
        EXPECT_EQ(file->getPtuErrNum(), 0);
        EXPECT_EQ(file->getErrorMsg(),
                  "- " + replaceAll(leftOut, "%s", "of the Profile group, counting from 0,") + ".\n");
    }
}

TEST_F(VykFileTest, TakesTheAircraftRecordNearestBeforeLaunch)
{
    const std::pair<std::vector<double>, double> cases[] = {
        {{-4, -2, 1}, 702},        {{-1, 0, 1}, 702},           {{-9, -5, -3}, 703}, {{3, 4, 5}, 701},
        {{4, 5, 6}, missingValue}, {{-6, -5, 1}, missingValue}, {{NAN, 1, 2}, 702},
    };
    for (const auto& row : cases) {
        const auto file = readEdited([&](const NcFile& nc) {
            const NcGroup aircraft = replaceGroup(nc, "ACData", row.first);
            addVar(aircraft, "StaticPressure", {701, 702, 703});
            addVar(aircraft, "GpsMeanSeaLevel", {NAN, NAN, NAN});
            // Near the sonde's first GPS altitude, 3001 m.
            addVar(aircraft, "Wgs84Altitude", {2901, 2902, 2903});
        });
        // The aircraft's data hold no position here, so it is the sonde's first.
        EXPECT_THAT(file->getErrorMsg(),
                    testing::StartsWith("- The file gives no launch position: it is taken "
                                        "from the first record that has one"));
        EXPECT_EQ(file->launchPres(), row.second) << testing::PrintToString(row.first);
        EXPECT_EQ(file->launchGpsAlt(), isMissing(row.second) ? missingValue : row.second + 2200);
    }
}

TEST_F(VykFileTest, KeepsALaunchValueThatIsNoNumberUnlessTheFileSaysItIsMissing)
{
    const auto file = readEdited([&](const NcFile& nc) {
        const NcGroup aircraft = replaceGroup(nc, "ACData", {-1, 1});
        addVar(aircraft, "StaticPressure", {INFINITY, 701});
        addVar(aircraft, "GpsMeanSeaLevel", {NAN, 702});
        addVar(aircraft, "Wgs84Altitude", {2903, 2904});
        addVar(aircraft, "GeopotentialAltitude", {-INFINITY, 705});
        const NcVar temperature =
            aircraft.addVar("AmbientTemperature", netCDF::ncDouble, aircraft.getDim("SampleTime"));
        temperature.putAtt("_FillValue", netCDF::ncDouble, double{NAN});
        put(temperature, {NAN, 5});
    });
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->launchAsRead(Quantity::Pres), INFINITY);
    EXPECT_EQ(file->launchAsRead(Quantity::Alt), -INFINITY);
    EXPECT_EQ(file->launchAsRead(Quantity::Tdry), missingValue);
    // Of the two GPS altitudes, a number comes before one that is none.
    EXPECT_EQ(file->launchGpsAlt(), 2903);
}

TEST_F(VykFileTest, DoesNotReadAVariableOfAnotherShapeOrType)
{
    const auto file = readEdited([](const NcFile& nc) {
        const NcGroup profile = replaceGroup(nc, "Profile", {0, 1});
        const netCDF::NcDim time = profile.getDim("SampleTime");
        const netCDF::NcDim longer = profile.addDim("Longer", 4000);
        profile.addVar("Pressure", netCDF::ncDouble, longer);
        profile.addVar("Temperature", netCDF::ncDouble, {time, longer});
        profile.addVar("Humidity", profile.addOpaqueType("Blob", 4000), time);
        addVar(profile, "WindDirection", {80, 81});
    });
    EXPECT_TRUE(file->isValid());
    EXPECT_THAT(file->sWdir().dataArray(), ElementsAre(80, 81));
    EXPECT_THAT(
        file->getErrorMsg(),
        testing::StartsWith("- Variable Pressure not found in file.\n- Variable Temperature not found in "
                            "file.\n- Variable Humidity not found in file.\n- Variable WindSpeed"));
}

TEST_F(VykFileTest, SaysWhatIsWrongWithAFile)
{
    const auto attribute = [](const std::string& name, const std::string& text) -> Edit {
        return [=](const NcFile& nc) { nc.putAtt(name, text); };
    };
    const struct {
        Edit edit;
        bool valid;
        std::string error;
    } cases[] = {
        {attribute("File-Type", "engineering file"), false, "- This is an VYK per-flight engineering file, "},
        {attribute("VeyraVersion", "1"), false, "- This is an Veyra output file, "},
        {attribute("FactoryProductCode", "QTV58"), false, "This is a minisonde, "},
        {attribute("DropLaunchDetect", "2024"), false,
         "- DropLaunchDetect \"2024\" is not a date and time: the file is read as one that states no launch "
         "time.\n- No launch (LAU) line was found in this file, "},
        {attribute("DropLaunchDetect", "0000-01-01 00:00:00"), false,
         "- Launch date or time is invalid: year 0 does not exist.\n"},
        {attribute("DropLaunchDetect", "2023-02-29 00:00:00"), false,
         "- Launch date or time is invalid: day 29 of 2023-02 does not exist.\n"},
        {attribute("DropLaunchDetect", "2024-09-13 00:00:00"), false, "- No sounding data found in file.\n"},
        {[](const NcFile& nc) { hideGroup(nc, "Profile"); }, false,
         "- No sonde data (Profile group) found in file.\n"},
        {[](const NcFile& nc) { replaceGroup(nc, "Profile", {}); }, false,
         "- No sounding data found in file.\n"},
        {[](const NcFile& nc) { profileVar(nc, "SampleTime").putAtt("units", "ms since 2024"); }, false,
         "- The units \"ms since 2024\" of the SampleTime variable of the Profile group are no unit of time "
         "since a date and time.\n"},
        {[](const NcFile& nc) { profileVar(nc, "SampleTime").putAtt("units", ""); }, false,
         "- No base time attribute for time variable.\n"},
        {[](const NcFile& nc) {
             hideGroup(nc, "Profile");
             nc.addGroup("Profile").addDim("SampleTime", 5);
         },
         false, "- No time data found in Profile group.\n"},
        {[](const NcFile& nc) {
             hideGroup(nc, "Profile");
             nc.addGroup("Profile").addDim("SampleTime", 4'000'000'000);
         },
         false,
         "- The Profile group has 4000000000 records, more than the 1250000 that a VYK file may hold.\n"},
        {[](const NcFile& nc) { profileVar(nc, "MetCRC").rename("Other"); }, true,
         "- Checksum MetCRC not found in file, so will not be applied.\n"},
        {[](const NcFile& nc) { hideGroup(nc, "ACData"); }, true,
         "- No aircraft data available in file for launch observation.\n"},
    };
    for (const auto& [edit, valid, error] : cases) {
        const auto file = readEdited(edit);
        EXPECT_EQ(file->isValid(), valid) << error;
        EXPECT_THAT(file->getErrorMsg(), testing::StartsWith(error));
    }
}

TEST_F(VykFileTest, ReportsAFileThatCannotBeOpened)
{
    const std::pair<std::string, std::string> cases[] = {
        {folder.write("text.nc", std::string(600, 'x')),
         "- File extension is .nc but data is not in netCDF format.\n"},
        {folder.file("absent.nc"), "- No such file or directory\n"},
        {folder.write("cut.nc", printVyk(flight).substr(0, 3000)), "- NetCDF: HDF error\n"},
    };
    for (const auto& [path, error] : cases) {
        const auto file = read("", path);
        EXPECT_FALSE(file->isValid());
        EXPECT_EQ(file->getErrorMsg(), error);
    }
}

} // namespace
} // namespace veyra
