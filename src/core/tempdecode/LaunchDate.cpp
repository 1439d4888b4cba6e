#include "core/tempdecode/TempDecode.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr int hoursPerDay = 24;

/// The day at the hour in the last month up to `processingTime` that has that day. A month of another
/// length than the one of the processing time may not have it, and so is passed over.
UtcTime nominalDate(int day, int hour, std::int64_t processingTime)
{
    const UtcTime now = fromUnixTime(processingTime);
    UtcTime nominal{.year = now.year, .month = now.month, .day = day, .hour = hour};
    const auto fits = [&] {
        return fromUnixTime(toUnixTime(nominal)).day == day && toUnixTime(nominal) <= processingTime;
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
    if (launch.hour - nominalHour <= hoursPerDay / 2 || _dayOfMonth <= 0)
        return launch;
    return fromUnixTime(toUnixTime(launch) - secondsPerDay);
}

} // namespace veyra
