#include "Reading.h"
#include "core/config/DefaultConfig.h"
#include "core/config/RegistryXML.h"
#include "core/readers/LaunchDetection.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

namespace veyra {
namespace {

using test::flaggedTimes;
using testing::ElementsAre;
using testing::IsSupersetOf;

constexpr double launch = 1580733005; // 2020-02-03 12:30:05

const std::string formatLine = "KORTU-T02 FMT VERSION 1.6 of the D-file\n";
const std::string launchLine = "KORTU-T02 LAU 1234567 200203 123005.00\n";
const std::string fullValues =
    "412.31 -17.20 35.50 271.00 14.25 -15.10 -58.500000 16.250000 7210.00 9 35.50 35.50 "
    "8 0.31 7230.50";
const std::string windValues =
    "9999.00 99.00 999.00 271.00 14.25 -15.10 999.000000 99.000000 99999.00 9 999.00 "
    "999.00 8 0.31 7230.50";

std::string dataLine(const std::string& code, const std::string& time, const std::string& values = fullValues)
{
    return "KORTU-D02 " + code + " 1234567 200203 " + time + " " + values + "\n";
}

std::string comment(const std::string& text)
{
    return "KORTU-T02 COM " + text + "\n";
}

const std::string beforeLaunch = formatLine + dataLine("P00", "123004.50");
const std::string firstRecord = dataLine("S00", "123005.00");
const std::string smallFile = beforeLaunch + launchLine + firstRecord;

using KortuFileTest = test::Reading;

/// Of a file without an aircraft line, whose first record is in that line.
std::string positionTaken(int line)
{
    return "- The file gives no launch position: it is taken from the first record that has one, 16.25000, "
           "-58.50000 at 0.00 s (line " +
           std::to_string(line) + ").\n";
}

TEST_F(KortuFileTest, ReadsEveryColumnAndCommentWithEitherTagAndLineEnd)
{
    const std::string text =
        beforeLaunch + launchLine +
        dataLine("A00", "123004.00", "410.0 -18.0 30.0 265.0 15.0 0.5 -58.6 16.3 7250.0 7 1 2 7 0.2 7270.0") +
        dataLine("S00", "123005.25",
                 "412.3 -17.2 35.5 271.0 14.2 -15.1 -58.5 16.2 7210.0 9 35.1 35.9 8 0.3 7230.5") +
        comment("Project Name/Mission ID:     TRADEWIND, RF07") + comment("Aircraft Type/ID:    Jet, N77VY") +
        comment("Drop Name:                   Eye 3") +
        comment("Data Type/Data Channel:  SOUNDING, Channel 2") +
        comment("Sonde ID/Type/Rev/Built/Sensors: 1234567, 1, A2, 2019/11/02, RSS421") +
        comment("Pre-launch Obs Data System/Time: Nose boom,  12:30:04.25") +
        comment("Operator Comments:  replaced") + comment("Operator Comments:  bumpy") +
        comment("Operator Name/Comments:  Kim , rain, then hail") + comment("Standard Comments:  good drop");

    for (const std::string& variant : {text, replaceAll(text, "KORTU", "VYK"), test::withCrLf(text)}) {
        const auto file = read(variant, "flights\\today/D20200203.2");
        ASSERT_TRUE(file->isValid());
        EXPECT_EQ(file->getErrorMsg(), "");
        EXPECT_EQ(file->soundingType(), SoundingType::Kortu);
        EXPECT_TRUE(file->descending());
        EXPECT_EQ(file->launchTime(), launch);
        EXPECT_EQ(test::launchDate(*file), (UtcTime{2020, 2, 3, 12, 30, 5}));

        std::vector<double> values;
        for (const Series* series :
             {&file->sTime(), &file->sPres(), &file->sTdry(), &file->sRh0(), &file->sWdir(), &file->sWspd(),
              &file->sDz(), &file->sLon(), &file->sLat(), &file->sAlt(), &file->sSats(), &file->sRh1(),
              &file->sRh2(), &file->sWe(), &file->sGpsalt()}) {
            ASSERT_THAT(series->timeArray(), ElementsAre(0.25));
            values.push_back(series->data(0));
        }
        EXPECT_THAT(values, ElementsAre(0.25, 412.3, -17.2, 35.5, 271, 14.2, -15.1, -58.5, 16.2, 7210, 9,
                                        35.1, 35.9, 0.3, 7230.5));
        EXPECT_THAT(test::launchValues(*file), ElementsAre(410, -18, 30, 15, 265, -58.6, 16.3, 7250, 7270));
        EXPECT_EQ(file->numRhChan(), 3);
        EXPECT_FALSE(file->rhHeatingOn());

        EXPECT_EQ(file->description(), "D20200203.2 1234567 Eye 3 TRADEWIND, RF07 Jet, N77VY");
        EXPECT_THAT(
            (std::array{file->project(), file->flight(), file->platformType(), file->platformId(),
                        file->dropName(), file->sysOperator(), file->comments(), file->launchObsSource()}),
            ElementsAre("TRADEWIND", "RF07", "Jet", "N77VY", "Eye 3", "Kim",
                        "bumpy, rain, then hail, good drop", "Nose boom"));
        EXPECT_EQ(file->unixLaunchObsTime(), launch - 1);
        EXPECT_EQ(file->WMOradCorrection() + file->WMOsondeType() + file->WMOtrackingType() +
                      file->WMOequipType(),
                  "096088");
        EXPECT_THAT(file->getSummaryInfo(), ElementsAre("Data type: SOUNDING, Channel 2",
                                                        "Sonde model: RSS421", "Thermo sensor: RSS421",
                                                        "Launch time specified by the LAU line will be used.",
                                                        "LAU launch line time:  2020-02-03 12:30:05.00"));
    }
}

TEST_F(KortuFileTest, NeverInventsAValue)
{
    for (const char* values :
         {"9999.0 99.0 999 999 999 999 999 99 99999 99 999 999 0 99 99999", "x inf nan -inf 1e999 - . , 4\xe9"
                                                                            "2 4\xff"
                                                                            "2 4\xc3\xa9"
                                                                            "2 x 0 x x"}) {
        const auto file = read(beforeLaunch + launchLine + dataLine("A00", "123005.00", values) +
                               dataLine("S00", "123005.00", values));
        ASSERT_EQ(file->dataPoints(), 1) << values;
        for (std::size_t i = 1; i < quantityCount; ++i)
            EXPECT_THAT(file->series(static_cast<Quantity>(i)).dataArray(), testing::Each(missingValue))
                << values;
        EXPECT_EQ(file->launchTdry(), missingValue) << values;
        EXPECT_EQ(file->launchLat(), missingValue) << values;
    }
    // Of a line with fewer words there is no telling which of its values are missing.
    for (const char* values : {"9999.0 99.0 999 999 999 99.0", ""}) {
        const auto file = read(beforeLaunch + launchLine + dataLine("A00", "123005.00", values) +
                               dataLine("S00", "123005.00", values) + dataLine("S00", "123005.50"));
        ASSERT_EQ(file->dataPoints(), 1) << values;
        EXPECT_EQ(file->sTime().data(0), 0.5);
        EXPECT_EQ(file->launchTdry(), missingValue) << values;
        EXPECT_THAT(file->getErrorMsg(),
                    testing::HasSubstr(stringFormat("- Lines 4 and 5 have %d fields where a data line of the "
                                                    "format has 20, and were skipped\n",
                                                    values[0] == 0 ? 5 : 11)));
    }
}

TEST_F(KortuFileTest, TheLastFormatLineHoldsForTheWholeFile)
{
    const std::string old = comment("FORMAT VERSION NUMBER: 1.5");
    EXPECT_EQ(read(old + smallFile)->sGpsalt().data(0), 7230.5);

    const auto file =
        read(smallFile + dataLine("A00", "123004.00") + dataLine("S10", "123005.25", windValues) + old);
    EXPECT_EQ(file->sGpsalt().data(0), missingValue);
    EXPECT_EQ(file->sWe().data(0), missingValue);
    EXPECT_EQ(file->launchGpsAlt(), missingValue);
    EXPECT_EQ(file->launchLat(), 16.25);
    EXPECT_EQ(file->getPtuErrNum(), 1) << "the old format has no winds-only records";
}

TEST_F(KortuFileTest, FlagsAndCountsTelemetryErrorsFromLaunchOn)
{
    const auto file = read(beforeLaunch + dataLine("S11", "123004.75") + launchLine +
                           dataLine("S10", "123005.00") + dataLine("S10", "123005.25", windValues) +
                           dataLine("S01", "123005.50") + dataLine("S11", "123005.75", windValues) +
                           dataLine("S11", "123006.00") + dataLine("P11", "123006.25"));
    for (const Series* series : {&file->sPres(), &file->sTdry(), &file->sRh0(), &file->sRh1(), &file->sRh2()})
        EXPECT_THAT(flaggedTimes(*series, Value::PTU), ElementsAre(0, 1));
    for (const Series* series :
         {&file->sWdir(), &file->sWspd(), &file->sLat(), &file->sLon(), &file->sGpsalt()})
        EXPECT_THAT(flaggedTimes(*series, Value::GPS), ElementsAre(0.5, 0.75, 1));
    EXPECT_EQ(file->kortuWindRate(), 4);
    EXPECT_TRUE(file->rhHeatingOn());

    const auto counts = [&] {
        return std::array{file->getPtuErrNum(), file->getGpsErrNum(), file->getPGErrNum()};
    };
    EXPECT_THAT(counts(), ElementsAre(2, 3, 1));
    file->adjustErrStats(0.75);
    EXPECT_THAT(counts(), ElementsAre(1, 2, 0));
}

/// A line written twice, as a receiver echoes one, is left out and named, wherever the echo stands; the file
/// is the twin's otherwise.
TEST_F(KortuFileTest, LeavesOutALineWrittenTwice)
{
    const std::string text = test::printKortu(test::drop({.startHeight = 300, .cabinWarm = true}));
    const std::vector<std::string_view> lines = splitFields(text, "\n");
    const auto firstOf = [&](std::string_view code) {
        return static_cast<std::size_t>(
            std::ranges::find_if(lines, [&](std::string_view line) { return line.substr(10, 3) == code; }) -
            lines.begin());
    };
    const std::size_t firstPrelaunch = firstOf("P00");
    const std::size_t firstS = firstOf("S00");
    const std::size_t lastS = lines.size() - 7; // before the comments and the end
    const struct {
        const char* what;
        std::size_t line;  ///< index of the line written twice
        std::size_t after; ///< index of the line that the echo follows
    } cases[] = {
        {"a line before launch", firstPrelaunch, firstPrelaunch},
        {"the first record", firstS, firstS},
        {"a record in the middle", (firstS + lastS) / 2, (firstS + lastS) / 2},
        {"the last record", lastS, lastS},
        {"a line before launch echoed among the records", firstPrelaunch + 1, firstS + 5},
    };
    const auto twin = read(text);
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(lines[c.line].substr(0, 5), "KORTU");
        std::string echoed;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            echoed.append(lines[i]).append(i + 1 < lines.size() ? "\n" : "");
            if (i == c.after)
                echoed.append(lines[c.line]).append("\n");
        }
        const auto file = read(echoed);
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg() + "- Line " + std::to_string(c.after + 2) +
                                           " was left out: its time repeats that of an earlier record.\n");
        for (std::size_t quantity = 0; quantity < quantityCount; ++quantity)
            EXPECT_TRUE(std::ranges::equal(file->series(static_cast<Quantity>(quantity)),
                                           twin->series(static_cast<Quantity>(quantity))))
                << quantity;
    }
}

