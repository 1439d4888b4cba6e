#include "core/tempdecode/TempDecode.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr int hoursPerDay = 24;
constexpr int minutesPerHour = 60;
constexpr std::int64_t secondsPerHour = 3600;
/// A sonde goes up no more than this before its nominal hour, and no later after it.
constexpr int mostHoursFromNominal = hoursPerDay / 2;

/// The day at the hour in the last month that has that day, up to `processingTime` and the hours a launch
/// may come before its nominal hour: a report may be processed as soon as its sonde is up. A month of
/// another length than the one of the processing time may not have that day, and so is passed over.
UtcTime nominalDate(int day, int hour, std::int64_t processingTime)
{
    const std::int64_t latest = processingTime + mostHoursFromNominal * secondsPerHour;
    const UtcTime now = fromUnixTime(latest);
    UtcTime nominal{.year = now.year, .month = now.month, .day = day, .hour = hour};
    const auto fits = [&] {
        return fromUnixTime(toUnixTime(nominal)).day == day && toUnixTime(nominal) <= latest;
    };
    constexpr int monthsPerYear = 12;
    for (int back = 0; back < monthsPerYear && !fits(); ++back) {
        if (--nominal.month == 0) {
            nominal.month = monthsPerYear;
            --nominal.year;
        }
    }
    return nominal;
}

} // namespace

UtcTime TempDecode::launchDate(std::int64_t processingTime) const
{
    const int nominalHour = std::max(_obsHour, 0);
    UtcTime launch{.day = _dayOfMonth, .hour = nominalHour};
    if (_dayOfMonth > 0)
        launch = nominalDate(_dayOfMonth, nominalHour, processingTime);
    if (!_hasObsTime)
        return launch;

    launch.hour = _obsTime / 100;
    launch.minute = _obsTime % 100;
    const int minutesAfterNominal = (launch.hour - nominalHour) * minutesPerHour + launch.minute;
    if (minutesAfterNominal <= mostHoursFromNominal * minutesPerHour || _dayOfMonth <= 0)
        return launch;
    return fromUnixTime(toUnixTime(launch) - secondsPerDay);
}

} // namespace veyra
