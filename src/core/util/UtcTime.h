#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veyra {

inline constexpr int secondsPerDay = 86400;

/// A calendar date and time of day in UTC. No conversion here depends on TZ or the locale.
struct UtcTime {
    int year = 1970;
    int month = 1; ///< 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const UtcTime&, const UtcTime&) = default;
};

/// Seconds since 1970. A field outside its range carries into the next, as with `mktime`.
[[nodiscard]] std::int64_t toUnixTime(const UtcTime& time);

/// A time outside the years 1 to 9999 gives the nearest one inside.
[[nodiscard]] UtcTime fromUnixTime(std::int64_t seconds);

/// Whole seconds since 1970, rounded down and held within the years 1 to 9999; NaN gives 0.
[[nodiscard]] std::int64_t wholeUnixTime(double seconds);

/// `strftime` with English names.
[[nodiscard]] std::string formatUtc(const char* format, std::int64_t seconds);

/// Pins the time stamp of products, for products that can be compared.
inline constexpr const char* processingTimeVariable = "VEYRA_OVERRIDE_PROCESSING_TIME";

/// The seconds since 1970 in VEYRA_OVERRIDE_PROCESSING_TIME, when it holds a whole number of them within
/// the years 1970 to 9999.
[[nodiscard]] std::optional<std::int64_t> pinnedProcessingTime();

/// Why VEYRA_OVERRIDE_PROCESSING_TIME pins no time although it is set; empty when it does or is not set.
/// A program that writes products refuses to start while there is such a reason.
[[nodiscard]] std::string pinnedProcessingTimeProblem();

/// The time stamp of products: the pinned time, else now.
[[nodiscard]] std::int64_t processingTime();

/// Puts a setting such as "TZ=GMT0" into the environment.
void setTimeZone(std::string_view setting);

} // namespace veyra
