#include "core/tempdecode/TempDecode.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr int hoursPerDay = 24;
constexpr int minutesPerHour = 60;
constexpr std::int64_t secondsPerHour = 3600;
/// A sonde goes up no more than this before its nominal hour, and no later after it.
constexpr int mostHoursFromNominal = hoursPerDay / 2;
/// A report is processed after its launch, but a processing time set by hand (to the nominal hour, say)
/// may lie a little before it.
constexpr std::int64_t processedBeforeLaunch = 3 * secondsPerHour;

/// Section 7's launch time, placed from the nominal date: more than 12 hours past the nominal hour, on the
/// day before.
UtcTime launchFrom(UtcTime nominal, int launchTime, bool knowsTheDay)
{
    UtcTime launch = nominal;
    launch.hour = launchTime / 100;
    launch.minute = launchTime % 100;
    const int minutesAfterNominal = (launch.hour - nominal.hour) * minutesPerHour + launch.minute;
    if (minutesAfterNominal <= mostHoursFromNominal * minutesPerHour || !knowsTheDay)
        return launch;
    return fromUnixTime(toUnixTime(launch) - secondsPerDay);
}

} // namespace

/// The day is placed in the last month that has it and whose launch is not after the processing. A month of
/// another length than the one of the processing time may not have that day, and so is passed over.
UtcTime TempDecode::launchDate(std::int64_t processingTime) const
{
    const int nominalHour = std::max(_obsHour, 0);
    const auto launchOf = [&](const UtcTime& nominal) {
        return _hasObsTime ? launchFrom(nominal, _obsTime, _dayOfMonth > 0) : nominal;
    };
    if (_dayOfMonth <= 0)
        return launchOf({.day = _dayOfMonth, .hour = nominalHour});

    const std::int64_t latest = processingTime + processedBeforeLaunch;
    const UtcTime now = fromUnixTime(latest + mostHoursFromNominal * secondsPerHour);
    UtcTime nominal{.year = now.year, .month = now.month, .day = _dayOfMonth, .hour = nominalHour};
    const auto fits = [&] {
        return fromUnixTime(toUnixTime(nominal)).day == _dayOfMonth &&
               toUnixTime(launchOf(nominal)) <= latest;
    };
    constexpr int monthsPerYear = 12;
    for (int back = 0; back < monthsPerYear && !fits(); ++back) {
        if (--nominal.month == 0) {
            nominal.month = monthsPerYear;
            --nominal.year;
        }
    }
    return launchOf(nominal);
}

} // namespace veyra
