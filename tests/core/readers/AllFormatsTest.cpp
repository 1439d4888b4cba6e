#include "Reading.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"
#include "support/flight/Printing.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace veyra::test {

void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.name;
}

namespace {

using testing::HasSubstr;
using testing::Not;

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

std::ptrdiff_t countOf(std::string_view text, std::string_view part)
{
    std::ptrdiff_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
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

// What every sounding must satisfy, whatever its format: one table of the formats, with what each can hold,
// and one of the cases, each run for every format that can hold it. A new format is a row of the first.

/// Which flights a format holds, as a user of its system makes them.
enum class Holds { Ascents, Descents, Both };

struct FormatRow {
    std::string_view name;
    Holds holds;
    /// A drop as the format states it, from the file that its printer makes.
    std::string (*statedDrop)(const std::string& printed) = [](const std::string& printed) {
        return printed;
    };
    /// The same drop said to be an ascent, where the format can say so; else empty.
    std::string (*saidToAscend)(const std::string& printed) = [](const std::string&) {
        return std::string();
    };
    /// Whether each record states its time of day, which may be garbled.
    bool timeOfDay = false;
    /// Lines after the records that a file of one sounding may hold and that begin no other, where the
    /// format has such lines: in the others, a header line after the rows begins another sounding.
    std::string_view linesAfterRecords = {};
    /// Whether it writes the launch values as a row before the records.
    bool launchRow = false;
    /// Whether its reader takes the direction from the order of the rows, to be set right by the pressures.
    bool directionFromRowOrder = false;
};

/// A Dresk drop is written from the surface up: its rows run back in time, and the launch row comes last.
std::string withRowsBackwards(const std::string& printed)
{
    constexpr std::size_t headerLines = 15;
    const std::vector<std::string> lines = tokenize(printed, "\n");
    std::string backwards;
    for (std::size_t i = 0; i < headerLines; ++i)
        backwards += lines[i] + '\n';
    for (std::size_t i = lines.size(); i-- > headerLines;)
        backwards += lines[i] + '\n';
    return backwards;
}

const FormatRow formatRows[] = {
    {.name = "Csv",
     .holds = Holds::Both,
     .saidToAscend =
         [](const std::string& printed) {
             return edited(printed, "Ascending,\"false\"", "Ascending,\"true\"");
         },
     .linesAfterRecords = "Project,\"TRADEWIND\"\n"},
    {.name = "Kortu",
     .holds = Holds::Descents,
     .timeOfDay = true,
     .linesAfterRecords = "KORTU-T02 COM Data Type/Data Channel:      KORTU SOUNDING DATA, Channel 2\n"},
    {.name = "Vyk", .holds = Holds::Descents},
    {.name = "Jov",
     .holds = Holds::Both,
     .saidToAscend = [](const std::string& printed) { return edited(printed, "/Descending", "/Ascending"); },
     .launchRow = true},
    {.name = "Frd", .holds = Holds::Both},
    {.name = "Mw41", .holds = Holds::Ascents, .linesAfterRecords = "Sounding metadata\nComments\tnone\n"},
    {.name = "Dresk",
     .holds = Holds::Both,
     .statedDrop = withRowsBackwards,
     .saidToAscend = [](const std::string& printed) { return printed; },
     .launchRow = true,
     .directionFromRowOrder = true},
    {.name = "Thorv", .holds = Holds::Ascents, .launchRow = true},
    {.name = "Nilp",
     .holds = Holds::Both,
     .timeOfDay = true,
     .linesAfterRecords = "NILP-T01 COM Data Type/Data Channel:      NILP SOUNDING DATA, Channel 1\n",
     .directionFromRowOrder = true},
    {.name = "Zorbe",
     .holds = Holds::Ascents,
     .timeOfDay = true,
     .linesAfterRecords = "ZORBE-T01 COM Data Type/Data Channel:      ZORBE SOUNDING DATA, Channel 1\n"},
};

/// The number, from 1, of the first line in which the texts differ.
int firstDifferingLine(std::string_view text, std::string_view other)
{
    const std::size_t at = std::ranges::mismatch(text, other).in1 - text.begin();
    return static_cast<int>(std::ranges::count(text.substr(0, at), '\n')) + 1;
}

/// What a case runs on: the format's row, and the reading of its files.
class EveryCase : public Reading {
public:
    explicit EveryCase(const FormatRow& formatRow) : row(formatRow), format(test::format(formatRow.name)) {}

    std::unique_ptr<SoundingFile> readFile(const std::string& contents)
    {
        return read(contents, _dir.write("flight" + std::string(format.extension), contents));
    }

    /// One that the format holds, short, and with a record that has only its time.
    [[nodiscard]] Flight flight(bool descending) const
    {
        Flight flown = descending ? drop({.startHeight = 3000, .rate = 2}) : ascent({.burstHeight = 3000});
        flown.records[30] = {.time = flown.records[30].time};
        return flown;
    }
    [[nodiscard]] Flight heldFlight() const
    {
        return flight(row.holds == Holds::Descents || format.holdsDrops);
    }

    /// How the warnings name one record or two in a row, from `first`: by their lines, where `text` first
    /// differs from `twin`, and those of a netCDF file by their index.
    [[nodiscard]] std::string subject(int first, int count, const Flight& flight, const std::string& text,
                                      const std::string& twin) const
    {
        if (format.extension == ".nc") {
            const int index = static_cast<int>(flight.prelaunch.size()) + first;
            return count == 1 ? stringFormat("Record %d of the Profile group, counting from 0,", index)
                              : stringFormat("Records %d and %d of the Profile group, counting from 0,",
                                             index, index + 1);
        }
        const int line = firstDifferingLine(text, twin);
        return count == 1 ? stringFormat("Line %d", line) : stringFormat("Lines %d and %d", line, line + 1);
    }
    [[nodiscard]] std::string named(int first, int count, const Flight& flight, const std::string& text,
                                    const std::string& twin) const
    {
        return subject(first, count, flight, text, twin) + (count == 1 ? " was" : " were");
    }

    static void expectSameSounding(const SoundingFile& file, const SoundingFile& twin)
    {
        ASSERT_TRUE(twin.isValid()) << twin.getErrorMsg();
        ASSERT_TRUE(file.isValid()) << file.getErrorMsg();
        EXPECT_EQ(file.ascending(), twin.ascending());
        EXPECT_EQ(file.soundingType(), twin.soundingType());
        EXPECT_EQ(file.launchTime(), twin.launchTime());
        EXPECT_EQ(launchValues(file), launchValues(twin));
        for (std::size_t quantity = 0; quantity < quantityCount; ++quantity) {
            const Series& series = file.series(static_cast<Quantity>(quantity));
            const Series& expected = twin.series(static_cast<Quantity>(quantity));
            EXPECT_EQ(series.timeArray(), expected.timeArray()) << "quantity " << quantity;
            EXPECT_EQ(series.dataArray(), expected.dataArray()) << "quantity " << quantity;
        }
    }

    /// The pressures at the times of the records, as flown.
    static void expectFlownPressures(const SoundingFile& file, const Flight& flown)
    {
        ASSERT_EQ(file.dataPoints(), std::ssize(flown.records));
        for (const Record& record : flown.records) {
            if (!isMissing(record.pres)) {
                ASSERT_NEAR(file.sPres().interpolate(record.time, 0).value_or(missingValue), record.pres,
                            0.051)
                    << record.time;
            }
        }
    }

    const FormatRow& row;
    const Format& format;

private:
    TempDir _dir;
};

/// A drop is read as one wherever the format holds drops, whatever the file says; the change is named. A
/// format that holds one direction only refuses a flight the other way, and says why.
void flightTheOtherWay(EveryCase& test)
{
    const bool held = test.row.holds == Holds::Both;
    const Flight flown = test.flight(test.row.holds != Holds::Descents);
    const std::string printed = test.format.print(flown);
    if (!held) {
        const auto file = test.readFile(printed);
        EXPECT_FALSE(file->isValid());
        const bool drop = test.row.holds == Holds::Ascents;
        EXPECT_THAT(file->getErrorMsg(),
                    testing::EndsWith(stringFormat(
                        "- flight%s holds %s, as its pressures %s from the launch, but %s files hold %s "
                        "only: it was not read.\n",
                        std::string(test.format.extension).c_str(), drop ? "a descent" : "an ascent",
                        drop ? "rise" : "fall", std::string(file->formatName()).c_str(),
                        drop ? "ascents" : "descents")));
        return;
    }

    const auto twin = test.readFile(test.row.statedDrop(printed));
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    EXPECT_TRUE(twin->descending());
    EXPECT_THAT(twin->getErrorMsg(), Not(HasSubstr("pressures")));
    EveryCase::expectFlownPressures(*twin, flown);
    const std::string said = test.row.saidToAscend(printed);
    if (said.empty())
        return;
    const auto file = test.readFile(said);
    EveryCase::expectSameSounding(*file, *twin);
    EXPECT_THAT(file->getErrorMsg(), testing::StartsWith(twin->getErrorMsg()));
    EXPECT_THAT(
        file->getErrorMsg(),
        testing::EndsWith(", which makes it an ascent, but its pressures rise from the launch: it was read "
                          "as a descent.\n"));
}

/// A flight whose records a rule took for damage: the warnings of its twin, and one line that names what was
/// done, wherever the reader says it.
void expectTwinAndNamed(const SoundingFile& file, const SoundingFile& twin, const std::string& named)
{
    EveryCase::expectSameSounding(file, twin);
    std::string errors = file.getErrorMsg();
    const std::size_t line = errors.find(named);
    ASSERT_NE(line, std::string::npos) << named << " in:\n" << errors;
    EXPECT_EQ(errors.erase(line, named.size()), twin.getErrorMsg());
}

/// The records from `first` on that `flown` has and its twin lacks are left out with the one line of
/// `reason`.
void expectLeftOut(EveryCase& test, const Flight& flown, std::size_t first, int count,
                   std::string_view reason)
{
    Flight without = flown;
    without.records.erase(without.records.begin() + static_cast<std::ptrdiff_t>(first),
                          without.records.begin() + static_cast<std::ptrdiff_t>(first) + count);
    const std::string text = test.format.print(flown);
    const std::string twinText = test.format.print(without);
    const auto twin = test.readFile(twinText);
    const auto file = test.readFile(text);
    expectTwinAndNamed(*file, *twin,
                       "- " + test.named(static_cast<int>(first), count, flown, text, twinText) +
                           " left out: " + std::string(reason) + ".\n");
}

/// Whatever the QC mode: 0 and 5000 hPa are left out of a file of quality-controlled data too.
void impossiblePressures(EveryCase& test)
{
    Flight flown = test.heldFlight();
    constexpr std::size_t first = 40;
    flown.records[first].pres = 0;
    flown.records[first + 1].pres = 5000;
    expectLeftOut(test, flown, first, 2, "their pressures are not between 1 and 1200 hPa");
}

/// The launch values begin the sounding, where no limit check of quality control reaches them: a launch
/// pressure of 0 hPa is missing, as in a file that gives none, and kept as read for quality control to name.
void impossibleLaunchPressure(EveryCase& test)
{
    Flight flown = test.heldFlight();
    Flight without = flown;
    without.launch.pres = missingValue;
    flown.launch.pres = 0;
    const auto twin = test.readFile(test.format.print(without));
    const auto file = test.readFile(test.format.print(flown));
    EXPECT_EQ(file->launchAsRead(Quantity::Pres), 0);
    if (!twin->isValid()) {
        // A format whose records are reckoned from the launch pressure.
        EXPECT_FALSE(file->isValid());
        return;
    }
    EveryCase::expectSameSounding(*file, *twin);
    EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
}

/// What the warning says of a value that no sounding can have, by the quantity that holds it.
struct ImpossibleValueWords {
    Quantity quantity;
    std::string_view one;
    std::string_view many;
    std::string_view range;
};

constexpr ImpossibleValueWords impossibleValueWords[] = {
    {Quantity::Tdry, "a temperature", "temperatures", "between -100 and 50 °C"},
    {Quantity::Rh0, "a humidity", "humidities", "between -10 and 120 %"},
    {Quantity::Rh1, "a humidity of sensor 1", "humidities of sensor 1", "between -10 and 120 %"},
    {Quantity::Rh2, "a humidity of sensor 2", "humidities of sensor 2", "between -10 and 120 %"},
    {Quantity::Wdir, "a wind direction", "wind directions", "between 0 and 360°"},
    {Quantity::Wspd, "a wind speed", "wind speeds", "between 0 and 150 m/s"},
    {Quantity::Dz, "an ascent rate", "ascent rates", "between -400 and 400 m/s"},
    {Quantity::Lon, "a longitude", "longitudes", "between -180 and 360°"},
    {Quantity::Lat, "a latitude", "latitudes", "between -90 and 90°"},
    {Quantity::Alt, "an altitude", "altitudes", "between -500 and 60000 m"},
    {Quantity::GpsAlt, "a GPS altitude", "GPS altitudes", "between -500 and 60000 m"},
    {Quantity::Sats, "a number of satellites", "numbers of satellites", "between 0 and 100"},
    {Quantity::Dp, "a dew point", "dew points", "between -150 and 50 °C"},
    {Quantity::We, "a wind error", "wind errors", "between 0 and 150 m/s"},
    {Quantity::W, "a vertical wind", "vertical winds", "between -100 and 100 m/s"},
};

/// Of each value that the flight's records carry, one beyond the top of what a sounding can have and one
/// beyond its bottom. Dresk and JOV read an ascent rate of 98 m/s or more as missing.
const struct {
    double Record::*field;
    double aboveTop;
    double belowBottom;
} impossibleValues[] = {
    {&Record::tdry, 150, -150}, {&Record::rh, 150, -50},       {&Record::wspd, 500, -5},
    {&Record::wdir, 400, -10},  {&Record::dz, -1000, -500},    {&Record::lon, 400, -200},
    {&Record::lat, 95, -95},    {&Record::alt, 70000, -2000},  {&Record::gpsAlt, 70000, -2000},
    {&Record::sats, 150, -1},   {&Record::windError, 200, -1},
};

/// The times and values of the samples that are not missing, as quality control takes them: a format whose
/// series hold a sample for each record has a missing value where a netCDF file has no sample.
std::vector<std::pair<double, double>> presentValues(const Series& series)
{
    std::vector<std::pair<double, double>> present;
    for (const Value& sample : series) {
        if (!isMissing(sample.data()))
            present.emplace_back(sample.time(), sample.data());
    }
    return present;
}

/// The quantities whose values differ between two readings.
std::vector<Quantity> differingQuantities(const SoundingFile& file, const SoundingFile& other)
{
    std::vector<Quantity> differing;
    for (std::size_t i = 0; i < quantityCount; ++i) {
        const auto quantity = static_cast<Quantity>(i);
        if (presentValues(file.series(quantity)) != presentValues(other.series(quantity)))
            differing.push_back(quantity);
    }
    return differing;
}

/// A file with the impossible values reads as its twin with those values missing, plus one line for each
/// quantity that held them, naming their records. Counts the fields that the format holds.
void expectImpossibleValuesMissing(EveryCase& test, Flight flown, double Record::*field, double value,
                                   int count, int& heldFields)
{
    constexpr std::size_t first = 40;
    const Flight truth = flown;
    Flight twin = flown;
    for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) {
        flown.records[i].*field = value;
        twin.records[i].*field = missingValue;
    }
    const std::string text = test.format.print(flown);
    const std::string twinText = test.format.print(twin);
    const auto file = test.readFile(text);
    const auto twinFile = test.readFile(twinText);
    const std::vector<Quantity> held =
        differingQuantities(*test.readFile(test.format.print(truth)), *twinFile);
    if (held.empty())
        return; // the format does not hold it
    ++heldFields;
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->ascending(), twinFile->ascending());
    EXPECT_EQ(launchValues(*file), launchValues(*twinFile));
    EXPECT_THAT(differingQuantities(*file, *twinFile), testing::IsEmpty());
    EXPECT_EQ(file->sTime().timeArray(), twinFile->sTime().timeArray());

