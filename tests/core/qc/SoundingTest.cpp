#include "QcRun.h"
#include "core/util/DCapture.h"
#include "core/util/Strings.h"
#include "support/Environment.h"
#include "support/TempDir.h"

#include <filesystem>

namespace veyra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

const FlightPlan rough{.noise = 1, .cabinWarm = true, .checksumErrors = 0.01, .spikes = 0.01};

TEST(Sounding, SaysWhyItIsInvalid)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Dear diary,\nno sonde today.\n", "Unrecognized file type"},
        {"", "Unrecognized file type"},
        {replaceAll(printKortu(lowDrop()), "174230.25", "174229.30"), "Time values out of sequence"},
        // A file that one reader claims may be another's: the message says which format it was taken for.
        {replaceAll(printKortu(lowDrop()), "174230.25", "174229.30"), "(read as Kortu)"},
        {"Data Type: Thorv export of a Zorbe file\nnothing more\n",
         "- The file ends after 2 lines, within its header of 15. (read as Thorv)"},
        {"ZORBE sounding\n",
         "No launch line (LAU) found in file.\n- No sounding data found in file. (read as Zorbe)"},
    };
    Registry registry;
    VeyraConfigSet config(registry);
    Summary summary;
    for (const auto& [text, reason] : cases) {
        std::istringstream input(text);
        const Sounding sounding("input", &input, config, summary);
        EXPECT_FALSE(sounding.isValid());
        EXPECT_THAT(sounding.getSndfileErrorMsg(), HasSubstr(reason));
    }
    EXPECT_FALSE(Sounding("absent.nc", nullptr, config, summary).isValid());
}

/// The mean winds of a drop's message need so many winds a second; a product read back must give as many as
/// the dropsonde's own file did.
TEST(Sounding, TakesTheWindRateFromADropsondeFileOrFromTheSpacingOfItsWinds)
{
    const auto everyOtherWind = [] {
        Flight flight = lowDrop();
        for (std::size_t i = 1; i < flight.records.size(); i += 2)
            flight.records[i].wspd = flight.records[i].wdir = missingValue;
        return flight;
    };
    Flight windless = lowDrop();
    blank(windless, &Record::wspd);
    const std::pair<std::string, int> cases[] = {
        {printKortu(lowDrop({.rate = 1})), 1},
        {printKortu(lowDrop()), 4},
        {printCsv(lowDrop({.rate = 1})), 1},
        {printCsv(everyOtherWind()), 2},
        {printJov(lowDrop({.rate = 2})), 2},
        {printFrd(lowDrop()), 4},
        {printCsv(lowAscent()), 1},
        {printCsv(windless), 2},
    };
    for (const auto& [input, rate] : cases)
        EXPECT_EQ(QcRun(input).sounding.windRate(), rate) << input.substr(0, input.find('\n'));
}

TEST(Pipeline, AnnouncesItsStepsInOrder)
{
    std::vector<std::string> steps = tokenize(
        "initializing, applying TD dry bias correction, applying launch parameters, applying offsets,"
        "ambient equilibration, post splash check, RH thresholding, limit checks, satellite check,"
        "wind error check, buddy check, outlier check, filter check, pressure smoothing, pressure mono check,"
        "compute vertical velocity, updating time constants, dynamic tdry adjustment, RH limit checking,"
        "final smoothing, RH limit checking, pressure adjustment, compute vertical velocity,"
        "vertical velocity check, compute w (dropsondes only), dynamic winds adjustment, fast fall check,"
        "compute altitudes, compute position",
        ",");
    const QcRun down(lowDrop());
    EXPECT_EQ(down.statuses, steps);
    EXPECT_EQ(down.items("Description").front(), down.sounding.description());
    EXPECT_EQ(down.items("Description").back(), "Processed with config set: internal");

    std::erase(steps, "ambient equilibration");
    std::erase(steps, "pressure adjustment");
    const QcRun up(lowAscent());
    EXPECT_EQ(up.statuses, steps);
    for (const char* topic : {"QC for VV Pressure", "Fast Fall Test", "Surface Observation"})
        EXPECT_THAT(up.items(topic), IsEmpty());
    EXPECT_TRUE(up["QCW"].empty());
}

