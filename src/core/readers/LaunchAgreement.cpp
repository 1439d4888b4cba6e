// The launch values against the records at the launch. Every level of a message and every position of the
// track starts from the launch values, so one that the records belie (a launch line of another altitude, a
// position with a wrong figure) is taken as missing rather than flown from.
#include "core/met/Earth.h"
#include "core/met/Thermo.h"
#include "core/model/PhysicalLimits.h"
#include "core/readers/SoundingFile.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace veyra {

namespace {

using enum Quantity;

// How far a flight can go from the launch point, generous enough for every real flight.

/// m/s: a balloon rises at 5 to 8 m/s.
constexpr double riseSpeed = 20;
/// m/s: a dropsonde falls at 10 to 30 m/s under its parachute, and under 100 m/s without one; so does a
/// radiosonde after burst.
constexpr double fallSpeed = 100;
/// m/s²: a sonde released from an aircraft, which flies level, falls no faster than freely.
constexpr double gravity = 9.80665;
/// m/s: no aircraft that drops sondes flies faster than 250 m/s, and no wind blows faster than 150 m/s.
constexpr double horizontalSpeed = 300;
/// m, without any motion: a geoid height of up to 110 m between two kinds of altitude, the difference of
/// geopotential and geometric height at flight level, a launch from a deck or roof above the barometer,
/// and the error of an aircraft's static pressure or of a sonde's sensor.
constexpr double heightAllowance = 300;
/// m, without any motion: a position given to a tenth of a degree is 11 km out, and a ship steams 40 km in
/// the hours between the sonde's ground check, whose position a file may give, and the launch.
constexpr double distanceAllowance = 50000;
/// s: the launch values stand a second before the first record, and a launch time may be a second out.
constexpr double timeAllowance = 1;
/// s after the first record with a value: a record this close may be the one that agrees, so that the sonde's
/// first seconds in cabin air or a spike do not condemn a launch value.
constexpr double window = 5;
/// K below the coldest of the launch temperature and the first record's that the air between can be: an
/// inversion, or the lapse of 10 K a kilometre. The coldest air makes a difference of pressure the shortest
/// climb; without a temperature, it is the coldest that any air can be.
constexpr double colderAir = 20;
/// s: the header may give whole seconds only, and the rows' clocks may be a second out.
constexpr double clockAllowance = 3;
/// s: the rows of one clock put the launch at one time, but for their rounding.
constexpr double clockSpread = 1;

enum class Motion { Vertical, Horizontal };

/// Where the records begin: their latitude, missing when unknown, and the coldest the air there can be (°C).
struct Surroundings {
    double latitude;
    double coldestAir;
};

/// m from a launch value to a record's value: upward for a height, the distance for a position.
using Separation = double (*)(double launch, double record, const Surroundings& around);

double climbBetweenPressures(double launch, double record, const Surroundings& around)
{
    return deltaZ(launch, record, around.coldestAir, around.coldestAir, 0, 0);
}

double climbBetweenHeights(double launch, double record, const Surroundings& /*around*/)
{
    return record - launch;
}

double northward(double launch, double record, const Surroundings& /*around*/)
{
    return std::abs(record - launch) * kmperdeglat(record) * 1000;
}

/// Unknown without a latitude, and none near a pole.
double eastward(double launch, double record, const Surroundings& around)
{
    if (isMissing(around.latitude))
        return 0;
    return std::abs(wrapLongitude(record - launch)) * std::max(kmperdeglon(around.latitude), 0.0) * 1000;
}

struct Counterpart {
    Quantity launch;
    std::string_view name;
    std::string_view units;
    Motion motion;
    /// Of the records, the first that they hold.
    std::array<Quantity, 2> records;
    Separation separation;
};

// Temperature, humidity and wind at the launch are left alone: a sonde comes out of a warm cabin or a
// shelter into other air, and its first records may differ from the launch values by all they can be.
// clang-format off
constexpr Counterpart counterparts[] = {
    // launch  name            units   motion              records         separation
    {Pres,     "pressure",     " hPa", Motion::Vertical,   {Pres, Pres},   climbBetweenPressures},
    {Alt,      "altitude",     " m",   Motion::Vertical,   {Alt, GpsAlt},  climbBetweenHeights},
    {GpsAlt,   "GPS altitude", " m",   Motion::Vertical,   {GpsAlt, Alt},  climbBetweenHeights},
    {Lat,      "latitude",     "°",    Motion::Horizontal, {Lat, Lat},     northward},
    {Lon,      "longitude",    "°",    Motion::Horizontal, {Lon, Lon},     eastward},
};
// clang-format on

/// A record that lies farther from the launch value than a flight goes in the time between.
struct Belying {
    Value record;
    double separation; ///< m, as the counterpart's `separation`
    double reach;      ///< m
};

double firstValue(const Series& series)
{
    const auto found =
        std::ranges::find_if(series, [](const Value& sample) { return !isMissing(sample.data()); });
    return found == series.end() ? missingValue : found->data();
}

const Series* recordsOf(const SoundingFile& file, const Counterpart& counterpart)
{
    for (const Quantity quantity : counterpart.records) {
        if (!isMissing(firstValue(file.series(quantity))))
            return &file.series(quantity);
    }
    return nullptr;
}

Surroundings surroundings(const SoundingFile& file)
{
    const double latitude = firstValue(file.sLat());
    // Missing counts as far above any temperature.
    const auto warmth = [](double t) { return possible::temperature.holds(t) ? t : INFINITY; };
    const double coldest = std::min(warmth(file.launchTdry()), warmth(firstValue(file.sTdry()))) - colderAir;
    return {isMissing(latitude) ? file.launchLat() : latitude,
            std::isfinite(coldest) ? std::max(coldest, possible::temperature.min)
                                   : possible::temperature.min};
}

/// m that a flight goes from the launch point by the time (s since launch).
double reach(const SoundingFile& file, Motion motion, double time)
{
    const double since = std::abs(time) + timeAllowance;
    if (motion == Motion::Horizontal)
        return distanceAllowance + horizontalSpeed * since;
    if (file.ascending())
        return heightAllowance + riseSpeed * since;
    return heightAllowance + std::min(gravity * since * since / 2, fallSpeed * since);
}

/// The first record with a value, when no record within the window of it agrees with the launch value.
std::optional<Belying> belying(const SoundingFile& file, const Counterpart& counterpart,
                               const Surroundings& around)
{
    const double launch = file.usableLaunchValue(counterpart.launch);
    const Series* records = recordsOf(file, counterpart);
    if (isMissing(launch) || records == nullptr)
        return std::nullopt;

    std::optional<Belying> first;
    for (const Value& sample : *records) {
        if (isMissing(sample.data()))
            continue;
        if (first && sample.time() > first->record.time() + window)
            break;
        const Belying found{sample, counterpart.separation(launch, sample.data(), around),
                            reach(file, counterpart.motion, sample.time())};
        if (std::abs(found.separation) <= found.reach)
            return std::nullopt;
        first = first.value_or(found);
    }
    return first;
}

std::string distance(double metres)
{
    return metres < 10000 ? stringFormat("%.0f m", metres) : stringFormat("%.0f km", metres / 1000);
}

std::string beliedText(const Counterpart& counterpart, double launch, const Belying& belying)
{
    const std::string units(counterpart.units);
    const char* where = counterpart.motion == Motion::Horizontal ? "away from"
                        : belying.separation > 0                 ? "above"
                                                                 : "below";
    return stringFormat("- The launch %s %g%s is taken as missing: the first record, %g%s at %.2f s, lies %s "
                        "%s it, farther than a flight goes by then (%s).\n",
                        std::string(counterpart.name).c_str(), launch, units.c_str(), belying.record.data(),
                        units.c_str(), belying.record.time(), distance(std::abs(belying.separation)).c_str(),
                        where, distance(belying.reach).c_str());
}

/// How far (s) the rows' times of day put the launch from the launch time, by their median; nothing where
/// they agree with it, or where most of them do not agree with one another, as clocks that say nothing.
std::optional<double> rowClockOffset(std::span<const RowClock> clocks, double launchTime)
{
    if (clocks.empty() || isMissing(launchTime))
        return std::nullopt;
    std::vector<double> offsets;
    for (const RowClock& clock : clocks)
        offsets.push_back(std::remainder(clock.secondsOfDay - (launchTime + clock.elapsed), secondsPerDay));
    const auto middle = offsets.begin() + std::ssize(offsets) / 2;
    std::ranges::nth_element(offsets, middle);
    const double median = *middle;
    const auto agreeing = std::ranges::count_if(
        offsets, [median](double offset) { return std::abs(offset - median) <= clockSpread; });
    if (std::abs(median) <= clockAllowance || 2 * agreeing <= std::ssize(offsets))
        return std::nullopt;
    return median;
}

} // namespace

void SoundingFile::checkLaunchAgainstRecords()
{
    if (const std::optional<double> offset = rowClockOffset(_rowClocks, _launchTime)) {
        const double stated = _launchTime;
        setLaunchInstant(_launchTime + *offset);
        warn("- The launch time " + formatUtc("%F %T", wholeUnixTime(stated)) +
             " is belied by the rows' times of day, which put the launch at " +
             formatUtc("%F %T", wholeUnixTime(_launchTime)) + ": theirs is used.\n");
    }

    const Surroundings around = surroundings(*this);
    for (const Counterpart& counterpart : counterparts) {
        if (const std::optional<Belying> found = belying(*this, counterpart, around)) {
            warn(beliedText(counterpart, launchAsRead(counterpart.launch), *found));
            _beliedLaunch.set(static_cast<std::size_t>(counterpart.launch));
        }
    }
}

} // namespace veyra
