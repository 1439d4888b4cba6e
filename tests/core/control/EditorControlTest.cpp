#include "ControlFixture.h"
#include "core/levels/Levels.h"
#include "core/met/Thermo.h"
#include "core/model/Series.h"
#include "core/util/Numbers.h"
#include "core/wmo/WMO.h"

#include <map>

namespace veyra::test {
namespace {

using enum LevelFieldId;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

using Controller = ControlFixture;

struct StatusLog : StatusAgent {
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    std::vector<std::string> statuses;
};

TEST_F(Controller, TakesADropThroughEveryStep)
{
    StatusLog log;
    control.setStatusAgent(&log);
    process(drop());

    EXPECT_THAT(log.statuses,
                ElementsAre("Loading Data...", "Loaded format Kortu", "Ready", "QC processing...", "Ready",
                            "calculating levels...", "Ready", "Creating WMO message...", "Ready"));
    const std::string elapsed = " \\(in (less than 1|[ 0-9]+)\\.0s\\)";
    EXPECT_THAT(control.summaryItems("Processing Steps"),
                ElementsAre(MatchesRegex("QC processing completed" + elapsed),
                            MatchesRegex("Levels created" + elapsed),
                            MatchesRegex("WMO message coded" + elapsed)));
    EXPECT_FALSE(control.qcError()) << control.qcErrorMsg();
    EXPECT_THAT(control.summaryTxt(), Not(HasSubstr("QC Processing Errors")));
    EXPECT_EQ(control.origWMOgroupCount(), control.wmo()->groupCount());

    // At 200 hPa the humidity sensor has not yet settled.
    const auto standard = control.levels()->subsetByType(LevelType::Standard, 250, 1200, false);
    EXPECT_EQ(standard.size(), 8U);
    for (const Level& level : standard) {
        const Air air = airAtPressure(level.getFieldData(Pres).value());
        SCOPED_TRACE(air.pres);
        EXPECT_NEAR(level.getFieldData(Alt).value(), air.height, 12);
        EXPECT_NEAR(level.getFieldData(Tdry).value(), air.tdry, 0.5);
        EXPECT_NEAR(level.getFieldData(RH).value(), air.rh, 2);
        EXPECT_NEAR(level.getFieldData(Wspd).value(), air.wspd, 1);
    }
}

TEST_F(Controller, FindsTheTropopauseAndTheJetOfAnAscent)
{
    process(ascent({.noise = 1}));
    const auto altitude = [&](LevelType type) {
        return control.levels()->subsetByType(type).at(0).getFieldData(Alt);
    };
    EXPECT_NEAR(altitude(LevelType::Tropopause).value(), tropopauseHeight, 250);
    EXPECT_NEAR(altitude(LevelType::MaximumWind).value(), jetHeight, 500);
}

TEST_F(Controller, GivesTheSameResultEveryRun)
{
    process(drop({.noise = 1, .cabinWarm = true, .checksumErrors = 0.01, .spikes = 0.01}));
    const std::string message = control.wmo()->text();
    const auto statistics = control.summaryItems("QC Data Recovery Statistics");

    process();
    EXPECT_EQ(control.wmo()->text(), message);
    EXPECT_EQ(control.summaryItems("QC Data Recovery Statistics"), statistics);
    EXPECT_EQ(control.levelsVersion(), 2);
    EXPECT_EQ(control.WMOversion(), 2);
}

TEST_F(Controller, DiscardsWhatWasMadeFromWhatItReplaces)
{
    process(shortDrop());
    control.doLevels();
    EXPECT_FALSE(control.wmo());

    control.doWMO();
    control.qcProcess();
    EXPECT_FALSE(control.levels() || control.wmo());

    process();
    load(printCsv(shortAscent()));
    EXPECT_FALSE(control.levels() || control.wmo() || control.QCready());
    EXPECT_THAT(control.summaryItems("Processing Steps"), Contains(StartsWith("Data loaded (in ")));
}

TEST_F(Controller, DoesNothingWithoutAValidSounding)
{
    process();
    EXPECT_FALSE(control.isValid());

    load("neither a sounding\nnor a message\nat all\n");
    process();
    EXPECT_EQ(control.getSndfileErrorMsg(), "Unrecognized file type");
    EXPECT_FALSE(control.QCready() || control.levels() || control.wmo() || control.getSeries("RawPres"));
    EXPECT_EQ(control.summaryTxt(), "");
}

TEST_F(Controller, StopsAtTheStepThatIsSwitchedOff)
{
    const struct {
        const char* option;
        bool qc;
        bool levels;
    } cases[] = {{"DoQC", false, false}, {"DoLevels", true, false}, {"DoWMO", true, true}};
    for (const auto [option, qc, levels] : cases) {
        SCOPED_TRACE(option);
        config.set(option, 0);
        process(shortDrop());
        config.set(option, 1);
        EXPECT_EQ(control.QCready(), qc);
        EXPECT_EQ(control.summaryItems("Processing Steps").empty(), !qc);
        EXPECT_EQ(control.levels() != nullptr, levels);
        EXPECT_FALSE(control.wmo());
    }
}

TEST_F(Controller, CodesAMessageInEveryModeThatGivesSeries)
{
    for (const QcMode mode : {QcMode::Normal, QcMode::Pass, QcMode::TdDryBias}) {
        config.set("DoQC", static_cast<int>(mode));
        process(shortDrop());
        ASSERT_TRUE(control.wmo());
        EXPECT_THAT(control.wmo()->text(), MatchesRegex(".*XXAA.* 85... [0-9]{5} [0-9]{5}.*"));
    }
}

TEST_F(Controller, ListsTheProblemsOfTheLastRunOnly)
{
    process(drop({.fastFall = true}));
    ASSERT_TRUE(control.qcError());
    std::string listed;
    for (const std::string& item : control.summaryItems("QC Processing Errors"))
        listed += item + '\n';
    EXPECT_EQ(listed, control.qcErrorMsg());

    process(drop());
    EXPECT_FALSE(control.qcError());
    EXPECT_THAT(control.summaryItems("QC Processing Errors"), IsEmpty());
}

TEST_F(Controller, CountsWhatWasReportedAndRetained)
{
    // With the launch observation these are 1000 records, of which 50 lack a temperature and all a wind.
    Flight flight = drop({.recordCount = 999});
    for (std::size_t i = 0; i < flight.records.size(); ++i) {
        flight.records[i].wspd = flight.launch.wspd = missingValue;
        if (i % 20 == 10)
            flight.records[i].tdry = missingValue;
    }
    config.set("DoQC", static_cast<int>(QcMode::Pass));
    load(printCsv(flight));
    for (int i = 1; i <= 50; ++i)
        control.setDataAtt("RawTdry", control.getSeries("RawTdry")->time(i), Value::Ignore, true);
    control.qcProcess();

    EXPECT_THAT(
        control.summaryItems("QC Data Recovery Statistics"),
        ElementsAre(
            "1000 raw data records", "0 ( 0.0%) raw data records had PTU checksum errors",
            "0 ( 0.0%) raw data records had GPS checksum errors",
            "pres :\tinput file reported  1000 (100.0%) values, \tQC retained  1000 (100.0%), \toverall rate: 100.0%",
            "tdry :\tinput file reported   950 ( 95.0%) values, \tQC retained   900 ( 94.7%), \toverall rate:  90.0%",
            StartsWith("RH   :"),
            "winds:\tinput file reported     0 (  0.0%) values, \tQC retained     0 (  0.0%), \toverall rate:   0.0%"));
}

TEST_F(Controller, CountsChecksumErrorsOfDropsondesOnly)
{
    Flight flight = shortDrop();
    for (const int i : {200, 210, 220})
        flight.records[i].ptuError = flight.records[i].gpsError = true;
    process(format("Kortu").print(flight));
    EXPECT_THAT(
        control.summaryItems("QC Data Recovery Statistics"),
        AllOf(Contains(MatchesRegex("3 \\( 0\\..%\\) raw data records had both PTU and GPS checksum errors")),
              Not(Contains(HasSubstr("different sonde")))));

    process(shortAscent());
    EXPECT_THAT(control.summaryItems("QC Data Recovery Statistics"), Not(Contains(HasSubstr("checksum"))));
}

TEST_F(Controller, GivesTheLaunchPositionOnlyWhenItIsUsable)
{
    process(shortDrop());
    EXPECT_EQ(control.getLaunchPosString(), "N16.2500 W58.5000");

    const struct {
        double lat;
        double lon;
        const char* text;
    } cases[] = {{-33.5, 151.25, "S33.5000 E151.2500"},
                 {90, -180, "N90.0000 W180.0000"},
                 {10, 200, ""},
                 {missingValue, 10, ""}};
    config.set("IgnoreLaunchLat", 1);
    for (const auto [lat, lon, text] : cases) {
        config.add("LaunchLatOverride", lat);
        config.add("LaunchLonOverride", lon);
        control.qcProcess();
        EXPECT_EQ(control.getLaunchPosString(), text);
    }
    EXPECT_EQ(control.getSndMetaData(false).launchLon.value(), -58.5);
}

TEST_F(Controller, TellsTheLevelsTheSurfaceAltitudeAsFarAsItIsKnown)
{
    const struct {
        double sfcAltOverride;
        bool unknown;
        std::optional<double> basePres;
    } cases[] = {{missingValue, false, 850}, {missingValue, true, {}}, {0, true, 850}, {1200, false, 800}};
    load(printCsv(shortDrop()));
    for (const auto& [sfcAltOverride, unknown, basePres] : cases) {
        config.add("SfcAltOverride", sfcAltOverride);
        config.set("SfcAltUnknown", unknown);
        process();
        const auto base = control.levels()->subsetByType(LevelType::StationBasePressure);
        EXPECT_EQ(base.empty() ? std::nullopt : base[0].getFieldData(Pres), basePres) << sfcAltOverride;
    }
}

TEST_F(Controller, TakesTheLevelsOfATempMessageAsTheyAre)
{
    StatusLog log;
    control.setStatusAgent(&log);
    process("UZNT13 KNHC 121800\n"
            "XXAA 12181 99163 70585 04268 99012 26057 09010 00106 25256 09512 88150 703// 27020 77200 27040\n"
            "31313 09608 81742\n"
            "61616 AF301 0101A TEST OB 01\n"
            "62626 MBL WND 09511 DLM WND 10008 011180 WL150 09010 080 =\n"
            "XXBB 12188 99163 70585 04268 00012 26057 11850 170// 21212 00012 09010 11700 10020 =\n");
    EXPECT_EQ(control.levelsVersion(), 1);
    EXPECT_EQ(log.statuses.back(), "Ready");
    EXPECT_FALSE(control.wmo());

    std::vector<std::string> lines;
    for (const Level& level : control.levels()->levels) {
        std::string line = level.LTname();
        for (const LevelFieldId id : {Time, Pres, Tdry, RH, Wspd, Wdir, Alt, PresTop, PresBot})
            if (const auto value = level.getFieldData(id))
                line += ", " + Level::LFname(id) + ' ' + formatFixed(*value, 0);
        lines.push_back(line);
    }
    EXPECT_THAT(
        lines,
        testing::ElementsAreArray({
            "Tropopause, time 0, pres 150, tdry -70, wspd 20, wdir 270",
            "Maximum Wind, time 1, pres 200, wspd 40, wdir 270",
            "GDL Wind Speed, time 2, pres 700, wspd 20, wdir 100",
            "GDL Wind Direction, time 2, pres 700, wspd 20, wdir 100",
            "GDL Temperature, time 3, pres 850, tdry 17",
            "GDL RH, time 3, pres 850, tdry 17",
            "Standard, time 4, pres 1000, tdry 25, rh 69, wspd 12, wdir 95, alt 106",
            "62626 Deep Layer Mean Wind, time 5, pres 1011, wspd 8, wdir 100, pres top 180, pres bot 1011",
            "Surface Thermodynamic, time 6, pres 1012, tdry 26, rh 65, wspd 10, wdir 90",
            "Surface Winds, time 6, pres 1012, tdry 26, rh 65, wspd 10, wdir 90",
            "GDL Temperature, time 6, pres 1012, tdry 26, rh 65",
            "GDL RH, time 6, pres 1012, tdry 26, rh 65",
            "GDL Wind Speed, time 6, pres 1012, wspd 10, wdir 90",
            "GDL Wind Direction, time 6, pres 1012, wspd 10, wdir 90",
            "62626 150m Layer Mean Wind, time 7, pres 1200, wspd 10, wdir 90, alt 80",
            "62626 Mean BL Wind, time 7, pres 1200, wspd 11, wdir 95",
        }));
}

TEST_F(Controller, KeepsTheDewPointsOfATempMessageDownToTheColdestAir)
{
    // Each level's temperature less its coded depression, as every product gives it back.
    process("USUS01 KXXX 070000\n"
            "TTAA 57001 72202 99015 27256 09010 00120 26858 09512 92/// ///// ///// 85550 09627 21010\n"
            "70/// ///// ///// 50581 15986 27020 40/// ///// ///// 30/// ///// ///// 25/// ///// /////\n"
            "20149 52379 27040 15/// ///// ///// 10/// ///// ///// 88999 77999 =\n");
    const std::map<double, double> coded = {
        {1015, 21.2}, {1000, 18.8}, {850, 6.9}, {500, -51.9}, {200, -81.3}};
    std::map<double, double> read;
    for (const Level& level : control.levels()->levels)
        if (const auto rh = level.getFieldData(RH))
            read[*level.getFieldData(Pres)] = dewPt(*level.getFieldData(Tdry), *rh);
    ASSERT_EQ(read.size(), coded.size());
    for (const auto& [pres, dewPoint] : coded)
        EXPECT_NEAR(read[pres], dewPoint, 0.005) << pres;
}

} // namespace
} // namespace veyra::test
