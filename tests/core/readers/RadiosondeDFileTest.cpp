#include "Reading.h"
#include "core/readers/NilpFile.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace veyra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr double none = missingValue;

constexpr std::string_view nilp = R"(NILP-T01 COM Data Type/Data Channel:      NILP SOUNDING DATA, Channel 1
NILP-T01 COM Project Name/Mission ID:     PLAINS, DDC
NILP-T01 COM Sonde ID/ID$/Type/Sensors:   123456789, A1, RS92-SGP
NILP-T01 COM Operator Name/Comments:      ops, windy, cold
NILP-T01 COM Standard Comments:           Good ascent, no icing
NILP-T01 COM Pre-launch Obs Data System/Time: Mast, 10:11:00
NILP-T01 LAU 123456789 190512 101112.38
NILP-D01 A00 123456789 190512 101100.00  835.20  12.50  45.00 210.00   3.50 999.00 -105.250000  40.500000  1612.00   0 999.00 999.00   0 99.00  1612.40
NILP-D01 P00 123456789 190512 101112.40  835.20  12.50  45.00 210.00   3.50   0.00 -105.250000  40.500000  1612.00   7  45.10  44.90   7  0.20  1612.40
NILP-D01 S00 123456789 190512 101113.59  834.10  12.10  46.00 211.00   3.60   5.20   99.000000  40.501000  1622.50   8  46.10  45.90   8  0.20  1623.50
NILP-D01 S01 123456789 190512 101114.30 9999.00  99.00 999.00 999.00 999.00 999.00  999.000000  99.000000 99999.00  99 999.00 999.00   0 99.00 99999.00
NILP-D01 S00 123456789 1905 101115.30    833.10  12.10  46.00
NILP-D01 S00 123456789 190512 10111
)";

constexpr std::string_view zorbe =
    R"(ZORBE-T01 COM Data Type/Data Channel:      ZORBE SOUNDING DATA, Channel 1
ZORBE-T01 COM Project Name/Flight ID:      PLAINS, DDC
ZORBE-T01 COM Operator Name/Comments:      ops, windy, cold
ZORBE-T01 COM Sonde ID/ID$/Built/Version:  123456789, A1, 1901, 2, RS80-15G
ZORBE-T01 COM Pre-launch Obs Data System/Time: Mast, 10:11:00
ZORBE-T01 TOF -0.75 s between PTU and winds
ZORBE-T01 LAU 123456789 190512 101112.38
ZORBE-D01 A00 123456789 190512 101100.00  835.20  12.50  45.00 210.00   3.50 999.00 -105.000000  40.000000  1600.00
ZORBE-T01 COM Pre-launch Obs (lon,lat,alt): -105.25 deg, 40.5 deg, 99999 m
ZORBE-D01 S00 123456789 190512 101113.59  834.10  12.10  46.00 211.00   3.60   5.20 -105.251000  40.501000  1622.50   8  46.10  45.90   8  0.20  1623.50
ZORBE-D01 S00 123456789 190512 101114.30 9999.00  99.00 999.00 999.00 999.00 999.00  999.000000  99.000000 99999.00  99 999.00 999.00
ZORBE-T01 COM Sonde Dynamic Errors  (mb):  -0.2
)";

constexpr std::string_view early = "- Sounding data (S) line occurs before launch (LAU) line in file.\n";
/// The record of the Nilp file whose date is cut short.
const std::string unreadable = "- Error in the date or time value in line 12\n";

using RadiosondeDFiles = Reading;

TEST_F(RadiosondeDFiles, Nilp)
{
    const auto file = read(nilp);
    ASSERT_TRUE(file->isValid());
    // Its first record lies at 99 degrees east.
    EXPECT_EQ(file->getErrorMsg(),
              unreadable +
                  "- The launch longitude -105.25° is taken as missing: the first record, 99° at "
                  "1.20 s, lies 13203 km away from it, farther than a flight goes by then (51 km).\n");
    EXPECT_EQ(file->soundingType(), SoundingType::Nilp);
    EXPECT_THAT((std::array{file->description(), file->platformType(), file->dataType(), file->project(),
                            file->siteId(), file->sondeModel(), file->sysOperator(), file->comments(),
                            file->launchObsTime(), file->WMOtrackingType()}),
                ElementsAre("in.txt 123456789 PLAINS, DDC", "Vosk NILP", "NILP SOUNDING DATA", "PLAINS",
                            "DDC", "RS92-SGP", "ops", "windy, Good ascent, no icing", "10:11:00", "08"));
    EXPECT_DOUBLE_EQ(file->launchTime(), 1557655872.3);
    EXPECT_THAT(launchValues(*file), numbers({835.2, 12.5, 45, 3.5, 210, none, 40.5, 1612, 1612.4}));
    EXPECT_EQ(file->launchAsRead(Quantity::Lon), -105.25);
    ASSERT_THAT(file->sTime().dataArray(), numbers({1.2, 2}));
    EXPECT_THAT(recordValues(*file, 0),
                numbers({834.1, 12.1, 46, 3.6, 211, 99, 40.501, 1622.5, 1623.5, 5.2}));
    EXPECT_THAT(recordValues(*file, 1), testing::Each(none));
    EXPECT_EQ(file->numRhChan(), 3);
    EXPECT_THAT(file->sRh2().dataArray(), numbers({45.9, none}));
}

