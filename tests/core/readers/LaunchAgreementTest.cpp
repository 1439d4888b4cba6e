// Every launch value that the records can belie, in every format that carries it, moved just beyond what a
// flight can go by its first records and just short of it; the oracle is the file without the damage.
#include "Reading.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <cmath>
#include <numbers>

namespace veyra::test {

namespace {

using testing::HasSubstr;
using testing::Not;

// How far a flight goes from its launch point by the time t (s since launch): the allowance and the speed
// that the manual states, over t + 1 s.
constexpr double heightAllowance = 300;    // m
constexpr double distanceAllowance = 50e3; // m
constexpr double riseSpeed = 20;           // m/s
constexpr double fallSpeed = 100;          // m/s
constexpr double horizontalSpeed = 300;    // m/s
/// s after the first record within which a record that agrees saves the launch value.
constexpr double window = 5;

/// Pressure (hPa) so many metres above `pressure`, in air of that temperature (°C).
double pressureAbove(double pressure, double metres, double temperature)
{
    constexpr double gravity = 9.80665; // m/s²
    constexpr double dryAir = 287.05;   // J/(kg K)
    return pressure * std::exp(-gravity * metres / (dryAir * (temperature + 273.15)));
}

enum class Motion { Vertical, Horizontal };

struct Checked {
    Quantity quantity;
    double Record::*launch;
    Motion motion;
    std::string_view name;
};

constexpr Checked checked[] = {
    {Quantity::Pres, &Record::pres, Motion::Vertical, "pressure"},
    {Quantity::Alt, &Record::alt, Motion::Vertical, "altitude"},
    {Quantity::GpsAlt, &Record::gpsAlt, Motion::Vertical, "GPS altitude"},
    {Quantity::Lat, &Record::lat, Motion::Horizontal, "latitude"},
    {Quantity::Lon, &Record::lon, Motion::Horizontal, "longitude"},
};

/// The first sample with a value, of the quantity or else of the other kind of altitude.
Value firstRecord(const SoundingFile& file, Quantity quantity)
{
    const Quantity other = quantity == Quantity::Alt ? Quantity::GpsAlt : Quantity::Alt;
    for (const Quantity which : {quantity, other}) {
        for (const Value& sample : file.series(which)) {
            if (!isMissing(sample.data()))
                return sample;
        }
        if (quantity != Quantity::Alt && quantity != Quantity::GpsAlt)
            break;
    }
    return Value(missingValue, missingValue);
}

/// °C: 20 K below the coldest of the launch temperature and the first record's, where a height means least
/// pressure.
double coldestAir(const SoundingFile& file)
{
    return std::max(std::min(file.launchTdry(), firstRecord(file, Quantity::Tdry).data()) - 20, -100.0);
}

/// The launch value `metres` from the record: against the flight's way for a height, north or east at that
/// latitude across.
double moved(const Checked& value, const Value& record, double metres, bool ascending,
             const SoundingFile& twin)
{
    const double upward = ascending ? -metres : metres;
    switch (value.quantity) {
    case Quantity::Pres:
        return pressureAbove(record.data(), upward, coldestAir(twin));
    case Quantity::Lat:
        return record.data() + metres / 111.2e3;
    case Quantity::Lon:
        return record.data() + metres / (111.3e3 * std::cos(firstRecord(twin, Quantity::Lat).data() *
                                                            std::numbers::pi / 180));
    default:
        return record.data() + upward;
    }
}

double reach(Motion motion, bool ascending, double time)
{
    const double since = time + 1;
    if (motion == Motion::Horizontal)
        return distanceAllowance + horizontalSpeed * since;
    // A drop falls from rest, and no faster than freely.
    return heightAllowance +
           (ascending ? riseSpeed * since : std::min(9.81 * since * since / 2, fallSpeed * since));
}

struct Damage {
    std::string_view name;
    /// Of the reach at the first record, or at the end of the window after it.
    double share;
    bool atWindowEnd;
    bool belied;
};

constexpr Damage damages[] = {
    {"beyond", 1.15, true, true},
    {"inside", 0.85, false, false},
};

class LaunchAgreement : public Reading {
protected:
    std::unique_ptr<SoundingFile> readFlight(const Format& format, const Flight& flight)
    {
        return readFile(format, format.print(flight));
    }