TEST_F(KortuFileTest, DropsALineWithABadDateOrTime)
{
    for (const std::string stamp :
         {"2002O3 123006.00", "20203 123006.00", "2002031 123006.00", "201303 123006.00", "200200 123006.00",
          "200203 253006.00", "200203 126006.00", "200203 123061.00", "200203 1230.06", "200203 1230061",
          "200203 123006.0x", "200203"}) {
        const auto file = read(smallFile + "\n \t\nKORTU-D02 S00 1234567890 " + stamp + "\n");
        EXPECT_TRUE(file->isValid()) << stamp;
        // Blank lines count, so that the number is that of the line in the file.
        EXPECT_EQ(file->getErrorMsg(), "- Error in the date or time value in line 7\n" + positionTaken(4))
            << stamp;
        EXPECT_EQ(file->dataPoints(), 1) << stamp;
    }
}

TEST_F(KortuFileTest, SaysWhatIsWrongWithAFile)
{
    const struct {
        std::string text;
        bool valid;
        std::string error;
    } cases[] = {
        // A line written twice is left out; one back in time refuses the file.
        {smallFile + firstRecord + dataLine("S00", "123004.90"), false,
         "- Line 5 was left out: its time repeats that of an earlier record.\n"
         "- Time values out of sequence in line 6\n"},
        {beforeLaunch + launchLine + dataLine("S00", "123005.00", replaceAll(fullValues, "412.31", "412.3l")),
         true,
         "- Line 4 holds a value that is not a number, which was taken as missing\n" + positionTaken(4)},
        {smallFile + dataLine("A00", "123004.00", replaceAll(fullValues, "-17.20", "1e400")), true,
         "- The launch temperature is not a number, and is taken as missing.\n"},
        {beforeLaunch + "KORTU-T02 LAU 1234567 201303 123005.00\n" + firstRecord, false,
         "- Launch date or time is invalid: month 13 does not exist.\n"},
        {beforeLaunch + "KORTU-T02 LAU 1234567 240231 123005.00\n" + firstRecord, false,
         "- Launch date or time is invalid: day 31 of 2024-02 does not exist.\n"},
        {beforeLaunch + "KORTU-T02 LAU 1234567 240229 127505.00\n" + firstRecord, false,
         "- Launch date or time is invalid: minute 75 does not exist.\n"},
        {beforeLaunch + launchLine, false, "- No sounding data found in file.\n"},
        {launchLine, false, "- No sounding data found in file.\n"},
        {beforeLaunch + firstRecord, false,
         "- No launch (LAU) line was found in this file, and a pressure diagnosed launch time cannot be "
         "determined. This sounding cannot be processed.\n"},
        {launchLine + firstRecord, true,
         "- This file does not include any sonde data prior to launch. This suggests the file has been manually "
         "edited and, if the time gap between launch and data is large enough, may invalidate sensor "
         "equilibration times.\n" +
             positionTaken(2)},
        {smallFile + comment("Sonde ID/ID$/Built/Ver/Sens: 7654321, x"), true,
         "- Sonde ID from LAU line (1234567) does not match sonde ID from COM Sonde ID line (7654321). This file "
         "may have been manually edited.\n" +
             positionTaken(4)},
    };
    for (const auto& [text, valid, error] : cases) {
        const auto file = read(text);
        EXPECT_EQ(file->isValid(), valid) << text;
        EXPECT_EQ(file->getErrorMsg(), error);
    }
}

