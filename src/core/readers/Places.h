#pragma once

// Where a sonde can be: the places of its records, and how far it can drift between two of them. For the
// checks after the reader, in this folder only.
namespace veyra::places {

/// m: farther than a sonde's GPS position errs, or a position given to a tenth of a degree lies off.
inline constexpr double allowance = 50000;
/// m/s: no aircraft that drops sondes flies faster than 250 m/s, and no wind blows faster than 150 m/s.
inline constexpr double fastestDrift = 300;

struct Place {
    double time;
    double lat; ///< degrees north
    double lon; ///< degrees east
};

/// m between two places, as the distances north and east; the short way round the circle.
[[nodiscard]] double distanceBetween(const Place& from, const Place& to);

/// Whether the place lies farther from the other than a sonde drifts in the time between them.
[[nodiscard]] bool outOfReach(const Place& from, const Place& place);

} // namespace veyra::places
