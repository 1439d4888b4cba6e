#pragma once

#include <string>

// Physical values as the figures of the TEMP code forms (WMO-No. 306, volume I.1). Pressures in hPa,
// temperatures in °C, humidities in %, speeds in m/s, heights in m, positions in degrees north and east.
// A value that is not finite or does not fit gives slashes of the same width.
namespace veyra::wmo {

/// `value` rounded and filled with zeros to `width`.
[[nodiscard]] std::string figures(double value, int width);

/// Whole hectopascals without the thousands from 100 hPa on, tenths below.
[[nodiscard]] std::string PPP(double p);
/// Whole hectopascals without the thousands at any height.
[[nodiscard]] std::string wholePPP(double p);
/// The indicator of a standard level.
[[nodiscard]] std::string PP(double p);

/// Tenths of a degree; the last figure is made even above zero and odd below (code table 3931).
[[nodiscard]] std::string TTT(double t);
/// The dew-point depression (code table 0777).
[[nodiscard]] std::string DD(double t, double rh);

/// Tens of degrees (code table 0877), then knots plus 500 for the direction's units figure 5.
[[nodiscard]] std::string ddfff(double speed, double direction);

/// The last three figures of the height: metres below 500 hPa, else decametres; 500 plus the depth below
/// sea level.
[[nodiscard]] std::string hhh(double height, double p);

/// The last figure of a level's number, twice.
[[nodiscard]] std::string nn(int number);

[[nodiscard]] bool isPosition(double lat, double lon);
/// Qc (code table 3333).
[[nodiscard]] char quadrant(double lat, double lon);
/// MMMULaULo (code table 2590), of the position rounded to tenths as it is sent.
[[nodiscard]] std::string marsden(double lat, double lon);

/// The region letters of a heading: "NT" Atlantic, "PN" eastern and "PA" western Pacific.
[[nodiscard]] std::string GeoRegion(double lat, double lon);

} // namespace veyra::wmo