    std::string errors = file->getErrorMsg();
    for (const Quantity quantity : held) {
        const auto words = std::ranges::find(impossibleValueWords, quantity, &ImpossibleValueWords::quantity);
        ASSERT_NE(words, std::end(impossibleValueWords)) << "quantity " << static_cast<int>(quantity);
        const std::string line =
            "- " + test.subject(static_cast<int>(first), count, flown, text, twinText) +
            (count == 1 ? " holds " + std::string(words->one) + " that is not " + std::string(words->range) +
                              ", which was taken as missing.\n"
                        : " hold " + std::string(words->many) + " that are not " + std::string(words->range) +
                              ", which were taken as missing.\n");
        const std::size_t at = errors.find(line);
        ASSERT_NE(at, std::string::npos) << line << " in:\n" << file->getErrorMsg();
        errors.erase(at, line.size());
    }
    EXPECT_EQ(errors, twinFile->getErrorMsg());
}

/// Columns that a flight does not fill, as the fields of a record's line, counted from 0; where a heading
/// names the columns, one that it fills is named another.
const struct {
    std::string_view format;
    std::pair<std::string_view, std::string_view> renamed;
    std::size_t field;
    char separator;
    std::string_view impossible;
    std::string_view missing;
    Quantity quantity;
} impossibleFields[] = {
    {"Frd", {}, 11, ' ', "-300.0", "-999.0", Quantity::W},
    {"Mw41", {"AscRate", "Dewp"}, 8, ',', "-200.0", "99999", Quantity::Dp},
};

