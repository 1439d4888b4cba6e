#pragma once

/// The topics of the processing summary that several steps write to.
namespace veyra::topic {

inline constexpr const char* description = "Description";
inline constexpr const char* userModifications = "User Modifications";
inline constexpr const char* pressure = "QC for Pressure";
inline constexpr const char* vvPressure = "QC for VV Pressure";
inline constexpr const char* temperature = "QC for Temperature";
inline constexpr const char* humidity = "QC for Relative Humidity";
inline constexpr const char* winds = "QC for Winds";
inline constexpr const char* gpsPosition = "QC for GPS Position";
inline constexpr const char* gpsAltitude = "QC for GPS Altitude";

} // namespace veyra::topic