TEST_F(KortuFileTest, TakesTheLaunchTimeFromACommentOnlyForLackOfALaunchLine)
{
    const auto stated = [](const std::string& value) {
        return comment("Launch Time (y,m,d,h,m,s):  " + value);
    };
    const std::string good = stated("2020-02-03, 12:30:04.75");
    const std::pair<std::string, double> cases[] = {
        {good, launch - 0.25},
        {"KORTU-T02 LAU 1234567 000000 000000.00\n" + stated("2020/02/03, 12:30:04"), launch - 1},
        {good + launchLine, launch},
        {launchLine + good, launch},
        {stated("2020-02-03 12:30:01") + stated("2020-13-03, 12:30:02") + stated("2020-02-03, 00:00:00") +
             good,
         launch - 0.25},
        {"KORTU-T02 LAU 1234567 900101 000001\n", 631152001},
        {"KORTU-T02 LAU 1234567 890101 000001\n", 3755376001},
    };
    for (const auto& [lines, time] : cases)
        EXPECT_EQ(read(beforeLaunch + lines + firstRecord)->launchTime(), time) << lines;
}

TEST_F(KortuFileTest, PutsTheLaunchObservationOnTheNearestDay)
{
    constexpr double midnight = 1580688000; // 2020-02-03
    const std::tuple<std::string, std::string, double> cases[] = {
        {"000001", "23:59:58", midnight - 2},
        {"235959", "00:00:01.5", midnight + secondsPerDay + 1},
        {"120000", "2020-02-03T11:59:00", midnight + 43140},
        {"120000", "03/02/20 11:59:00", midnight + 43140},
        {"120000", "99:99:99", missingValue},
        {"120000", "11:59", missingValue},
        {"120000", "hh:mm:ss", missingValue},
    };
    for (const auto& [launched, observed, expected] : cases) {
        const auto file = read("KORTU-T02 LAU 1234567 200203 " + launched + "\n" +
                               comment("Pre-launch Obs Data System/Time: Boom, " + observed));
        EXPECT_EQ(file->unixLaunchObsTime(), expected) << observed;
    }
}