TEST(Pipeline, PassesTheRawDataThroughUpToTheEndOfTheDrop)
{
    QcRun run(lowDrop({.spikes = 0.01}), {{"DoQC", 2}});
    EXPECT_THAT(run.statuses, ElementsAre("initializing"));
    EXPECT_EQ(run["QCTdry"].samples(), run["RawTdry"].samples());
    EXPECT_EQ(run["QCDz"].samples(), run["RawDz"].samples());
    EXPECT_EQ(run["QCAltUp"].samples(), run["RawAlt"].samples());

    run.process({{"LastDataTimeOverride", 50}, {"DropsondeHitSfc", 0}});
    EXPECT_EQ(run.sounding.getAltSeries()->id().name(), "QCAltDn");
    for (const char* name : {"QCTime", "QCDz", "QCAltUp", "QCAltDn"})
        EXPECT_EQ(run[name].back().time(), 50) << name;
}

TEST(Pipeline, StopsAfterTheDryBiasInThatModeAndForAMessage)
{
    const QcRun biasOnly(replaceAll(printKortu(lowDrop()), "RSS421", "RSS921"), {{"DoQC", 3}});
    const QcRun message{std::string(tempDropMessage)};
    for (const QcRun* run : {&biasOnly, &message}) {
        EXPECT_THAT(run->statuses, ElementsAre("initializing", "applying TD dry bias correction"));
        EXPECT_THAT(run->items("Description"), Not(Contains(StartsWith("Processed with"))));
        EXPECT_EQ((*run)["QCTdry"].samples(), (*run)["RawTdry"].samples());
        EXPECT_FALSE(run->sounding.qcError());
    }
    EXPECT_NE(biasOnly.at("QCRH", 10).data(), biasOnly.at("RawRH", 10).data());
}

TEST(Pipeline, CorrectsTheDryBiasOfTheRS92FamilyOnce)
{
    const struct {
        const char* sensor;
        int year;
        const char* attribute;
        std::vector<std::string> items;
    } cases[] = {
        {"RSS421", 2024, nullptr, {}},
        {"RS904", 2008, "false", {}},
        {"RSS921",
         2024,
         "true",
         {"Correction was applied", "Points which were removed due to missing temperature or bad RH: 1"}},
        {"RSS904 TDDryBiasCorrApplied",
         2024,
         "true",
         {"Not applied", "Correction was present in the source data", "Number of 0.1% RH values removed: 1"}},
    };
    for (const auto& [sensor, year, attribute, items] : cases) {
        SCOPED_TRACE(sensor);
        Flight flight = lowDrop({.launchTime = {.year = year}});
        recordAt(flight, 20).rh = 0.1;
        const QcRun run(replaceAll(printKortu(flight), "RSS421", sensor), {{"DoQC", 3}});
        EXPECT_EQ(run.items("TD Dry Bias Correction"), items);
        EXPECT_EQ(run.has("QCRH", 20), items.empty());
        EXPECT_EQ(run.sounding.attributes(), attribute
                                                 ? Sounding::Attributes({{"TDDryBiasCorrApplied", attribute}})
                                                 : Sounding::Attributes());
    }
}

TEST(Pipeline, GivesTheSameResultWhateverRanBefore)
{
    const Options allChecks = {{"WindDisableSatsCheck", 0},    {"WindDisableErrorCheck", 0},
                               {"WindDisableQCFilter", 0},     {"WindDisableOutlierCheck", 0},
                               {"TdryDisableOutlierCheck", 0}, {"RHThreshold", 1}};
    Flight flight = drop(rough);
    recordAt(flight, 100).sats = 40;
    recordAt(flight, 101).windError = -3;
    const QcRun once(flight, allChecks);
    QcRun again(flight, allChecks);

    const auto expectSameAsOnce = [&] {
        EXPECT_EQ(again.summary.toTxt(), once.summary.toTxt());
        EXPECT_EQ(again.sounding.attributes(), once.sounding.attributes());
        EXPECT_EQ(again.sounding.qcErrorMsg(), once.sounding.qcErrorMsg());
        for (const std::string_view name :
             splitWords("RawTime RawPres RawTdry RawRH RawWspd RawWdir RawLat RawLon RawGpsAlt RawSats RawWe "
                        "QCTime QCPres QCTdry QCRH QCWspd QCWdir QCU QCV QCW QCDz QCLat QCLon QCGpsLat "
                        "QCGpsLon QCGpsAlt QCAltUp QCAltDn QCVVPres QCVVDz QCRawSats"))
            EXPECT_TRUE(again[name].samples() == once[name].samples()) << name;
    };
    again.process();
    expectSameAsOnce();

    const Options others = {{"LastDataTimeOverride", 300}, {"LaunchPresOverride", 170},
                            {"IgnoreLaunchLat", 1},        {"TdryBuddySlope", 0.01},
                            {"RHEquilTimeOverride", 99},   {"PresQCWL", 9999}};
    Options before;
    for (const auto& [name, value] : others)
        before.emplace_back(name, again.config.value(name));
    again.process(others);
    EXPECT_TRUE(again.sounding.qcError());
    again.process(before);
    expectSameAsOnce();
    EXPECT_EQ(again.sounding.QCversion(), 4);
}