TEST_F(RadiosondeDFiles, NilpTakesItsFirstRecordForALaunchLineThatHasNotCome)
{
    const std::string launchLine = "NILP-T01 LAU 123456789 190512 101112.38\n";
    const auto without = read(edited(nilp, launchLine, ""));
    EXPECT_TRUE(without->isValid());
    EXPECT_EQ(without->getErrorMsg(), std::string(early) + "- Error in the date or time value in line 11\n");
    EXPECT_EQ(without->sondeId(), "123456789");
    EXPECT_EQ(without->launchPres(), 834.1);
    EXPECT_THAT(without->sTime().dataArray(), numbers({0, 0.8}));

    EXPECT_THAT(read(edited(nilp, launchLine, "") + launchLine)->sTime().dataArray(), numbers({1.2, 2}));
}

TEST_F(RadiosondeDFiles, Zorbe)
{
    const auto file = read(zorbe);
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(file->soundingType(), SoundingType::Kortu);
    EXPECT_THAT((std::array{file->description(), file->platformType(), file->dataType(), file->siteId(),
                            file->flight(), file->sondeModel(), file->sysOperator(), file->comments(),
                            file->launchObsSource()}),
                ElementsAre("in.txt 123456789 PLAINS, DDC", "Vosk ZORBE", "ZORBE SOUNDING DATA, Channel 1",
                            "DDC", "DDC", "RS80-15G", "ops", "windy, cold", "Mast"));
    EXPECT_EQ(file->ptuWindTimeDiff(), -0.75);
    EXPECT_THAT(launchValues(*file), numbers({835.2, 12.5, 45, 3.5, 210, -105.25, 40.5, none, none}));
    ASSERT_THAT(file->sTime().dataArray(), numbers({1.2, 2}));
    EXPECT_THAT(recordValues(*file, 0),
                numbers({834.3, 12.1, 46, 3.6, 211, -105.251, 40.501, 1622.5, none, 5.2}));
    EXPECT_THAT(recordValues(*file, 1), testing::Each(none));

    const auto later =
        read(std::string(zorbe) + "ZORBE-T01 COM Operator Name:               Kim\n"
                                  "ZORBE-T01 COM Operator Comments:           calm\n"
                                  "ZORBE-T01 COM Launch Obs (lon,lat,alt): 999 deg, 99 deg, 1605 m\n");
    EXPECT_EQ(later->sysOperator() + '/' + later->comments(), "Kim/calm");
    // Without a launch position, the first record's is taken.
    EXPECT_THAT(launchValues(*later), numbers({835.2, 12.5, 45, 3.5, 210, -105.251, 40.501, 1605, none}));
}

TEST_F(RadiosondeDFiles, KeepALaunchValueThatIsNoNumberOutOfTheSeriesButAtHand)
{
    const auto nilpFile = read(edited(nilp, "40.500000  1612.00", "40.500000      inf"));
    const auto zorbeFile = read(edited(zorbe, "-105.25 deg, 40.5 deg", "nan deg, 40.5 deg"));
    EXPECT_EQ(nilpFile->launchAlt(), none);
    EXPECT_EQ(nilpFile->launchAsRead(Quantity::Alt), INFINITY);
    EXPECT_EQ(nilpFile->launchGpsAlt(), 1612.4);
    EXPECT_EQ(zorbeFile->launchLon(), none);
    EXPECT_TRUE(std::isnan(zorbeFile->launchAsRead(Quantity::Lon)));
    EXPECT_EQ(zorbeFile->launchLat(), 40.5);
}