    std::unique_ptr<SoundingFile> readFile(const Format& format, const std::string& contents)
    {
        return read(contents, _dir.write("flight" + std::string(format.extension), contents));
    }

    /// An ascent from a station 1500 m high, which the records climb away from; a drop falls from the
    /// launch values moved up.
    static Flight flightOf(const Format& format)
    {
        return flightFor(format, {.startHeight = format.holdsDrops ? std::nullopt : std::optional(1500.0),
                                  .burstHeight = 3000,
                                  .rate = 2,
                                  .noise = 1});
    }

private:
    TempDir _dir;
};

/// A launch value that the format prints at all.
bool carries(const Format& format, const Flight& flight, const Checked& value)
{
    Flight other = flight;
    other.launch.*value.launch += value.motion == Motion::Vertical ? 50 : 0.5;
    return format.print(other) != format.print(flight);
}

TEST_F(LaunchAgreement, TakesAsMissingTheLaunchValuesThatTheRecordsBelie)
{
    int rows = 0;
    for (const Format& format : formats()) {
        const Flight flown = flightOf(format);
        const auto twin = readFlight(format, flown);
        ASSERT_TRUE(twin->isValid()) << format.name << twin->getErrorMsg();
        for (const Checked& value : checked) {
            const Value first = firstRecord(*twin, value.quantity);
            if (!carries(format, flown, value) || isMissing(first.data()))
                continue;
            for (const Damage& damage : damages) {
                SCOPED_TRACE(std::string(format.name) + ", launch " + std::string(value.name) + ", " +
                             std::string(damage.name));
                ++rows;
                const double time = first.time() + (damage.atWindowEnd ? window : 0);
                Flight damaged = flown;
                damaged.launch.*value.launch =
                    moved(value, first, damage.share * reach(value.motion, flown.ascending, time),
                          flown.ascending, *twin);
                const auto file = readFlight(format, damaged);
                ASSERT_TRUE(file->isValid()) << file->getErrorMsg();

                const double asRead = file->launchAsRead(value.quantity);
                EXPECT_NEAR(asRead, damaged.launch.*value.launch,
                            value.motion == Motion::Vertical ? 0.6 : 0.006);
                EXPECT_EQ(file->usableLaunchValue(value.quantity), damage.belied ? missingValue : asRead);
                const std::string named = "- The launch " + std::string(value.name) + " ";
                if (damage.belied) {
                    EXPECT_THAT(file->getErrorMsg(), HasSubstr(named));
                    EXPECT_THAT(file->getErrorMsg(), HasSubstr(" is taken as missing: the first record"));
                } else {
                    EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
                }
                // Everything else is the twin's.
                for (const Quantity quantity :
                     {Quantity::Pres, Quantity::Tdry, Quantity::Rh0, Quantity::Wspd, Quantity::Wdir,
                      Quantity::Lat, Quantity::Lon, Quantity::Alt, Quantity::GpsAlt}) {
                    if (quantity != value.quantity) {
                        EXPECT_EQ(file->usableLaunchValue(quantity), twin->usableLaunchValue(quantity));
                    }
                    EXPECT_EQ(file->series(quantity).dataArray(), twin->series(quantity).dataArray());
                }
                EXPECT_EQ(file->sTime().dataArray(), twin->sTime().dataArray());
                EXPECT_EQ(file->launchTime(), twin->launchTime());
            }
        }
    }
    // Every format carries a launch pressure and position, and some the altitudes.
    EXPECT_GE(rows, 2 * 3 * static_cast<int>(formats().size()));
}

TEST_F(LaunchAgreement, LeavesAloneTheLaunchOfFlightsAsTheyComeAndWhatTheRecordsCannotBelie)
{
    for (const Format& format : formats()) {
        SCOPED_TRACE(format.name);
        Flight flown = flightFor(format, {.burstHeight = 2000,
                                          .noise = 1,
                                          .sensorLag = true,
                                          .cabinWarm = true,
                                          .checksumErrors = 0.02,
                                          .spikes = 0.02});
        // Temperature, humidity and wind at the launch may differ from the first records by all they can.
        flown.launch.tdry = flown.records.front().tdry + (flown.ascending ? -20 : -45);
        flown.launch.rh = flown.ascending ? 5 : 100;
        flown.launch.wspd = 60;
        std::vector<std::string> texts = {format.print(flown)};
        // A launch signal a second early leaves the sonde's first records in the cabin's air.
        if (!flown.ascending) {
            Flight early = flown;
            early.records[0].pres = early.records[1].pres = 750;
            texts.push_back(format.print(early));
        }
        for (const std::string& text : texts) {
            const auto file = readFile(format, text);
            ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
            EXPECT_THAT(file->getErrorMsg(), Not(HasSubstr("is taken as missing: the first record")));
            for (const Quantity quantity : {Quantity::Pres, Quantity::Tdry, Quantity::Rh0, Quantity::Wspd,
                                            Quantity::Lat, Quantity::Lon, Quantity::Alt, Quantity::GpsAlt})
                EXPECT_EQ(file->usableLaunchValue(quantity), file->launchAsRead(quantity))
                    << static_cast<int>(quantity);
        }
    }
}

// The examples of the fault: a launch line of another flight level, a surface pressure 100 hPa below the
// first record, a position 1000 km away.
TEST_F(LaunchAgreement, NamesWhatTheRecordsSayAgainstTheLaunchValue)
{
    const Format& kortu = format("Kortu");
    Flight drop = flightOf(kortu);
    drop.launch.pres = drop.records.front().pres - 100;
    const auto file = readFlight(kortu, drop);
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->launchPres(), missingValue);
    EXPECT_THAT(file->getErrorMsg(),
                HasSubstr(stringFormat(
                    "- The launch pressure %g hPa is taken as missing: the first record, %g hPa "
                    "at %.2f s, lies ",
                    file->launchAsRead(Quantity::Pres), file->sPres().data(0), file->sPres().time(0))));