TEST(Pipeline, CopesWithoutAnyOneQuantityAndWithHardlyAnyRecords)
{
    const struct {
        double Record::*lacking;
        const char* topic;
        const char* item;
    } cases[] = {
        {&Record::pres, " QC Height Integration", "No pressure data (fewer than 2 data points)"},
        {&Record::pres, "Fast Fall Test",
         R"(<font color="red">Not enough points for the fast fall check</font>)"},
        {&Record::pres, "QC for VV Pressure",
         "Unable to compute vertical velocity from vv pressure (final, usually due to spline fit failure)"},
        {&Record::tdry, " QC Height Integration", "No temperature data (fewer than 2 data points)"},
        {&Record::tdry, "Ambient Equilibration",
         "Warning: no ambient equilibration performed because there is no temperature data"},
        {&Record::tdry, "QC for Temperature",
         "Unable to dynamically adjust temperature (usually due to spline fit failure)"},
        {&Record::rh, "Ambient Equilibration",
         "RH: no ambient equilibration performed because there is no RH data"},
        {&Record::wspd, "Ambient Equilibration",
         "Winds: no ambient equilibration performed because there is no wind data"},
        {&Record::wspd, "QC for Winds",
         "Unable to dynamically adjust winds (usually due to spline fit failure)"},
        {&Record::sats, "QC for GPS Altitude", "Sats check not applied."},
    };
    for (const auto& [lacking, topic, item] : cases) {
        Flight flight = lowDrop();
        blank(flight, lacking);
        flight.launch.*lacking = missingValue;
        EXPECT_THAT(QcRun(printCsv(flight), {{"WindDisableSatsCheck", 0}}).items(topic), Contains(item));
    }

    Flight flight = lowAscent();
    flight.records.resize(4);
    EXPECT_EQ(QcRun(flight).sounding.qcErrorMsg(),
              "- Filter check failed for pressure\n"
              "- Filter check failed for Tdry\n"
              "- Filter check failed for RH\n"
              "- Filter check failed for GPS Latitude\n"
              "- Filter check failed for GPS Longitude\n"
              "- Filter check failed for GPS Altitude\n"
              "- Final smoothing failed for pressure\n"
              "- Unable to compute vertical velocity from pressure (temperature sensor time constant)\n"
              "- Unable to dynamically adjust temperature\n"
              "- Final smoothing failed for tdry\n"
              "- Final smoothing failed for RH\n"
              "- Final smoothing failed for winds\n"
              "- Unable to compute vertical velocity from pressure (final)\n"
              "- Unable to dynamically adjust winds\n");
}

TEST(Pipeline, HandsTheBurstHeightToTheDerivedDescent)
{
    const TempDir folder;
    const std::string input = printNilp(lowAscent({.descentAfterBurst = true}));
    QcRun run(input, {{"descendingNILP", 1}}, folder.file("flight"));
    EXPECT_EQ(run.sounding.derivedSndFile(), folder.file("flightd"));
    const QcRun descent(folder.read("flightd"), {}, "flightd");
    EXPECT_NEAR(descent.sounding.getSndMetaData().launchAlt.value(), run["QCAltUp"].back().data(), 0.01);

    std::filesystem::remove_all(folder.path());
    run.process();
    EXPECT_THAT(run.sounding.qcErrorMsg(), HasSubstr("- Descending D-file could not be written.\n"));
}