/// The text with the field of that line, counted from 1, replaced. Fields apart by blanks keep where they
/// end.
std::string withField(const std::string& text, int line, std::size_t field, char separator,
                      std::string_view replacement)
{
    std::size_t start = 0;
    for (int i = 1; i < line; ++i)
        start = text.find('\n', start) + 1;
    std::size_t end = start;
    for (std::size_t i = 0; i <= field; ++i) {
        start = separator == ' ' ? text.find_first_not_of(' ', end) : (i == 0 ? end : end + 1);
        end = text.find_first_of(std::string{separator, '\n'}, start);
    }
    const std::size_t width = separator == ' ' ? std::max(end - start, replacement.size()) : end - start;
    return text.substr(0, end - width) + std::string(width - std::min(width, replacement.size()), ' ') +
           std::string(replacement) + text.substr(end);
}

/// Whatever the QC mode, and of every quantity that the format holds: above the top in one record, below
/// the bottom in two in a row.
void impossibleValuesOfRecords(EveryCase& test)
{
    int heldFields = 0;
    for (const auto& [field, aboveTop, belowBottom] : impossibleValues) {
        SCOPED_TRACE(stringFormat("%g and %g", aboveTop, belowBottom));
        expectImpossibleValuesMissing(test, test.heldFlight(), field, aboveTop, 1, heldFields);
        expectImpossibleValuesMissing(test, test.heldFlight(), field, belowBottom, 2, heldFields);
    }
    // Every format holds a temperature, a humidity, a wind, a position and a height at least.
    EXPECT_GE(heldFields, 2 * 7);

    for (const auto& [format, renamed, field, separator, impossible, missing, quantity] : impossibleFields) {
        if (format != test.format.name)
            continue;
        const Flight flown = test.heldFlight();
        Flight moved = flown;
        moved.records[40].tdry += 1;
        const std::string printed = test.format.print(flown);
        const int line = firstDifferingLine(printed, test.format.print(moved));
        const std::string text =
            renamed.first.empty() ? printed : edited(printed, renamed.first, renamed.second);
        const auto file = test.readFile(withField(text, line, field, separator, impossible));
        const auto twin = test.readFile(withField(text, line, field, separator, missing));
        EXPECT_THAT(differingQuantities(*test.readFile(text), *twin), testing::ElementsAre(quantity));
        EXPECT_THAT(differingQuantities(*file, *twin), testing::IsEmpty());
        const auto words = std::ranges::find(impossibleValueWords, quantity, &ImpossibleValueWords::quantity);
        EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg() + stringFormat("- Line %d holds ", line) +
                                           std::string(words->one) + " that is not " +
                                           std::string(words->range) + ", which was taken as missing.\n");
    }
}

/// Records whose time of day is half a day off, one alone or two in a row, and two at the end: they are left
/// out, and move no other to the next day.
void garbledTime(EveryCase& test)
{
    const std::size_t records = test.heldFlight().records.size();
    for (const auto& [garbled, count] : {std::pair<std::size_t, int>{50, 1}, {50, 2}, {records - 2, 2}}) {
        SCOPED_TRACE(stringFormat("%d at %zu", count, garbled));
        const Flight flown = test.heldFlight();
        Flight without = flown;
        without.records.erase(without.records.begin() + garbled, without.records.begin() + garbled + count);
        std::string text = test.format.print(flown);
        const char* stamp = " %y%m%d %H%M%S";
        for (std::size_t i = garbled; i < garbled + count; ++i) {
            const double time = flown.records[i].time;
            text = edited(text, timeStamp(flown, time, stamp), timeStamp(flown, time - 14 * 3600, stamp));
        }
        const std::string twinText = test.format.print(without);

        const auto twin = test.readFile(twinText);
        const auto file = test.readFile(text);
        EveryCase::expectSameSounding(*file, *twin);
        EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg() + "- " +
                                           test.named(garbled, count, flown, text, twinText) +
                                           (count == 1 ? " left out: its time is out of sequence.\n"
                                                       : " left out: their times are out of sequence.\n"));
    }
}

/// Two records in a row whose times are garbled to most of a day after the launch: no flight lasts so long,
/// and they are left out as out of sequence, whether the format counts seconds or states the time of day.
void farOffTime(EveryCase& test)
{
    Flight flown = test.heldFlight();
    constexpr std::size_t garbled = 50;
    flown.records[garbled].time = 50000;
    flown.records[garbled + 1].time = 50001;
    expectLeftOut(test, flown, garbled, 2, "their times are out of sequence");
}

/// As a Windows editor saves it.
void crLfAndByteOrderMark(EveryCase& test)
{
    const std::string text = test.format.print(test.heldFlight());
    const auto twin = test.readFile(text);
    const auto file = test.readFile("\xEF\xBB\xBF" + withCrLf(text));
    EveryCase::expectSameSounding(*file, *twin);
    EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
    EXPECT_EQ(file->sondeId(), twin->sondeId());
    EXPECT_EQ(file->dataType(), twin->dataType());
}

