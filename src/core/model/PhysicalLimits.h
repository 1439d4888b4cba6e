#pragma once

#include "core/model/LaunchParameter.h"

#include <optional>

// What no sounding can go beyond.
namespace veyra::possible {

/// Both limits belong to it, and NaN does not.
struct Range {
    double min;
    double max;

    [[nodiscard]] constexpr bool holds(double value) const { return value >= min && value <= max; }
};

inline constexpr Range pressure{1, 1200};     ///< hPa
inline constexpr Range temperature{-100, 50}; ///< °C
inline constexpr Range humidity{0, 120};      ///< %
inline constexpr Range windSpeed{0, 150};     ///< m/s
inline constexpr Range windDirection{0, 360}; ///< degrees
inline constexpr Range latitude{-90, 90};     ///< degrees north
inline constexpr Range longitude{-180, 180};  ///< degrees east
/// Some stations count their longitude eastward through the whole circle.
inline constexpr Range launchLongitude{-180, 360};
inline constexpr Range gpsAltitude{-300, 40000}; ///< m
/// m: the Earth's surface, from the shores of the Dead Sea (-430 m) to the highest summit (8849 m).
inline constexpr Range surfaceAltitude{-500, 9000};
inline constexpr Range satellites{0, 32};
inline constexpr Range windError{0, 99};

/// For the steps that read a launch value from the metadata, which the limit check does not reach.
[[nodiscard]] inline std::optional<double> launchValue(const LaunchParameter& launch, Range range,
                                                       bool useIgnored)
{
    return launch.avail(useIgnored) && range.holds(launch.value()) ? std::optional(launch.value())
                                                                   : std::nullopt;
}

} // namespace veyra::possible
