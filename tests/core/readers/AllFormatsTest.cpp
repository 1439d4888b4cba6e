#include "Reading.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace veyra::test {

void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.name;
}

namespace {

struct Compared {
    Quantity quantity;
    double Record::*measured;
    /// Half the last printed digit of the coarsest format.
    double tolerance;
};

// In the order of `launchValues`.
constexpr Compared compared[] = {
    {Quantity::Pres, &Record::pres, 0.051},     {Quantity::Tdry, &Record::tdry, 0.051},
    {Quantity::Rh0, &Record::rh, 0.051},        {Quantity::Wspd, &Record::wspd, 0.051},
    {Quantity::Wdir, &Record::wdir, 0.501},     {Quantity::Lon, &Record::lon, 0.00051},
    {Quantity::Lat, &Record::lat, 0.00051},     {Quantity::Alt, &Record::alt, 0.501},
    {Quantity::GpsAlt, &Record::gpsAlt, 0.501}, {Quantity::Dz, &Record::dz, 0.051},
};

bool lacksGpsAltitude(const Format& format)
{
    return format.name == "Dresk" || format.name == "Thorv" || format.name == "Zorbe";
}

/// FRD carries the vertical wind of the air, from which the sonde's fall is not known without its parachute.
bool lacks(const Format& format, Quantity quantity)
{
    return (quantity == Quantity::GpsAlt && lacksGpsAltitude(format)) ||
           (quantity == Quantity::Dz && format.name == "Frd");
}

class EveryFormat : public Reading, public testing::WithParamInterface<Format> {
protected:
    std::unique_ptr<SoundingFile> readFile(std::string_view contents)
    {
        return read(contents, _dir.write("flight" + std::string(GetParam().extension), contents));
    }

    /// South and west of the origin, over the turn of the year, with a record that has only its time.
    static Flight flight()
    {
        Flight flight = flightFor(GetParam(), {.burstHeight = 3000,
                                               .lat = -12.5,
                                               .launchTime = {2023, 12, 31, 23, 58, 30},
                                               .rate = 2,
                                               .noise = 1});
        flight.records[40] = {.time = flight.records[40].time};
        return flight;
    }