/// Also what the reader says of the sounding: its metadata, and the flags of its samples.
void expectSameDescription(const SoundingFile& file, const SoundingFile& twin)
{
    using Text = const std::string& (SoundingFile::*)() const;
    constexpr Text texts[] = {
        &SoundingFile::launchObsSource,  &SoundingFile::launchObsTime, &SoundingFile::WMOequipType,
        &SoundingFile::WMOradCorrection, &SoundingFile::WMOsondeType,  &SoundingFile::WMOtrackingType,
        &SoundingFile::platformType,     &SoundingFile::platformId,    &SoundingFile::siteId,
        &SoundingFile::sondeId,          &SoundingFile::sondeModel,    &SoundingFile::thermoSensor,
        &SoundingFile::comments,         &SoundingFile::sysOperator,   &SoundingFile::dataType,
        &SoundingFile::dropName,         &SoundingFile::project,       &SoundingFile::flight,
    };
    for (const Text text : texts)
        EXPECT_EQ((file.*text)(), (twin.*text)());
    EXPECT_EQ(launchDate(file), launchDate(twin));
    EXPECT_EQ(file.unixLaunchObsTime(), twin.unixLaunchObsTime());
    EXPECT_EQ(file.description(), twin.description());
    EXPECT_EQ(file.mw41metadata(), twin.mw41metadata());
    EXPECT_EQ(file.getSummaryInfo(), twin.getSummaryInfo());
    EXPECT_EQ(file.numRhChan(), twin.numRhChan());
    EXPECT_EQ(file.ptuWindTimeDiff(), twin.ptuWindTimeDiff());
    EXPECT_EQ(file.getPtuErrNum(), twin.getPtuErrNum());
    EXPECT_EQ(file.getGpsErrNum(), twin.getGpsErrNum());
    for (std::size_t quantity = 0; quantity < quantityCount; ++quantity) {
        EXPECT_TRUE(std::ranges::equal(file.series(static_cast<Quantity>(quantity)),
                                       twin.series(static_cast<Quantity>(quantity))))
            << "quantity " << quantity;
    }
}

/// Files joined into one: the first sounding is read as its file alone would be, and one line names where the
/// next begins and when it was launched, however many follow. Those that follow may be headers alone, whose
/// date and place are not those of the first either.
void soundingsThatFollow(EveryCase& test, bool descending, bool withRecords = true)
{
    const Flight first = test.flight(descending);
    FlightPlan plan = first.plan;
    plan.launchTime = fromUnixTime(first.launchUnixTime() + 3600);
    plan.lat += 4;
    plan.seed = 2;
    // Longer, so that a mixture of the two would show.
    if (descending)
        plan.startHeight = 4000;
    else
        plan.burstHeight = 4000;
    const Flight second = descending ? drop(plan) : ascent(plan);
    plan.launchTime = fromUnixTime(second.launchUnixTime() + 3600);
    const Flight third = descending ? drop(plan) : ascent(plan);

    const auto print = [&test, &first, descending, withRecords](Flight flight) {
        if (!withRecords && flight.launchUnixTime() != first.launchUnixTime()) {
            flight.prelaunch.clear();
            flight.records.clear();
        }
        const std::string printed = test.format.print(flight);
        return descending ? test.row.statedDrop(printed) : printed;
    };
    const std::string alone = print(first);
    const std::string joined = alone + print(second) + print(third);
    const int lastLine = static_cast<int>(std::ranges::count(alone, '\n'));
    const std::string named = stringFormat(
        "- More than one sounding: read the first, of lines 1 to %d; left out: the sounding from line %d on, "
        "launched %s.\n",
        lastLine, lastLine + 1, formatUtc("%Y-%m-%d %H:%M:%S UTC", second.launchUnixTime()).c_str());
    for (const bool crLf : {false, true}) {
        SCOPED_TRACE(crLf ? "CR LF" : "LF");
        const auto twin = test.readFile(crLf ? withCrLf(alone) : alone);
        const auto file = test.readFile(crLf ? withCrLf(joined) : joined);
        EveryCase::expectSameSounding(*file, *twin);
        expectSameDescription(*file, *twin);
        std::string errors = file->getErrorMsg();
        const std::size_t line = errors.find(named);
        ASSERT_NE(line, std::string::npos) << errors;
        EXPECT_EQ(errors.erase(line, named.size()), twin->getErrorMsg());
    }
}

/// In each direction that the format holds.
void twoSoundings(EveryCase& test)
{
    const bool drops = test.row.holds == Holds::Descents || test.format.holdsDrops;
    soundingsThatFollow(test, drops);
    if (test.row.holds == Holds::Both && !drops) {
        SCOPED_TRACE("a drop");
        soundingsThatFollow(test, true);
    }
}

void headersWithoutRecords(EveryCase& test)
{
    soundingsThatFollow(test, test.row.holds == Holds::Descents || test.format.holdsDrops, false);
}

/// Where the rows of the flight's records are in the text that the format prints of it: from the first line
/// that the flight without records lacks, or from its launch row before them, to the lines that the format
/// writes after the records, if any.
struct RowSpan {
    std::size_t start;
    std::size_t end;
};
RowSpan rowsIn(const EveryCase& test, const Flight& flight, bool withLaunchRow)
{
    Flight header = flight;
    header.prelaunch.clear();
    header.records.clear();
    const std::string full = test.format.print(flight);
    const std::string bare = test.format.print(header);
    std::size_t start =
        full.rfind('\n', static_cast<std::size_t>(std::ranges::mismatch(full, bare).in1 - full.begin())) + 1;
    if (withLaunchRow)
        start = full.rfind('\n', start - 2) + 1;
    const auto after = std::ranges::mismatch(full.rbegin(), full.rend(), bare.rbegin(), bare.rend()).in1;
    const std::size_t trailer = full.find('\n', static_cast<std::size_t>(full.rend() - after)) + 1;
    return {start, std::max(start, std::min(trailer, full.size()))};
}

/// The lines of the text, each with its line end.
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        lines.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