TEST_F(KortuFileTest, ReadsTheOffsetOfTheWinds)
{
    const std::string offset = "KORTU-T02 TOF 0.75 s between PTU and winds\n";
    const std::pair<std::string, double> cases[] = {
        {offset, 0.75},
        {comment("Met/Wind Offset (s): Met leads Wind by 0.50 s \r"), 0.5},
        {offset + comment("Met/Wind Offset (s): Met lags Wind by 0.25 s"), -0.25},
        {offset + comment("Met/Wind Offset (s): Met equals Wind to 0.25 s"), 0.75},
    };
    for (const auto& [lines, seconds] : cases)
        EXPECT_EQ(read(smallFile + lines)->ptuWindTimeDiff(), seconds) << lines;
}

TEST_F(KortuFileTest, ReadsTheSondeFromEachKindOfComment)
{
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Sonde Type/ID/Ver/Sensor ID: RD93, 5", "RD93", ""},
        {"Sonde ID/ID$/Built/Ver/Sens: 1234567, a, b, c, RD94", "RD94", ""},
        {"Sonde ID/ID$/Built/Ver/Sens: 1234567, a, b, c", "", ""},
        {"Sonde Freq/Batt/Shutoff/Sensor: 401.5, 8.1, no, RSS904", "", "RSS904"},
        {"Sonde Freq/Batt/Firmware/Shutoff: 401.5, 8.1, 2.10, no", "", ""},
    };
    for (const auto& [line, model, sensor] : cases) {
        const auto file = read(smallFile + comment(line));
        EXPECT_EQ(file->sondeModel(), model) << line;
        EXPECT_EQ(file->thermoSensor(), sensor) << line;
    }
    EXPECT_THAT(read(smallFile + comment("Operator Name:   Kim Lee"))->getSummaryInfo(),
                testing::Contains("Operator: Kim Lee"));
}