TEST(Pipeline, TracesItsWorkWhileCaptureIsOn)
{
    const TempDir folder;
    const auto processAndExit = [&] {
        const ScopedWorkingDir inFolder(folder.path());
        DCapture::enable(true);
        const QcRun run(lowDrop({.spikes = 0.01}));
        std::exit(run.items("Diagnostic Capture") == folder.names() ? 0 : 1);
    };
    // The capture file belongs to its process for good, and is complete when that ends.
    ASSERT_EXIT(processAndExit(), testing::ExitedWithCode(0), "");

    const std::string trace = folder.read(folder.names().at(0));
    for (const char* line :
         {"\n--- Processing input ", "\nBuddy check for QCTdry, limit 0.5\n   Removing ",
          "\nvertical velocity 1 time:6.00 P:", "\n000001  10.00  ", "\nfast fall check\n"})
        EXPECT_TRUE(contains(trace, line)) << line;
}

TEST(LaunchValues, AreIgnoredOverriddenAndRestored)
{
    QcRun run(lowDrop());
    const Value asRead = run["QCPres"].front();
    EXPECT_EQ(asRead.time(), -1);
    EXPECT_EQ(asRead.attributes(), Value::Flight);

    run.process({{"IgnoreLaunchPres", 1}, {"LaunchPresOverride", 848.5}, {"IgnoreLaunchTdry", 1}});
    EXPECT_EQ(run["QCPres"].front(), Value(848.5, -1, Value::Flight));
    EXPECT_EQ(run["QCVVPres"].front(), run["QCPres"].front());
    EXPECT_FALSE(run.has("QCTdry", -1));
    EXPECT_THAT(
        run.items("User Modifications"),
        ElementsAre("Launch Pres ignored", "Launch Pres overridden to 848.500000", "Launch Tdry ignored"));
    EXPECT_EQ(run.sounding.getOrigSndMetaData().launchPres.value(), asRead.data());

    run.config.remove("LaunchPresOverride");
    run.process({{"IgnoreLaunchPres", 0}});
    EXPECT_EQ(run["QCPres"].front(), asRead);

    const QcRun up(lowAscent(), {{"LaunchWspdOverride", 10}, {"LaunchWdirOverride", 270}});
    EXPECT_EQ(up["QCU"].front().attributes(), Value::Surface);
    EXPECT_NEAR(up["QCU"].front().data(), 10, 1e-4);
    EXPECT_NEAR(up["QCV"].front().data(), 0, 1e-4);
}

TEST(LaunchValues, OfAWindOrAPositionGoTogether)
{
    const std::vector<const char*> wind = {"QCWspd", "QCWdir", "QCU", "QCV"};
    const std::vector<const char*> position = {"QCGpsLat", "QCGpsLon", "QCLat", "QCLon"};
    for (const auto& [option, names] : {std::pair{"IgnoreLaunchWspd", wind},
                                        {"IgnoreLaunchWdir", wind},
                                        {"IgnoreLaunchLat", position},
                                        {"IgnoreLaunchLon", position}}) {
        const QcRun run(lowDrop(), {{option, 1}});
        for (const char* name : names)
            EXPECT_FALSE(run.has(name, -1)) << option << ", " << name;
        EXPECT_EQ(run[names[0]].timeArray(), run[names[1]].timeArray()) << option;
        EXPECT_EQ(run[names[2]].timeArray(), run[names[3]].timeArray()) << option;
        EXPECT_EQ(run["QCLat"].empty(), names == position) << option;
    }
}

TEST(LaunchValues, GivenByTheUserStartATrack)
{
    Flight flight = lowDrop();
    flight.launch.lat = flight.launch.lon = missingValue;
    // Where a record has a position, the first one's is the launch's.
    for (Record& record : flight.records)
        record.lat = record.lon = missingValue;
    QcRun run(printCsv(flight));
    EXPECT_TRUE(run["QCLat"].empty());

    run.process({{"LaunchLatOverride", 16.25}, {"LaunchLonOverride", -58.5}});
    EXPECT_EQ(run["QCLat"].timeArray(), run["QCU"].timeArray());
    EXPECT_NEAR(run["QCLon"].back().data(), flight.truth.back().lon, 2e-4);
}

TEST(Overrides, WithoutAValueCountAsAbsent)
{
    const Options blanks = {{"LaunchAltOverride", missingValue},
                            {"SfcAltOverride", missingValue},
                            {"SfcPresOverride", missingValue},
                            {"LastDataTimeOverride", 0},
                            {"LastDataTimeOverride", -5}};
    for (const Flight& flight : {lowDrop({.floatingSeconds = 5}), lowAscent()}) {
        const QcRun plain(flight);
        for (const auto& option : blanks) {
            const QcRun run(flight, {option});
            EXPECT_EQ(run.summary.toTxt(), plain.summary.toTxt()) << option.first;
            EXPECT_EQ(run["QCAltUp"].samples(), plain["QCAltUp"].samples()) << option.first;
        }
    }
}