TEST_F(RadiosondeDFiles, SayWhyTheyAreInvalid)
{
    const std::string noData = "- No sounding data found in file.\n";
    const std::string noLaunch = "- No launch line (LAU) found in file.\n";
    const std::string badLaunch = "- Launch date or time is invalid.\n";
    const auto nonexistent = [](std::string_view field) {
        return "- Launch date or time is invalid: " + std::string(field) + " does not exist.\n";
    };
    const std::pair<std::string, std::string> cases[] = {
        {std::string(nilp.substr(0, nilp.find("NILP-T01 LAU"))), noLaunch + noData},
        {std::string(nilp.substr(0, nilp.find("NILP-D01 S00"))), noData},
        {edited(nilp, "190512 101112.38", "191312 101112.38"), unreadable + nonexistent("month 13")},
        {edited(nilp, "190512 101112.38", "190229 101112.38"), unreadable + nonexistent("day 29 of 2019-02")},
        {edited(nilp, "190512 101112.38", "190512 101175.38"), unreadable + nonexistent("second 75")},
        {edited(nilp, "190512 101112.38", "190512 1011     "), unreadable + badLaunch},
        {std::string(zorbe.substr(0, zorbe.find("ZORBE-T01 LAU"))), noLaunch + noData},
        {edited(zorbe, "T01 LAU", "T01 VER"), std::string(early) + noData},
        {edited(zorbe, "190512 101112.38", "190512 241112.38"), nonexistent("hour 24")},
        {edited(zorbe, "190512 101112.38", "190431 101112.38"), nonexistent("day 31 of 2019-04")},
        {edited(zorbe, "190512 101112.38", "1905   101112.38"), badLaunch},
    };
    for (const auto& [text, error] : cases) {
        const auto file = read(text);
        EXPECT_FALSE(file->isValid()) << text;
        EXPECT_EQ(file->getErrorMsg(), error) << text;
    }
}

class NilpDescent : public Reading {
protected:
    NilpDescent() { config.set("descendingNILP", 1); }

    std::unique_ptr<SoundingFile> readAscent(std::string_view text) { return read(text, dir.file("up.1")); }
    std::unique_ptr<SoundingFile> readDescent() { return read(dir.read("up.1d"), dir.file("up.1d")); }

    static std::string withLines(std::string_view text, auto edit)
    {
        std::vector<std::string> lines = tokenize(text, "\n");
        edit(lines);
        return joined(lines, "\n");
    }

    TempDir dir;
    Flight flight = ascent({.burstHeight = 1000, .descentAfterBurst = true, .sondeId = "12A003456"});
    const std::ptrdiff_t burst =
        std::ranges::min_element(flight.records, {}, &Record::pres) - flight.records.begin();
    const Record top = flight.records[burst];
    const std::string notWritten = "- Descending D-file could not be written.\n";
};

TEST_F(NilpDescent, StartsAtBurstAndTakesTheAscentsLastAltitude)
{
    flight.records[20].pres = 0; // no burst, and no record of the ascent
    const auto up = readAscent(printNilp(flight));
    // The ascent holds its ascent; its file goes on with the descent.
    EXPECT_EQ(up->dataPoints(), burst);
    EXPECT_EQ(up->getErrorMsg(), "- Line 28 was left out: its pressure is not between 1 and 1200 hPa.\n");
    ASSERT_EQ(up->derivedSndFile(), dir.file("up.1d"));
    EXPECT_THAT(
        up->getSummaryInfo(),
        ElementsAre("Descending D-file \"" + dir.file("up.1d") + "\" created",
                    stringFormat("Lines %td to %zu were left out: they are the records of the descent "
                                 "after the burst at %.1f hPa, and an ascent's products hold its ascent",
                                 burst + 9, flight.records.size() + 7, top.pres)));
    const std::string first = dir.read("up.1d");
    EXPECT_EQ(std::ranges::count(first, '\r'), 5 + 1 + 1 + std::ssize(flight.records) - burst - 1);

    EXPECT_EQ(up->updateDescendingGeoAlt(1234.5), "");
    std::string expected = first + "\r\n";
    expected.replace(expected.find("NILP-D01 A00") + 106, 8, " 1234.50");
    EXPECT_EQ(dir.read("up.1d"), expected);

    const auto down = readDescent();
    ASSERT_TRUE(down->isValid());
    EXPECT_TRUE(down->descending());
    EXPECT_EQ(down->launchTime(), up->launchTime() + top.time);
    EXPECT_EQ(down->launchAlt(), 1234.5);
    EXPECT_NEAR(down->launchPres(), top.pres, 0.01);
    EXPECT_EQ(down->sTime().time(0), 0);
    EXPECT_NEAR(down->sAlt().data(0), top.alt, 0.01);
    EXPECT_THAT(dir.names(), ElementsAre("up.1d"));
}