TEST_F(KortuFileTest, AsksForTheDryBiasCorrectionOfRs92SondesFrom2009On)
{
    const auto launchedAt = [&](const std::string& stamp, const std::string& remark) {
        return read("KORTU-T02 LAU 1234567 " + stamp + "\n" + firstRecord +
                    comment("Standard Comments: " + remark));
    };
    EXPECT_TRUE(launchedAt("090101 000000.0", "RSS904")->needsTDDryBiasCorr());
    EXPECT_FALSE(launchedAt("081231 235959.0", "RSS904")->needsTDDryBiasCorr());
    EXPECT_FALSE(launchedAt("090101 000000.0", "RSS421")->needsTDDryBiasCorr());

    const auto corrected = launchedAt("090101 000000.0", "RSS921 TDDryBiasCorrApplied");
    EXPECT_FALSE(corrected->needsTDDryBiasCorr());
    EXPECT_TRUE(corrected->TDDryBiasCorrPresent());
}

TEST_F(KortuFileTest, RefusesASondeThatTheConfigurationSetIsNotMadeFor)
{
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"research-dropsonde", "A", ""},
        {"research-dropsonde", "N",
         "This is a minisonde, but you are not using the mini-dropsonde config set. "},
        {"mini-dropsonde", "N", ""},
        {"mini-dropsonde", "A", "This is not a minisonde, but you are using the mini-dropsonde config set. "},
        {"mini-dropsonde", "B", ""},
    };
    const test::TempDir folder;
    const std::string path = folder.write("veyra.xml", defaultConfigXml());
    for (const auto& [set, code, error] : cases) {
        RegistryXML sets(path, set);
        VeyraConfigSet options(sets);
        std::istringstream input(
            smallFile + comment("Sonde ID/Type/Rev/Built/Sensors: 1234567, 1, " + code + ", 2019, RSS421"));
        const auto file = SoundingFileFactory::newSoundingFile(options, "sonde.1", input);
        EXPECT_EQ(file->isValid(), error.empty()) << set << code;
        EXPECT_THAT(file->getErrorMsg(), testing::StartsWith(error));
    }
}