/// The rows of another flight after those of the first, without a header: at the first's times, between them,
/// or a few rows only, or after them, from another height, or the last rows of a like flight far away, after
/// the first's times and at its pressures. The first is read as its file alone would be, and one line names
/// the rows left out.
void rowsOfAnotherFlight(EveryCase& test)
{
    const Flight first = test.heldFlight();
    FlightPlan plan = first.plan;
    plan.seed = 2;
    plan.lat += 4;
    if (first.ascending)
        plan.burstHeight = 4000;
    else
        plan.startHeight = 4000;
    const Flight other = first.ascending ? ascent(plan) : drop(plan);
    FlightPlan farPlan = first.plan;
    farPlan.seed = 2;
    farPlan.lat += 3;
    const Flight far = first.ascending ? ascent(farPlan) : drop(farPlan);
    FlightPlan samePlace = first.plan;
    samePlace.seed = 2;
    // On another day, half a degree warmer: its records repeat none of the first's.
    Flight again = first.ascending ? ascent(samePlace) : drop(samePlace);
    for (Record& record : again.records)
        record.tdry += 0.5;
    const double step = first.records[1].time - first.records[0].time;
    const std::string backAmong = "another flight, whose times go back among those of the first";
    const std::string farBack =
        first.ascending
            ? "another ascent: their pressures are higher by more than 100 hPa than those that the first had "
              "reached, and by more than 10 hPa a second since"
            : "another drop: their pressures are lower by more than 100 hPa than those that the first had reached, "
              "and no drop rises";
    const std::string farAway =
        std::string(first.ascending ? "another ascent" : "another drop") +
        ": their positions lie farther from where the first had got to than a sonde drifts in the time between "
        "(50 km, and then 300 m/s)";
    const std::size_t lastThree = far.records.size() - 3;
    const struct {
        const char* name;
        double offset;
        std::size_t rows; ///< the first so many, or all
        const std::string& whose;
        const Flight& flight;
        std::size_t skipped = 0; ///< records of `flight` before its rows
    } ways[] = {
        {"at its times", 0, 0, backAmong, other},
        {"at its times, from the same place", 0, 0, backAmong, again},
        {"between its times", step / 2, 0, backAmong, other},
        {"one row", step / 2, 1, backAmong, other},
        {"two rows", 0, 2, backAmong, other},
        {"three rows", step / 2, 3, backAmong, other},
        {"three rows after its times", first.records.back().time + 10, 3, farBack, other},
        {"its last three rows, far away, after its times",
         first.records.back().time + 10 - far.records[lastThree].time, 3, farAway, far, lastThree},
    };

    const std::string alone = test.format.print(first);
    const auto twin = test.readFile(alone);
    const int lastLine = static_cast<int>(std::ranges::count(alone, '\n'));
    for (const auto& [name, offset, rows, whose, flight, skipped] : ways) {
        SCOPED_TRACE(name);
        Flight second = flight;
        second.prelaunch.clear();
        second.records.erase(second.records.begin(),
                             second.records.begin() + static_cast<std::ptrdiff_t>(skipped));
        for (Record& record : second.records)
            record.time += offset;
        const std::string printed = test.format.print(second);
        // A few rows are records; all of them begin with the launch row, where the format writes one.
        const RowSpan span = rowsIn(test, second, test.row.launchRow && rows == 0);
        std::vector<std::string> lines = linesOf(printed.substr(span.start, span.end - span.start));
        if (rows > 0)
            lines.resize(rows);

        const auto file = test.readFile(alone + joined(lines, ""));
        EveryCase::expectSameSounding(*file, *twin);
        const int from = lastLine + 1;
        const int to = lastLine + static_cast<int>(lines.size());
        const std::string named =
            from == to ? stringFormat("- Line %d was left out: it is a record of %s.\n", from,
                                      replaceAll(whose, "times go", "time goes").c_str())
                       : stringFormat("- Lines %d %s %d were left out: they are the records of %s.\n", from,
                                      to == from + 1 ? "and" : "to", to, whose.c_str());
        std::string errors = file->getErrorMsg();
        const std::size_t line = errors.find(named);
        ASSERT_NE(line, std::string::npos) << errors;
        EXPECT_EQ(errors.erase(line, named.size()), twin->getErrorMsg());
    }
}

/// A file whose rows were sorted from the last record back to the launch: the same flight. A reader that
/// takes the direction from the order of the rows is set right by the pressures, and says so.
void rowsBackwards(EveryCase& test)
{
    Flight flown = test.heldFlight();
    flown.prelaunch.clear();
    const std::string text = test.format.print(flown);
    const auto [start, end] = rowsIn(test, flown, test.row.launchRow);
    std::vector<std::string> lines = linesOf(text.substr(start, end - start));
    std::ranges::reverse(lines);

    const auto twin = test.readFile(text);
    const auto file = test.readFile(text.substr(0, start) + joined(lines, "") + text.substr(end));
    EveryCase::expectSameSounding(*file, *twin);
    std::string errors = file->getErrorMsg();
    if (test.row.directionFromRowOrder) {
        const std::string setRight =
            stringFormat(", but its pressures %s from the launch: it was read as %s.\n",
                         twin->ascending() ? "fall" : "rise", twin->ascending() ? "an ascent" : "a descent");
        const std::size_t said = errors.find(setRight);
        ASSERT_NE(said, std::string::npos) << errors;
        const std::size_t line = said == 0 ? 0 : errors.rfind('\n', said - 1) + 1;
        errors.erase(line, said + setRight.size() - line);
    }
    EXPECT_EQ(errors, twin->getErrorMsg());
}

/// The same, where the launch row stays first: the launch is still that row, not the last record.
void rowsBackwardsAfterTheLaunchRow(EveryCase& test)
{
    Flight flown = test.heldFlight();
    flown.prelaunch.clear();
    const std::string text = test.format.print(flown);
    const auto [start, end] = rowsIn(test, flown, false);
    std::vector<std::string> lines = linesOf(text.substr(start, end - start));
    std::ranges::reverse(lines);

    const auto twin = test.readFile(text);
    const auto file = test.readFile(text.substr(0, start) + joined(lines, "") + text.substr(end));
    EveryCase::expectSameSounding(*file, *twin);
}

/// Rows of the flight itself out of their place, as a block moved down the file or reversed: the flight is
/// kept whole, in the order of its times, and nothing is said of another flight.
void ownRowsOutOfPlace(EveryCase& test)
{
    const Flight flown = test.heldFlight();
    const std::string text = test.format.print(flown);
    const auto [start, end] = rowsIn(test, flown, false);
    const std::vector<std::string> rows = linesOf(text.substr(start, end - start));
    const auto at = [&rows](std::size_t index) { return rows.begin() + static_cast<std::ptrdiff_t>(index); };
    std::vector<std::string> moved(rows.begin(), at(40));
    moved.insert(moved.end(), at(80), rows.end());
    moved.insert(moved.end(), at(40), at(80));
    std::vector<std::string> reversed = rows;
    std::reverse(reversed.begin() + 50, reversed.begin() + 60);

    const auto twin = test.readFile(text);
    for (const auto& [name, damaged] : {std::pair{"moved", moved}, {"reversed", reversed}}) {
        SCOPED_TRACE(name);
        const auto file = test.readFile(text.substr(0, start) + joined(damaged, "") + text.substr(end));
        EveryCase::expectSameSounding(*file, *twin);
        EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
    }
}

/// A pressure sensor whose readings jump far back for the rest of the flight, while the heights go on: one
/// sonde, damaged, whose records are all kept for quality control, and no other flight.
void pressureJumpWithHeights(EveryCase& test)
{
    Flight flown = test.heldFlight();
    const std::size_t from = flown.records.size() * 3 / 4;
    for (std::size_t i = from; i < flown.records.size(); ++i) {
        if (!isMissing(flown.records[i].pres))
            flown.records[i].pres += flown.ascending ? 200 : -200;
    }
    const auto file = test.readFile(test.format.print(flown));
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->dataPoints(), std::ssize(flown.records));
    EXPECT_THAT(file->getErrorMsg(), Not(HasSubstr("another")));
}

/// A drop whose file states a launch 100 s after the sonde left, with no record in the aircraft to show the
/// release: the records before the stated launch are left out, as the file says, and named.
void lateLaunchSignal(EveryCase& test)
{
    constexpr double late = 100;
    Flight flown = test.heldFlight();
    flown.prelaunch.clear();
    for (Record& record : flown.records)
        record.time -= late;
    Flight without = flown;
    std::erase_if(without.records, [](const Record& record) { return record.time < 0; });
    const auto early = static_cast<int>(flown.records.size() - without.records.size());

    const std::string text = test.format.print(flown);
    const auto twin = test.readFile(test.format.print(without));
    const auto file = test.readFile(text);
    EveryCase::expectSameSounding(*file, *twin);
    const int first =
        test.format.extension == ".nc" ? 0 : firstDifferingLine(text, test.format.print(without));
    const std::string named = stringFormat(
        "- %s %d to %d%s were left out: their times come before the launch that the file states, which no fall "
        "of pressure confirms.\n",
        test.format.extension == ".nc" ? "Records" : "Lines", first, first + early - 1,
        test.format.extension == ".nc" ? " of the Profile group, counting from 0," : "");
    EXPECT_THAT(file->getErrorMsg(), HasSubstr(named));
    EXPECT_EQ(countOf(file->getErrorMsg(), "left out"), 1) << file->getErrorMsg();
}