TEST_F(NilpDescent, HasItsOwnLaunchWhereverTheAscentHadIt)
{
    const std::string text = printNilp(flight);
    const std::string variants[] = {
        withLines(text, [](auto& lines) { lines.erase(lines.begin(), lines.begin() + 4); }),
        withLines(text, [](auto& lines) { lines.insert(lines.begin(), 3, lines.front()); }),
        withLines(text, [](auto& lines) { std::rotate(lines.begin() + 5, lines.begin() + 7, lines.end()); }),
    };
    for (const std::string& variant : variants) {
        std::filesystem::remove(dir.file("up.1d")); // that of another ascent
        ASSERT_NE(readAscent(variant)->derivedSndFile(), "");
        const std::string derived = dir.read("up.1d");
        EXPECT_EQ(derived.find(" LAU "), derived.rfind(" LAU "));
        const auto down = readDescent();
        EXPECT_EQ(down->getErrorMsg(), "");
        EXPECT_EQ(down->launchTime(), static_cast<double>(flight.launchUnixTime()) + top.time);
        EXPECT_NEAR(down->launchPres(), top.pres, 0.01);
        EXPECT_EQ(down->dataPoints(), std::ssize(flight.records) - burst);
    }
}

TEST_F(NilpDescent, IsTakenForWhatItsPressuresDoWhateverItsName)
{
    std::ignore = readAscent(printNilp(flight));
    const std::string derived = dir.read("up.1d");
    config.set("descendingNILP", 0);
    const std::tuple<std::string_view, std::string, bool> cases[] = {
        // name           text                                               descends
        {"ascent_good", printNilp(ascent({.burstHeight = 1000})), false},
        {"edited", printNilp(ascent({.burstHeight = 1000})), false},
        {"processed", printNilp(flight), false},
        {"up.1d", derived, true},
        {"descent.txt", derived, true},
    };
    for (const auto& [name, text, descends] : cases) {
        SCOPED_TRACE(name);
        const auto file = read(text, dir.file(name));
        ASSERT_TRUE(file->isValid());
        EXPECT_EQ(file->descending(), descends);
    }

    // The ascent that went on after burst gives its descent whatever its name.
    config.set("descendingNILP", 1);
    EXPECT_EQ(read(printNilp(flight), dir.file("processed"))->derivedSndFile(), dir.file("processedd"));
    EXPECT_TRUE(read(dir.read("processedd"), dir.file("processedd"))->descending());
}

TEST_F(NilpDescent, BeginsOnItsOwnDayWhereTheAscentKeepsItsLaunchDateAfterMidnight)
{
    const Flight late = ascent({.burstHeight = 1000,
                                .descentAfterBurst = true,
                                .launchTime = {2024, 9, 12, 23, 58, 0},
                                .sondeId = "12A003456"});
    const std::string dated = printNilp(late);
    std::ignore = readAscent(dated);
    const std::string fromDated = dir.read("up.1d");
    std::filesystem::remove(dir.file("up.1d"));

    std::ignore = readAscent(replaceAll(dated, " 240913 ", " 240912 "));
    EXPECT_TRUE(dir.read("up.1d") == fromDated);
    const auto down = readDescent();
    EXPECT_EQ(down->getErrorMsg(), "");
    const double burstTime = std::ranges::min_element(late.records, {}, &Record::pres)->time;
    EXPECT_EQ(down->launchTime(), static_cast<double>(late.launchUnixTime()) + burstTime);
    EXPECT_EQ(launchDate(*down).day, 13);
}

TEST_F(NilpDescent, IsNotMadeWithoutWhatItNeeds)
{
    flight.records.resize(burst + 30);
    const std::string text = printNilp(flight);
    Flight noPressure = flight;
    for (Record& record : noPressure.records)
        record.pres = missingValue;

    const std::string cases[] = {
        withLines(text, [](auto& lines) { lines.pop_back(); }),
        withLines(text, [](auto& lines) { lines.erase(lines.begin() + 5); }),
        withLines(text, [this](auto& lines) { lines[7 + burst].resize(100); }),
        printNilp(noPressure),
    };
    for (const std::string& ascentText : cases) {
        const auto up = readAscent(ascentText);
        EXPECT_TRUE(up->isValid());
        EXPECT_EQ(up->derivedSndFile(), "");
        EXPECT_EQ(up->updateDescendingGeoAlt(1000), "");
    }
    config.set("descendingNILP", 0);
    readAscent(text);
    EXPECT_THAT(dir.names(), IsEmpty());

    config.set("descendingNILP", 1);
    EXPECT_NE(readAscent(text)->derivedSndFile(), "");
}