// At four records a second, the pressures put the launch at 17:42:10.75.
TEST_F(KortuFileTest, OverrulesALaunchLineThatThePressuresContradict)
{
    const test::Flight flight = test::drop({.startHeight = 3000});
    const auto withLaunchLine = [&](const std::string& stamp) {
        return read(
            replaceAll(printKortu(flight), "LAU 241530117 240912 174210.00", "LAU 241530117 " + stamp));
    };
    const auto released = static_cast<double>(flight.launchUnixTime());
    const std::string remedy =
        "The pressure diagnosed launch time will be used instead of the launch time at the "
        "launch (LAU) line.";

    const std::tuple<std::string, double, std::string> cases[] = {
        {"240912 174213.75", 3.75, ""},
        {"240912 174207.75", -2.25, ""},
        {"240912 174213.76", 0.75,
         "- This file appears to have a late launch detect signal. " + remedy +
             "\nDiagnosed launch time:\n   2024-09-12 17:42:10.75\nLAU launch line time:\n   2024-09-12 17:42:13.76\n"},
        {"240912 174207.05", 0.75,
         "- This file appears to have an early launch detect signal. " + remedy +
             "\nDiagnosed launch time: 2024-09-12 17:42:10.75\nLAU launch line time: 2024-09-12 17:42:07.05\n"},
        {"000000 000000.00", 0.75,
         "- No launch (LAU) line was found in the file. A launch time diagnosed from pressure data will be used."
         "\nDiagnosed launch time:\n   2024-09-12 17:42:10.75\n"},
    };
    for (const auto& [stamp, delay, warning] : cases) {
        const auto file = withLaunchLine(stamp);
        EXPECT_TRUE(file->isValid()) << stamp;
        EXPECT_EQ(file->getErrorMsg(), warning);
        EXPECT_EQ(file->launchTime(), released + delay) << stamp;
        EXPECT_EQ(file->sPres().time(0), 0) << stamp;
        EXPECT_EQ(file->dataPoints(), static_cast<double>(flight.records.size()) - 4 * delay) << stamp;
    }
    EXPECT_THAT(
        withLaunchLine("240912 174300.00")->getSummaryInfo(),
        IsSupersetOf<std::string>(
            {"This file appears to have a <b><font color=\"red\">late launch detect signal</font></b>.",
             remedy, "Diagnosed launch time: 2024-09-12 17:42:10.75",
             "LAU launch line time:  2024-09-12 17:43:00.00"}));
}

TEST(LaunchDetection, NeedsACabinADropASettledRunAndAFall)
{
    constexpr double m = missingValue;
    const std::pair<std::vector<double>, std::optional<double>> cases[] = {
        {{800, 801, 800, 801, 800, 400, 401, 402, 403, 404, 405}, 8},
        {{800, 801, 800, 801, 800, 400, 401, 402, 403, 404}, std::nullopt},
        {{800, m, 801, 800, 801, 800, 600, m, 400, 401, 402, 403, 404, 405}, 11},
        {{800, 802, 800, 801, 800, 400, 401, 402, 403, 404, 405}, std::nullopt},
        {{800, 801, 800, 801, 800, 750, 751, 752, 753, 754, 755}, std::nullopt},
        {{800, 801, 800, 801, 800, 400, 410, 411, 412, 413, 414, 415}, 9},
        {{800, 801, 800, 801, 800, 400, 400, 400, 400, 400, 100, 101, 102, 103, 104, 105}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [values, expected] : cases) {
        Series pressures;
        for (const double value : values)
            pressures.appendValue(value, pressures.length());
        EXPECT_EQ(findPresLaunchTime(pressures), expected) << testing::PrintToString(values);
    }
}

TEST(LaunchDetection, RoundsTimesToHundredths)
{
    EXPECT_EQ(timeToString(1.05), "1970-01-01 00:00:01.05");
    EXPECT_EQ(timeToString(launch + 0.99), "2020-02-03 12:30:05.99");
    EXPECT_EQ(timeToString(59.996), "1970-01-01 00:01:00.00");
}

} // namespace
} // namespace veyra