    for (const char* name : {"Mw41", "Csv"}) {
        SCOPED_TRACE(name);
        Flight ascent = flightFor(format(name), {.burstHeight = 2000});
        ascent.launch.pres = ascent.records.front().pres - 100;
        EXPECT_EQ(readFlight(format(name), ascent)->launchPres(), missingValue);
    }
    for (const Format& format : formats()) {
        SCOPED_TRACE(format.name);
        Flight flight = flightOf(format);
        flight.launch.lat += 9;
        const auto away = readFlight(format, flight);
        EXPECT_EQ(away->launchLat(), missingValue);
        EXPECT_THAT(away->getErrorMsg(), HasSubstr("- The launch latitude 25.25° is taken as missing"));
    }
}

TEST_F(LaunchAgreement, TakesTheLaunchTimeOfTheRowsClocksWhereTheHeaderDisagrees)
{
    const Format& jov = format("Jov");
    const Flight flight = flightOf(jov);
    const std::string printed = jov.print(flight);
    const std::string header = "UTC Launch Time (y,m,d,h,m,s):             2024, 09, 12, 17:42:";
    ASSERT_THAT(printed, HasSubstr(header + "10"));

    const auto twin = readFlight(jov, flight);
    const auto late = read(edited(printed, header + "10",
                                  "UTC Launch Time (y,m,d,h,m,s):             "
                                  "2024, 09, 12, 18:42:10"));
    ASSERT_TRUE(late->isValid()) << late->getErrorMsg();
    EXPECT_EQ(late->launchTime(), twin->launchTime());
    EXPECT_EQ(launchDate(*late), launchDate(*twin));
    EXPECT_THAT(late->getErrorMsg(),
                HasSubstr("- The launch time 2024-09-12 18:42:10 is belied by the rows' times "
                          "of day, which put the launch at 2024-09-12 17:42:10: theirs is "
                          "used.\n"));

    const std::string twoSecondsLate = edited(printed, header + "10", header + "12");
    const auto close = read(twoSecondsLate);
    EXPECT_EQ(close->launchTime(), twin->launchTime() + 2);
    EXPECT_EQ(close->getErrorMsg(), twin->getErrorMsg());

    // Clocks that stand still say nothing of the launch.
    std::string stopped;
    bool inRows = false;
    for (const std::string_view line : splitFields(twoSecondsLate, "\n")) {
        std::string row(line);
        if (inRows && row.size() > 20)
            row.replace(8, 12, " 00 00 00.00");
        inRows = inRows || row.starts_with("---");
        stopped += row + '\n';
    }
    const auto still = read(stopped);
    EXPECT_EQ(still->launchTime(), twin->launchTime() + 2);
    EXPECT_EQ(still->getErrorMsg(), twin->getErrorMsg());
}

} // namespace

} // namespace veyra::test