TEST(Overrides, EndTheDropWithinATenthOfASecond)
{
    const QcRun run(lowDrop(), {{"LastDataTimeOverride", 60.216}});
    EXPECT_DOUBLE_EQ(run.sounding.QClastDataTime(), 60.25);
    EXPECT_THAT(run.items("User Modifications"), ElementsAre("End of drop time overridden to: 60.216000"));
    // Cut a kilometre up, the drop has no surface.
    EXPECT_DOUBLE_EQ(run["QCPres"].back().time(), 60.25);
    EXPECT_THAT(run.sounding.qcErrorMsg(), HasSubstr("no surface was assumed"));
}

TEST(Overrides, OfTextsHoldUntilTheyAreEmptied)
{
    QcRun run(lowDrop());
    const auto textsWithOptions = [&](std::string_view text) {
        for (const char* option : {"PlatformType", "PlatformId", "Project", "Flight", "Agency", "CallSign"})
            run.config.set(option, text);
        run.process();
        const SndMetaData& m = run.sounding.getSndMetaData();
        return joined({m.platformType, m.platformId, m.project, m.flight, m.agency, m.callSign}, "/");
    };
    EXPECT_EQ(textsWithOptions("x"), "x/x/x/x/x/x");
    EXPECT_EQ(textsWithOptions(""), "Jet/N77VY/TRADEWIND/RF07//");
}

TEST(Marks, KeepASpikeAndIgnoreAGoodSample)
{
    Flight flight = lowDrop();
    recordAt(flight, 40).tdry += 5;
    QcRun run(flight);
    EXPECT_FALSE(run.has("QCTdry", 40));
    EXPECT_TRUE(run.at("RawTdry", 40).testAttribute(Value::BuddyCheck));

    EXPECT_TRUE(run.sounding.setDataAtt("RawTdry", 40, Value::Keep, true));
    EXPECT_TRUE(run.sounding.setDataAtt("RawTdry", 12.5, Value::Ignore, true));
    EXPECT_TRUE(run.sounding.setDataAtt("RawWdir", 13, Value::Ignore, true));
    EXPECT_FALSE(run.sounding.setDataAtt("RawTdry", 2, Value::Keep, true)) << "still warm from the cabin";
    run.process();
    EXPECT_TRUE(run.has("QCTdry", 40));
    EXPECT_EQ(run.at("RawTdry", 40).attributes(), Value::Keep);
    EXPECT_FALSE(run.has("QCTdry", 12.5));
    EXPECT_FALSE(run.has("QCU", 13));
    EXPECT_THAT(run.items("User Modifications"),
                ElementsAre("Series RawTdry has attribute Keep set for times: 40.00",
                            "Series RawTdry has attribute Ignore set for times: 12.50",
                            "Series RawWdir has attribute Ignore set for times: 13.00"));

    run.sounding.setDataAtt("RawTdry", 40, Value::Keep, false);
    run.process();
    EXPECT_FALSE(run.has("QCTdry", 40));
}

TEST(Marks, GoToTheHumidityChannelInUse)
{
    // One sensor reads other than the data system's choice, so the two were not being heated in turn.
    std::string input = printKortu(lowDrop());
    const std::size_t sensor1 = input.find("   9 ", input.find("174240.00")) + 5;
    input.replace(sensor1, 6, " 11.00");

    QcRun run(input, {{"RHchoice", 1}, {"DoQC", 3}});
    EXPECT_EQ(run.sounding.RHselection(), 1);
    EXPECT_EQ(run.at("QCRH", 30).data(), 11);

    run.sounding.setDataAtt("RawRH", 30, Value::Ignore, true);
    run.process();
    EXPECT_THAT(run.flaggedTimes("RawRH1", Value::Ignore), ElementsAre(30));
    EXPECT_FALSE(run.has("QCRH", 30));

    run.sounding.selectRH(2);
    run.process();
    EXPECT_EQ(run.at("QCRH", 30), run.at("RawRH2", 30));

    EXPECT_EQ(QcRun(lowDrop(), {{"RHchoice", 1}}).sounding.RHselection(), 0);
}

} // namespace
} // namespace veyra::test