/// The records of a second flight, an hour later, after those of the first without a header of their own:
/// whether their times begin again or go on, the first is read as its file alone would be, and one line names
/// what follows.
void recordsOfAnotherFlight(EveryCase& test)
{
    const Flight first = test.heldFlight();
    FlightPlan plan = first.plan;
    plan.launchTime = fromUnixTime(first.launchUnixTime() + 3600);
    plan.seed = 2;
    const Flight second = first.ascending ? ascent(plan) : drop(plan);
    Flight header = second;
    header.prelaunch.clear();
    header.records.clear();
    const std::string full = test.format.print(second);
    const std::string records = full.substr(
        full.rfind('\n', std::ranges::mismatch(full, test.format.print(header)).in1 - full.begin()) + 1);

    const std::string alone = test.format.print(first);
    const auto twin = test.readFile(alone);
    const auto file = test.readFile(alone + records);
    EveryCase::expectSameSounding(*file, *twin);
    // The line that names them, wherever the reader says it, is all that the file alone would not give.
    std::string errors = file->getErrorMsg();
    const std::size_t differs = std::ranges::mismatch(errors, twin->getErrorMsg()).in1 - errors.begin();
    const std::size_t line = differs == 0 ? 0 : errors.rfind('\n', differs - 1) + 1;
    EXPECT_EQ(errors.erase(line, errors.find('\n', line) + 1 - line), twin->getErrorMsg())
        << file->getErrorMsg();
}

void linesAfterTheRecords(EveryCase& test)
{
    const std::string alone = test.format.print(test.heldFlight());
    const auto twin = test.readFile(alone);
    const auto file = test.readFile(alone + std::string(test.row.linesAfterRecords));
    EXPECT_THAT(file->getErrorMsg(), Not(HasSubstr("More than one sounding")));
    EveryCase::expectSameSounding(*file, *twin);
}

/// A GPS that goes astray by 1 degree for a stretch and comes back, and one that puts the sonde at 0° N 0° E
/// from three quarters of the flight on: one sonde, whose records are all kept, and no other flight.
void gpsGoneWrong(EveryCase& test)
{
    const Flight flown = test.heldFlight();
    const std::size_t size = flown.records.size();
    Flight astray = flown;
    for (std::size_t i = size / 4; i < size / 4 + 40; ++i)
        astray.records[i].lat += 1;
    Flight noFix = flown;
    for (std::size_t i = size * 3 / 4; i < size; ++i)
        noFix.records[i].lat = noFix.records[i].lon = 0;
    for (const auto& [name, damaged] : {std::pair{"astray", astray}, {"no fix", noFix}}) {
        SCOPED_TRACE(name);
        const auto file = test.readFile(test.format.print(damaged));
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(file->dataPoints(), std::ssize(flown.records));
        EXPECT_THAT(file->getErrorMsg(), Not(HasSubstr("another")));
    }
}

/// A flight of the format with the plan's place, short as `EveryCase::heldFlight` is.
Flight heldFlightAt(const EveryCase& test, FlightPlan plan)
{
    if (test.row.holds == Holds::Descents || test.format.holdsDrops) {
        plan.startHeight = 3000;
        plan.rate = 2;
        return drop(plan);
    }
    plan.burstHeight = 3000;
    return ascent(plan);
}

/// Degrees from one longitude to the other, the short way round.
double longitudeApart(double lon, double other)
{
    return std::remainder(lon - other, 360);
}

/// Each record's position is that of the flight, and nothing is said of any.
void expectFlownPositions(const SoundingFile& file, const Flight& flown)
{
    ASSERT_TRUE(file.isValid()) << file.getErrorMsg();
    EXPECT_THAT(file.getErrorMsg(), Not(HasSubstr("position")));
    EXPECT_THAT(file.getErrorMsg(), Not(HasSubstr("longitude")));
    EXPECT_EQ(file.dataPoints(), std::ssize(flown.records));
    for (const Record& record : flown.records) {
        if (isMissing(record.lat))
            continue;
        const double lat = file.sLat().interpolate(record.time, 0).value_or(missingValue);
        const double lon = file.sLon().interpolate(record.time, 0).value_or(missingValue);
        ASSERT_NEAR(lat, record.lat, 0.00051) << record.time;
        ASSERT_GE(lon, -180);
        ASSERT_LE(lon, 180);
        ASSERT_NEAR(longitudeApart(lon, record.lon), 0, 0.00051) << record.time;
    }
    // An FRD header gives it to two decimals.
    EXPECT_NEAR(longitudeApart(file.launchLon(), flown.launch.lon), 0, 0.0051);
    EXPECT_LE(file.launchLon(), 180);
}

/// Moves every position so far east, as written: a longitude beyond 180° stands as it is.
void moveEast(Flight& flight, double degrees)
{
    for (std::vector<Record>* records : {&flight.prelaunch, &flight.records}) {
        for (Record& record : *records)
            record.lon = isMissing(record.lon) ? record.lon : std::remainder(record.lon + degrees, 360);
    }
    flight.launch.lon = std::remainder(flight.launch.lon + degrees, 360);
}

const Record& middle(const Flight& flight)
{
    return flight.records[flight.records.size() / 2];
}

/// Every position that a sonde can have been at is kept, as flown: tracks across the date line, the equator
/// and the prime meridian, near the pole, positions of a tenth of a degree, positions counted east through
/// the whole circle, rows and launch alike, and a GPS lost for a third of the flight.
void positionsOfEveryFlight(EveryCase& test)
{
    const struct {
        const char* name;
        FlightPlan plan;
        void (*edit)(Flight& flight);
    } flights[] = {
        {"across the date line", {}, [](Flight& flight) { moveEast(flight, 180 - middle(flight).lon); }},
        {"across the prime meridian", {}, [](Flight& flight) { moveEast(flight, -middle(flight).lon); }},
        {"across the equator",
         {},
         [](Flight& flight) {
             const double lat = middle(flight).lat;
             for (std::vector<Record>* records : {&flight.prelaunch, &flight.records}) {
                 for (Record& record : *records)
                     record.lat -= isMissing(record.lat) ? 0 : lat;
             }
             flight.launch.lat -= lat;
         }},
        {"near the pole", {.lat = 89.95}, [](Flight&) {}},
        {"to a tenth of a degree",
         {},
         [](Flight& flight) {
             for (Record& record : flight.records) {
                 record.lat = std::round(record.lat * 10) / 10;
                 record.lon = std::round(record.lon * 10) / 10;
             }
         }},
        {"without a fix for a third",
         {},
         [](Flight& flight) {
             const std::size_t size = flight.records.size();
             for (std::size_t i = size / 3; i < 2 * size / 3; ++i)
                 flight.records[i].lat = flight.records[i].lon = missingValue;
         }},
    };
    for (const auto& [name, plan, edit] : flights) {
        SCOPED_TRACE(name);
        Flight flown = heldFlightAt(test, plan);
        edit(flown);
        expectFlownPositions(*test.readFile(test.format.print(flown)), flown);

        Flight counted = flown;
        for (std::vector<Record>* records : {&counted.prelaunch, &counted.records}) {
            for (Record& record : *records)
                record.lon += !isMissing(record.lon) && record.lon < 0 ? 360 : 0;
        }
        counted.launch.lon += counted.launch.lon < 0 ? 360 : 0;
        SCOPED_TRACE("counted east through the whole circle");
        expectFlownPositions(*test.readFile(test.format.print(counted)), flown);
    }
}