    static void expectProfile(const SoundingFile& file, const Flight& flight)
    {
        ASSERT_TRUE(file.isValid()) << file.getErrorMsg();
        EXPECT_EQ(file.ascending(), flight.ascending);
        EXPECT_EQ(file.sondeId(), flight.plan.sondeId);
        EXPECT_EQ(launchDate(file), flight.plan.launchTime);
        EXPECT_EQ(file.launchTime(), 1704067110);
        ASSERT_EQ(file.dataPoints(), std::ssize(flight.records));

        for (const auto& [quantity, measured, tolerance] : compared) {
            const bool absent = lacks(GetParam(), quantity);
            for (const Record& record : flight.records) {
                ASSERT_NEAR(file.series(quantity).interpolate(record.time, 0).value_or(missingValue),
                            absent ? missingValue : record.*measured, tolerance)
                    << "quantity " << static_cast<int>(quantity) << " at " << record.time;
            }
        }
        const std::vector<double> launch = launchValues(file);
        for (std::size_t i = 0; compared[i].quantity != Quantity::Alt; ++i) {
            // The flight's formula for the dew point is not the core's.
            const bool viaDewPoint = compared[i].quantity == Quantity::Rh0 && GetParam().name == "Vyk";
            EXPECT_NEAR(launch[i], flight.launch.*compared[i].measured,
                        viaDewPoint ? 1 : compared[i].tolerance)
                << i;
        }
    }

private:
    TempDir _dir;
};

TEST_P(EveryFormat, GivesTheProfileThatWasFlown)
{
    const Flight flown = flight();
    const std::string contents = GetParam().print(flown);
    expectProfile(*readFile(contents), flown);
    if (GetParam().extension == ".nc")
        return;
    expectProfile(*readFile(withCrLf(contents)), flown);
    expectProfile(*readFile(replaceAll(withCrLf(contents), "\r\n", "\r")), flown);
    expectProfile(*readFile(trimmed(contents, "\n")), flown);
}

TEST_P(EveryFormat, KeepsALaunchValueThatIsNoNumberForQualityControlToName)
{
    Flight flown = flight();
    flown.launch.tdry = NAN;
    flown.launch.lat = -INFINITY;
    const auto file = readFile(GetParam().print(flown));
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_TRUE(std::isnan(file->launchAsRead(Quantity::Tdry)));
    EXPECT_EQ(file->launchAsRead(Quantity::Lat), -INFINITY);
    EXPECT_EQ(file->launchTdry(), missingValue);
    EXPECT_EQ(file->launchLat(), missingValue);
    EXPECT_NEAR(file->launchPres(), flown.launch.pres, 0.051);
}

using EveryTextFormat = EveryFormat;

TEST_P(EveryTextFormat, InventsNothingWhereverTheFileIsCut)
{
    Flight flown = flight();
    flown.records.resize(3);
    flown.prelaunch.resize(1);
    const std::string contents = GetParam().print(flown);
    // A cut inside a number shows only against the columns of the row above.
    const bool inColumns = GetParam().name != "Csv" && GetParam().name != "Mw41";
    Flight oneRecord = flown;
    oneRecord.records.resize(1);
    const std::string shorter = GetParam().print(oneRecord);
    const std::size_t secondRow = std::ranges::mismatch(contents, shorter).in1 - contents.begin();
    int validCuts = 0;
    for (std::size_t end = 0; end < contents.size(); ++end) {
        if (!isSpace(contents[end]) && contents[end] != ',' && !(inColumns && end > secondRow))
            continue;
        std::istringstream input(contents.substr(0, end));
        const auto file = SoundingFileFactory::newSoundingFile(config, "cut.txt", input);
        if (!file || !file->isValid())
            continue;
        ++validCuts;
        for (const auto& [quantity, measured, tolerance] : compared) {
            for (const Value& sample : file->series(quantity)) {
                const auto record = std::ranges::find(flown.records, sample.time(), &Record::time);
                ASSERT_NE(record, flown.records.end()) << "cut at " << end;
                ASSERT_TRUE(isMissing(sample.data()) ||
                            std::abs(sample.data() - (*record).*measured) < tolerance)
                    << "cut at " << end;
            }
        }
    }
    EXPECT_GE(validCuts, 3);
}

std::vector<Format> textFormats()
{
    std::vector<Format> all(formats().begin(), formats().end());
    std::erase_if(all, [](const Format& format) { return format.extension == ".nc"; });
    return all;
}

INSTANTIATE_TEST_SUITE_P(Readers, EveryTextFormat, testing::ValuesIn(textFormats()),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Readers, EveryFormat, testing::ValuesIn(formats().begin(), formats().end()),
                         testing::PrintToStringParamName());

using RecordOrder = Reading;

/// What the line of a format's first record holds; and for the formats that read a time which is no number
/// as none, what its last record's line begins with, and that line with its time made unreadable.
struct RecordLines {
    std::string_view first;
    std::string_view last = {};
    std::string_view unreadable = {};
};

const std::map<std::string_view, RecordLines> recordLines = {
    {"Csv", {"Data,", "\nData,5.00,", "\nData,x.00,"}},
    {"Jov", {"\n   -3.00 ", "\n    5.00 ", "\n    x.00 "}},
    {"Frd", {"\n0001 ", "\n0008    5.00", "\n0008    x.00"}},
    {"Mw41", {"\n-3.00,", "\n5.00,", "\nx.00,"}},
    {"Dresk", {"\n  -3.0 ", "\n   5.0 ", "\n   x.0 "}},
    {"Thorv", {"\n  -3.0 ", "\n   5.0 ", "\n   x.0 "}},
    {"Nilp", {"NILP-D01 S00"}},
    {"Zorbe", {"ZORBE-D01 S00"}},
};

std::ptrdiff_t countOf(std::string_view text, std::string_view part)
{
    std::ptrdiff_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

/// The number, from 1, of the first line that holds the text; of the line after, when the text begins with
/// a line end.
int lineNumberOf(std::string_view text, std::string_view held)
{
    const std::size_t start = text.find(held) + (held.starts_with('\n') ? 1 : 0);
    return static_cast<int>(std::ranges::count(text.substr(0, start), '\n')) + 1;
}

TEST_F(RecordOrder, IsThatOfTimeFromLaunchOnAndNamesTheLinesLeftOut)
{
    for (const auto& [name, lines] : recordLines) {
        SCOPED_TRACE(name);
        Flight flight = flightFor(format(name), {.burstHeight = 500});
        flight.records.resize(8);
        const double times[] = {-3, 1, 3, 2, 3, -1, 4, 5};
        for (std::size_t i = 0; i < std::size(times); ++i) {
            flight.records[i].time = times[i];
            flight.records[i].tdry = static_cast<double>(i);
        }
        std::string text = format(name).print(flight);
        if (!lines.last.empty())
            text = edited(text, lines.last, lines.unreadable);
        // An empty line counts among the lines, though it holds no record.
        text.insert(text.find(lines.first) + (lines.first.starts_with('\n') ? 1 : 0), "\n");
        const bool unreadable = !lines.last.empty();
        const auto file = read(text);
        EXPECT_THAT(file->sTime().dataArray(), numbers(unreadable ? std::vector<double>{1, 2, 3, 4}
                                                                  : std::vector<double>{1, 2, 3, 4, 5}));
        EXPECT_THAT(file->sTdry().dataArray(), numbers(unreadable ? std::vector<double>{1, 3, 2, 6}
                                                                  : std::vector<double>{1, 3, 2, 6, 7}));

        const int line = lineNumberOf(text, lines.first);
        EXPECT_THAT(
            file->getErrorMsg(),
            testing::HasSubstr(
                (unreadable ? stringFormat("- Line %d was left out: it has no time.\n", line + 7) : "") +
                stringFormat("- Lines %d and %d were left out: their times come before the launch.\n"
                             "- Line %d was left out: its time repeats that of an earlier record.\n",
                             line, line + 5, line + 4)));
        EXPECT_EQ(countOf(file->getErrorMsg(), "left out"), unreadable ? 3 : 2);
    }
}

TEST_F(RecordOrder, GoesOnIntoTheNextDayWhereAFileKeepsTheLaunchDateAfterMidnight)
{
    for (const char* name : {"Nilp", "Zorbe", "Kortu"}) {
        SCOPED_TRACE(name);
        const Flight flight =
            flightFor(format(name), {.burstHeight = 3000, .launchTime = {2024, 9, 12, 23, 58, 0}, .rate = 1});
        const std::string dated = format(name).print(flight);
        const std::string kept = replaceAll(dated, " 240913 ", " 240912 ");
        ASSERT_NE(kept, dated);

        const auto truth = read(dated);
        const auto file = read(kept);
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(truth->getErrorMsg(), "");
        EXPECT_EQ(
            file->getErrorMsg(),
            stringFormat("- The time of day goes back from 23:59:59 to 00:00:00 in line %d while the date "
                         "stays 2024-09-12: from there on the records are taken as of the next day, "
                         "2024-09-13.\n",
                         lineNumberOf(dated, " 240913 ")));
        EXPECT_EQ(file->launchTime(), static_cast<double>(flight.launchUnixTime()));
        EXPECT_EQ(file->dataPoints(), truth->dataPoints());
        EXPECT_THAT(file->sTime().dataArray(), numbers(truth->sTime().dataArray()));
        EXPECT_THAT(file->sPres().dataArray(), numbers(truth->sPres().dataArray()));
        EXPECT_GT(file->sTime().dataArray().back(), 300);
    }
}

TEST_F(RecordOrder, LetsOneLineOutOfPlaceMoveNoOtherToTheNextDay)
{
    const Flight flight =
        flightFor(format("Nilp"), {.burstHeight = 500, .launchTime = {2024, 9, 12, 15, 0, 0}, .rate = 1});
    const std::string text =
        replaceAll(format("Nilp").print(flight), " 240912 150050.00", " 240912 020050.00");
    const auto file = read(text);

    std::vector<double> expected;
    for (const Record& record : flight.records)
        if (record.time != 50)
            expected.push_back(record.time);
    expected.push_back(11 * 3600 + 50); // as the rule has it: 02:00:50 of the next day
    EXPECT_THAT(file->sTime().dataArray(), numbers(expected));
    EXPECT_THAT(file->getErrorMsg(), testing::StartsWith(stringFormat(
                                         "- The time of day goes back from 15:00:49 to 02:00:50 in line %d ",
                                         lineNumberOf(text, " 020050.00"))));
}

using PassThrough = Reading;

TEST_F(PassThrough, HoldsForThatSoundingOnly)
{
    const struct {
        const char* name;
        std::string start;
        std::string codes;
    } notices[] = {
        {"Jov", "Vosk JOV files have already had QC applied",
         "- JOV files hold no WMO instrument codes, so the message codes them from defaults: 31313 09019, and "
         "a4 0 (measuring equipment) in part B.\n"},
        {"Frd", "NOAA FRD files have already had QC applied",
         "- FRD files hold no WMO instrument codes, so the message codes them from defaults: 31313 09019, and "
         "a4 0 (measuring equipment) in part B.\n"},
        {"Mw41", "- Vaisala MW41 files have already been QC checked", ""},
    };
    const std::string raw = printCsv(drop({.recordCount = 5}));
    for (const auto& [name, start, codes] : notices) {
        SCOPED_TRACE(name);
        const std::string notice =
            start + " and should not be reprocessed. Setting QC mode to pass through.\n";
        Flight flight = flightFor(format(name), {.recordCount = 5});

        config.set("DoQC", 2);
        EXPECT_EQ(read(format(name).print(flight))->getErrorMsg(), codes);

        config.set("DoQC", 3);
        EXPECT_EQ(read(format(name).print(flight))->getErrorMsg(), notice + codes);
        EXPECT_EQ(qcMode(config), QcMode::Pass);
        EXPECT_EQ(registry.getDouble("DoQC", 1).value, 3);
        read(raw);
        EXPECT_EQ(qcMode(config), QcMode::TdDryBias);

        flight.records.clear();
        const auto invalid = read(format(name).print(flight));
        EXPECT_FALSE(invalid->isValid());
        EXPECT_EQ(invalid->getErrorMsg(), notice + (start[0] == '-' ? "- No sounding data found in file.\n"
                                                                    : "Sounding file is invalid"));
        EXPECT_EQ(qcMode(config), QcMode::TdDryBias);
    }
}

} // namespace
} // namespace veyra::test
