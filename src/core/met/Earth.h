#pragma once

namespace veyra {

/// Length (km) of one degree of latitude, and of longitude, at a latitude in degrees.
[[nodiscard]] double kmperdeglat(double latitude);
[[nodiscard]] double kmperdeglon(double latitude);

/// The same meridian within -180 to 180 degrees. Of a difference of two longitudes, the short way round.
[[nodiscard]] double wrapLongitude(double degrees);

} // namespace veyra