/// A latitude or longitude that lost its sign, in one record and in two in a row: the position is missing, as
/// in the twin that has none there, and named; the rest of the records stay.
void positionsOutOfReach(EveryCase& test)
{
    const struct {
        const char* name;
        double Record::*coordinate;
        int count;
    } damages[] = {{"longitude", &Record::lon, 1}, {"latitude", &Record::lat, 2}};
    for (const auto& [name, coordinate, count] : damages) {
        SCOPED_TRACE(name);
        constexpr std::size_t first = 40;
        Flight flown = test.heldFlight();
        Flight twin = flown;
        for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) {
            flown.records[i].*coordinate = -(flown.records[i].*coordinate);
            twin.records[i].lat = twin.records[i].lon = missingValue;
        }
        const std::string text = test.format.print(flown);
        const std::string twinText = test.format.print(twin);
        const auto file = test.readFile(text);
        const auto twinFile = test.readFile(twinText);
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(launchValues(*file), launchValues(*twinFile));
        EXPECT_THAT(differingQuantities(*file, *twinFile), testing::IsEmpty());
        EXPECT_EQ(file->sTime().timeArray(), twinFile->sTime().timeArray());
        const std::string reason = "farther from the flight's track than a sonde drifts in the time between "
                                   "(50 km, and then 300 m/s)";
        EXPECT_EQ(file->getErrorMsg(),
                  twinFile->getErrorMsg() + "- " +
                      test.subject(static_cast<int>(first), count, flown, text, twinText) +
                      (count == 1
                           ? " holds a position that lies " + reason + ", which was taken as missing.\n"
                           : " hold positions that lie " + reason + ", which were taken as missing.\n"));
    }
}

/// From the shore of the Dead Sea, 430 m below the sea: the launch altitude and the records' are kept.
void launchBelowTheSea(EveryCase& test)
{
    const Flight flown = ascent({.startHeight = -430, .burstHeight = 3000});
    const auto file = test.readFile(test.format.print(flown));
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_THAT(file->getErrorMsg(), Not(HasSubstr("altitude")));
    const double launch = isMissing(file->launchAlt()) ? file->launchGpsAlt() : file->launchAlt();
    EXPECT_NEAR(launch, flown.launch.alt, 0.501);
    EXPECT_NEAR(file->sAlt().interpolate(0, 0).value_or(missingValue), flown.records.front().alt, 0.501);
}

/// The flights that the rules which leave records out must keep whole, each that the format holds: the
/// held one, a balloon that stops rising for a minute, one that rises at half the rate, a drop whose
/// parachute failed, and an ascent that goes on with its descent after burst.
std::vector<std::pair<std::string, Flight>> flightsKeptWhole(const EveryCase& test)
{
    const bool descending = test.row.holds == Holds::Descents || test.format.holdsDrops;
    // Long enough that 300 records can be sent again from the middle.
    const Flight held = descending ? drop({.startHeight = 8000, .rate = 2}) : ascent({.burstHeight = 4000});
    std::vector<std::pair<std::string, Flight>> flights{{"held", held}};
    if (held.ascending) {
        constexpr std::size_t paused = 60;
        Flight pause = held;
        const std::size_t from = held.records.size() / 3;
        for (std::size_t i = from; i < held.records.size(); ++i) {
            pause.records[i] = held.records[i < from + paused ? from : i - paused];
            pause.records[i].time = held.records[i].time;
        }
        flights.emplace_back("balloon pause", pause);
        Flight slow = held;
        for (Record& record : slow.records)
            record.time *= 2;
        flights.emplace_back("slow ascent", slow);
        flights.emplace_back("descent after burst", ascent({.burstHeight = 3000, .descentAfterBurst = true}));
    } else {
        flights.emplace_back("fast drop", drop({.startHeight = 13000, .rate = 2, .fastFall = true}));
    }
    return flights;
}

/// How a warning names `count` records from the first that `text` holds and `twin` lacks, or in a netCDF
/// file from the record `first` of the flight.
std::string recordsNamed(const EveryCase& test, const Flight& flight, std::size_t first, std::size_t count,
                         const std::string& text, const std::string& twin)
{
    const bool netCdf = test.format.extension == ".nc";
    const auto from = static_cast<std::size_t>(netCdf ? static_cast<int>(flight.prelaunch.size() + first)
                                                      : firstDifferingLine(text, twin));
    const std::string where = netCdf ? " of the Profile group, counting from 0," : "";
    const std::string noun = netCdf ? "Record" : "Line";
    if (count == 1)
        return stringFormat("%s %zu%s", noun.c_str(), from, where.c_str());
    return stringFormat("%ss %zu %s %zu%s", noun.c_str(), from, count == 2 ? "and" : "to", from + count - 1,
                        where.c_str());
}

/// The records of a flight, however its file holds them, are its own: a block that the receiver sent once
/// more after a reconnect, and a clock that steps back or starts again while the records go on. The flight is
/// read as its twin without the damage, whatever flight it is, and one line says what was done.
void ownRecordsKept(EveryCase& test)
{
    for (const auto& [name, flown] : flightsKeptWhole(test)) {
        SCOPED_TRACE(name);
        const std::string text = test.format.print(flown);
        const auto twin = test.readFile(text);
        ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
        if (name != "descent after burst") {
            EXPECT_EQ(twin->dataPoints(), std::ssize(flown.records));
        }
        EXPECT_THAT(twin->getErrorMsg(), Not(HasSubstr("left out")));
        EXPECT_THAT(twin->getErrorMsg(), Not(HasSubstr("clock")));

        const std::size_t middle = flown.records.size() / 2;
        // A Kortu file refuses a line written twice.
        for (const std::size_t resent :
             test.row.name == "Kortu" ? std::vector<std::size_t>{} : std::vector<std::size_t>{10, 50, 300}) {
            SCOPED_TRACE(stringFormat("%zu records sent again", resent));
            ASSERT_LE(resent, middle);
            Flight damaged = flown;
            const auto at = flown.records.begin() + static_cast<std::ptrdiff_t>(middle);
            damaged.records.insert(damaged.records.begin() + static_cast<std::ptrdiff_t>(middle),
                                   at - static_cast<std::ptrdiff_t>(resent), at);
            const std::string damagedText = test.format.print(damaged);
            const auto file = test.readFile(damagedText);
            expectTwinAndNamed(*file, *twin,
                               "- " + recordsNamed(test, damaged, middle, resent, damagedText, text) +
                                   " were left out: their times repeat those of earlier records.\n");
        }
        const double since = flown.records[middle].time;
        for (const double back : {10.0, 60.0, since}) {
            SCOPED_TRACE(stringFormat("clock back by %g s", back));
            Flight damaged = flown;
            for (std::size_t i = middle; i < damaged.records.size(); ++i)
                damaged.records[i].time -= back;
            const std::string damagedText = test.format.print(damaged);
            const auto file = test.readFile(damagedText);
            expectTwinAndNamed(
                *file, *twin,
                "- " + recordsNamed(test, damaged, middle, 1, damagedText, text) +
                    stringFormat(" and those after it go on from the records before, but their "
                                 "clock goes back by %g s: their times were carried forward by "
                                 "as much.\n",
                                 back));
        }
    }
}

/// An ascent whose file goes on with its descent after burst: its products hold its ascent, in every format
/// that holds ascents, and the processing summary names the records of the descent. A balloon that sinks a
/// little and rises again higher keeps its records.
void descentAfterBurstAt(EveryCase& test, double burstHeight)
{
    const Flight flown = ascent({.burstHeight = burstHeight, .descentAfterBurst = true});
    const auto burst = static_cast<std::size_t>(std::ranges::min_element(flown.records, {}, &Record::pres) -
                                                flown.records.begin());
    Flight alone = flown;
    alone.records.resize(burst + 1);
    const std::string text = test.format.print(flown);
    const std::string aloneText = test.format.print(alone);
    const auto twin = test.readFile(aloneText);
    const auto file = test.readFile(text);
    EveryCase::expectSameSounding(*file, *twin);
    EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
    const std::string named =
        recordsNamed(test, flown, burst + 1, flown.records.size() - burst - 1, text, aloneText) +
        stringFormat(
            " were left out: they are the records of the descent after the burst at %.1f hPa, and an "
            "ascent's products hold its ascent",
            twin->sPres().dataArray().back());
    EXPECT_THAT(file->getSummaryInfo(), testing::Contains(named));

    Flight sinking = alone;
    const std::size_t from = burst / 2;
    for (std::size_t i = from; i < sinking.records.size(); ++i) {
        const std::size_t back = i - from < 60 ? i - from : 120 - std::min<std::size_t>(120, i - from);
        sinking.records[i] = alone.records[i - std::min(i, 2 * back)];
        sinking.records[i].time = alone.records[i].time;
    }
    const auto sinks = test.readFile(test.format.print(sinking));
    ASSERT_TRUE(sinks->isValid()) << sinks->getErrorMsg();
    EXPECT_EQ(sinks->dataPoints(), std::ssize(sinking.records));
    EXPECT_THAT(sinks->getSummaryInfo(), testing::Not(testing::Contains(HasSubstr("descent"))));
}

