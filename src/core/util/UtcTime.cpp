#include "core/util/UtcTime.h"

#include "core/util/CLocale.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace veyra {

namespace {

constexpr std::int64_t earliestTime = -62135596800; // 0001-01-01 00:00:00
constexpr std::int64_t latestTime = 253402300799;   // 9999-12-31 23:59:59

std::tm brokenDown(std::int64_t seconds)
{
    const std::time_t time = std::clamp(seconds, earliestTime, latestTime);
    std::tm fields{};
    gmtime_r(&time, &fields);
    return fields;
}

/// The whole number of seconds in the variable, whatever time it is.
std::optional<std::int64_t> processingTimeSetting()
{
    const char* text = std::getenv(processingTimeVariable);
    if (!text)
        return std::nullopt;
    const std::string_view seconds(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    if (seconds.empty() || error != std::errc() || end != seconds.data() + seconds.size())
        return std::nullopt;
    return value;
}

/// What the products can state: a four-figure year, from 1970 on.
bool isProcessingTime(std::int64_t seconds)
{
    return seconds >= 0 && seconds <= latestTime;
}

} // namespace

std::int64_t toUnixTime(const UtcTime& time)
{
    using namespace std::chrono;
    // The limits keep a wild field within what the calendar types can count.
    const year_month month = year(std::clamp(time.year, -20000, 20000)) / January +
                             months(std::clamp(time.month, -120000, 120000) - 1);
    const std::int64_t dayCount = sys_days(month / 1).time_since_epoch().count() + time.day - 1;
    return ((dayCount * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

UtcTime fromUnixTime(std::int64_t seconds)
{
    const std::tm t = brokenDown(seconds);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::int64_t wholeUnixTime(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    return static_cast<std::int64_t>(std::clamp<double>(std::floor(seconds), earliestTime, latestTime));
}

std::string formatUtc(const char* format, std::int64_t seconds)
{
    const CLocale cLocale;
    const std::tm fields = brokenDown(seconds);
    char text[256];
    return {text, std::strftime(text, sizeof text, format, &fields)};
}

std::optional<std::int64_t> pinnedProcessingTime()
{
    const std::optional<std::int64_t> seconds = processingTimeSetting();
    return seconds && isProcessingTime(*seconds) ? seconds : std::nullopt;
}

std::string pinnedProcessingTimeProblem()
{
    const char* text = std::getenv(processingTimeVariable);
    if (!text || pinnedProcessingTime())
        return {};
    const std::string setting = std::string(processingTimeVariable) + "=" + text;
    if (processingTimeSetting())
        return setting + " is outside the years 1970 to 9999: give whole seconds since 1970, at most " +
               std::to_string(latestTime);
    return setting + " is not a time: give whole seconds since 1970";
}

std::int64_t processingTime()
{
    return pinnedProcessingTime().value_or(std::time(nullptr));
}

void setTimeZone(std::string_view setting)
{
    const auto equals = std::min(setting.find('='), setting.size());
    setenv(std::string(setting.substr(0, equals)).c_str(), std::string(slice(setting, equals + 1)).c_str(),
           1);
    tzset();
}

} // namespace veyra
