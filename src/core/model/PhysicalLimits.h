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
/// Degrees east. Some stations and files count eastward through the whole circle: such a longitude is read
/// as the same meridian within -180 to 180.
inline constexpr Range longitude{-180, 360};
/// m: the Earth's surface, from the shores of the Dead Sea (-430 m) to the highest summit (8849 m).
inline constexpr Range surfaceAltitude{-500, 9000};
/// m, geopotential or above the ellipsoid, of a record, a launch or the limit check: from the Earth's lowest
/// shore to above the highest balloon (53.7 km).
inline constexpr Range height{surfaceAltitude.min, 60000};
inline constexpr Range satellites{0, 32};
inline constexpr Range windError{0, 99};

// What the values of a record can be, where quality control keeps to narrower limits or checks none.

/// m/s, upward. A sonde falling freely from 40 km, where the air is thin, would come near 380 m/s.
inline constexpr Range ascentRate{-400, 400};
/// m/s, upward: twice the strongest updraught measured in a storm.
inline constexpr Range verticalWind{-100, 100};
/// %: in very dry air a sensor reads a little below 0, which quality control can force to 0.
inline constexpr Range sensorHumidity{-10, humidity.max};
/// °C: never above the temperature, and far below it only in the driest stratosphere.
inline constexpr Range dewPoint{-150, temperature.max};
/// m/s: the receiver's error of a wind speed, which no wind reaches. Quality control takes one beyond
/// `windError` as not known.
inline constexpr Range windSpeedError{windError.min, windSpeed.max};
/// The navigation systems together fly about 130 satellites, of which about half are in view at once.
inline constexpr Range satellitesInView{0, 100};

/// For the steps that read a launch value from the metadata, which the limit check does not reach.
[[nodiscard]] inline std::optional<double> launchValue(const LaunchParameter& launch, Range range,
                                                       bool useIgnored)
{
    return launch.avail(useIgnored) && range.holds(launch.value()) ? std::optional(launch.value())
                                                                   : std::nullopt;
}

} // namespace veyra::possible