void descentAfterBurst(EveryCase& test)
{
    // From 30 km, a file that rounds its pressures holds several records at the lowest.
    for (const double burstHeight : {3000.0, 30000.0}) {
        SCOPED_TRACE(stringFormat("burst at %g m", burstHeight));
        descentAfterBurstAt(test, burstHeight);
    }
}

/// One record in the middle of the flight, or two in a row, whose clock is an hour late, and one at the
/// launch: whether the format counts seconds since launch or states the time of day, they are left out and
/// named, and no other record moves.
void timeAnHourLate(EveryCase& test)
{
    const Flight flown = test.heldFlight();
    const std::size_t middle = flown.records.size() / 2;
    for (const auto& [first, count] : {std::pair<std::size_t, std::size_t>{middle, 1}, {middle, 2}, {1, 1}}) {
        SCOPED_TRACE(stringFormat("%zu from %zu", count, first));
        Flight late = flown;
        Flight without = flown;
        for (std::size_t i = first; i < first + count; ++i)
            late.records[i].time += 3600;
        without.records.erase(without.records.begin() + static_cast<std::ptrdiff_t>(first),
                              without.records.begin() + static_cast<std::ptrdiff_t>(first + count));
        const std::string text = test.format.print(late);
        const std::string twinText = test.format.print(without);
        const auto twin = test.readFile(twinText);
        expectTwinAndNamed(*test.readFile(text), *twin,
                           "- " + recordsNamed(test, late, first, count, text, twinText) +
                               (count == 1 ? " was left out: its time is out of sequence.\n"
                                           : " were left out: their times are out of sequence.\n"));
    }
}

struct CaseColumn {
    std::string_view name;
    void (*run)(EveryCase& test);
    bool (*holds)(const FormatRow& row, const Format& format);
};

const CaseColumn caseColumns[] = {
    {"FlightTheOtherWay", flightTheOtherWay, [](const FormatRow&, const Format&) { return true; }},
    {"ImpossiblePressures", impossiblePressures, [](const FormatRow&, const Format&) { return true; }},
    // The netCDF printer reckons the launch humidity from the launch pressure.
    {"ImpossibleValuesOfRecords", impossibleValuesOfRecords,
     [](const FormatRow&, const Format&) { return true; }},
    {"ImpossibleLaunchPressure", impossibleLaunchPressure,
     [](const FormatRow&, const Format& format) { return format.extension != ".nc"; }},
    {"GarbledTime", garbledTime, [](const FormatRow& row, const Format&) { return row.timeOfDay; }},
    {"FarOffTime", farOffTime, [](const FormatRow&, const Format&) { return true; }},
    {"CrLfAndByteOrderMark", crLfAndByteOrderMark,
     [](const FormatRow&, const Format& format) { return format.extension != ".nc"; }},
    {"TwoSoundings", twoSoundings,
     [](const FormatRow&, const Format& format) { return format.extension != ".nc"; }},
    {"HeadersWithoutRecords", headersWithoutRecords,
     [](const FormatRow&, const Format& format) { return format.extension != ".nc"; }},
    {"RecordsOfAnotherFlight", recordsOfAnotherFlight,
     [](const FormatRow&, const Format& format) { return format.extension != ".nc"; }},
    {"RowsOfAnotherFlight", rowsOfAnotherFlight,
     [](const FormatRow&, const Format& format) { return format.extension != ".nc"; }},
    {"RowsBackwards", rowsBackwards,
     [](const FormatRow&, const Format& format) { return format.extension != ".nc"; }},
    {"RowsBackwardsAfterTheLaunchRow", rowsBackwardsAfterTheLaunchRow,
     [](const FormatRow& row, const Format&) { return row.launchRow; }},
    // A Kortu file refuses lines out of the order of time.
    {"OwnRowsOutOfPlace", ownRowsOutOfPlace,
     [](const FormatRow& row, const Format& format) {
         return format.extension != ".nc" && row.name != "Kortu";
     }},
    {"OwnRecordsKept", ownRecordsKept, [](const FormatRow&, const Format&) { return true; }},
    {"TimeAnHourLate", timeAnHourLate, [](const FormatRow&, const Format&) { return true; }},
    {"DescentAfterBurst", descentAfterBurst,
     [](const FormatRow&, const Format& format) { return format.holdsAscents; }},
    {"PressureJumpWithHeights", pressureJumpWithHeights,
     [](const FormatRow&, const Format&) { return true; }},
    {"GpsGoneWrong", gpsGoneWrong, [](const FormatRow&, const Format&) { return true; }},
    {"PositionsOfEveryFlight", positionsOfEveryFlight, [](const FormatRow&, const Format&) { return true; }},
    {"PositionsOutOfReach", positionsOutOfReach, [](const FormatRow&, const Format&) { return true; }},
    {"LaunchBelowTheSea", launchBelowTheSea,
     [](const FormatRow& row, const Format&) { return row.holds != Holds::Descents; }},
    // The dropsonde systems' own files, whose launch is found from the pressures.
    {"LateLaunchSignal", lateLaunchSignal,
     [](const FormatRow& row, const Format&) { return row.name == "Kortu" || row.name == "Vyk"; }},
    {"LinesAfterTheRecords", linesAfterTheRecords,
     [](const FormatRow& row, const Format&) { return !row.linesAfterRecords.empty(); }},
};

class FormatCase : public EveryCase,
                   public testing::WithParamInterface<std::pair<const FormatRow*, const CaseColumn*>> {
protected:
    FormatCase() : EveryCase(*GetParam().first) {}
};

TEST_P(FormatCase, IsReadAsItsFlightWas)
{
    GetParam().second->run(*this);
}

std::vector<std::pair<const FormatRow*, const CaseColumn*>> heldCases()
{
    std::vector<std::pair<const FormatRow*, const CaseColumn*>> cases;
    for (const FormatRow& row : formatRows)
        for (const CaseColumn& column : caseColumns)
            if (column.holds(row, format(row.name)))
                cases.emplace_back(&row, &column);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Readers, FormatCase, testing::ValuesIn(heldCases()), [](const auto& param) {
    return std::string(param.param.first->name) + "_" + std::string(param.param.second->name);
});

TEST(FormatRows, NameEveryFormat)
{
    EXPECT_EQ(std::size(formatRows), formats().size());
    for (const FormatRow& row : formatRows)
        EXPECT_NO_THROW(static_cast<void>(format(row.name)));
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
        // A JOV file has its launch row still.
        EXPECT_EQ(invalid->getErrorMsg(),
                  notice + (name != std::string_view("Jov") ? "- No sounding data found in file.\n"
                                                            : "Sounding file is invalid"));
        EXPECT_EQ(qcMode(config), QcMode::TdDryBias);
    }
}

} // namespace
} // namespace veyra::test