TEST_F(NilpDescent, SaysWhenItCannotBeWritten)
{
    const auto before = readAscent(printNilp(flight));
    std::filesystem::remove(dir.file("up.1d"));
    std::filesystem::create_directory(dir.file("up.1d"));
    EXPECT_EQ(before->updateDescendingGeoAlt(1000), notWritten);

    EXPECT_TRUE(before->isValid());
    EXPECT_EQ(before->derivedSndFile(), "");
    EXPECT_THAT(before->getSummaryInfo(), Not(Contains(HasSubstr("Descending D-file"))));
}

TEST_F(NilpDescent, ReplacesOnlyItsOwnEarlierDescent)
{
    const std::string text = printNilp(flight);
    const Flight other = ascent({.burstHeight = 1000, .descentAfterBurst = true, .sondeId = "12A009999"});
    Flight shorter = flight;
    shorter.records.resize(flight.records.size() - 10);

    const auto firstWrite = [this](const std::string& ascentText) {
        std::filesystem::remove(dir.file("up.1d"));
        std::ignore = readAscent(ascentText);
        return dir.read("up.1d");
    };
    const auto afterQc = [this](const std::string& ascentText) {
        std::filesystem::remove(dir.file("up.1d"));
        std::ignore = readAscent(ascentText)->updateDescendingGeoAlt(1234.5);
        return dir.read("up.1d");
    };
    const std::string own = afterQc(text);
    const std::string fresh = firstWrite(text);
    const std::string otherSonde = firstWrite(printNilp(other));
    const std::string whileRecording = afterQc(printNilp(shorter));
    const std::string withLf = replaceAll(own, "\r\n", "\n");
    // A record that someone retouched.
    const std::string retouched = edited(own, "NILP-D01 S00", "NILP-D01 S01");
    std::filesystem::remove(dir.file("up.1d"));

    const std::tuple<std::string_view, std::string, bool> cases[] = {
        // what lies beside the ascent                       replaced
        {"after quality control", own, true},
        {"as first written", fresh, true},
        {"with other line ends", withLf, true},
        {"from fewer records", whileRecording, true},
        {"text", "my notes, not a sounding\n", false},
        {"empty", "", false},
        {"of another sonde", otherSonde, false},
        {"retouched", retouched, false},
        {"header only", own.substr(0, own.find("NILP-D01 A00")), false},
    };
    for (const auto& [name, existing, replaced] : cases) {
        SCOPED_TRACE(name);
        dir.write("up.1d", existing);
        const auto up = readAscent(text);
        EXPECT_TRUE(up->isValid());
        if (replaced) {
            EXPECT_EQ(up->getErrorMsg(), "");
            EXPECT_EQ(up->derivedSndFile(), dir.file("up.1d"));
            EXPECT_TRUE(dir.read("up.1d") == fresh);
        } else {
            EXPECT_EQ(up->getErrorMsg(), NilpFile::occupiedError(dir.file("up.1")));
            EXPECT_EQ(up->derivedSndFile(), "");
            EXPECT_THAT(up->getSummaryInfo(), Not(Contains(HasSubstr("Descending D-file"))));
            EXPECT_EQ(up->updateDescendingGeoAlt(1000), "");
            EXPECT_TRUE(dir.read("up.1d") == existing);
        }
    }

    std::filesystem::remove(dir.file("up.1d"));
    std::filesystem::create_directory(dir.file("up.1d"));
    EXPECT_EQ(readAscent(text)->getErrorMsg(), NilpFile::occupiedError(dir.file("up.1")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("up.1d")));

    // What never ends is read no further than a descent could reach.
    std::filesystem::remove(dir.file("up.1d"));
    std::filesystem::create_symlink("/dev/zero", dir.file("up.1d"));
    EXPECT_EQ(readAscent(text)->getErrorMsg(), NilpFile::occupiedError(dir.file("up.1")));
}

} // namespace
} // namespace veyra::test
