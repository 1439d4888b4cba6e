#pragma once

#include <string_view>

/// The identifiers of the series in an `Observation`.
namespace veyra::seriesId {

// As read. The three numbered humidities exist only for a sonde with several channels; "RawRH" is then
// a copy of the one in use.
inline constexpr std::string_view rawTime = "RawTime";
inline constexpr std::string_view rawPres = "RawPres";
inline constexpr std::string_view rawTdry = "RawTdry";
inline constexpr std::string_view rawRH = "RawRH";
inline constexpr std::string_view rawRH0 = "RawRH0";
inline constexpr std::string_view rawRH1 = "RawRH1";
inline constexpr std::string_view rawRH2 = "RawRH2";
inline constexpr std::string_view rawWdir = "RawWdir";
inline constexpr std::string_view rawWspd = "RawWspd";
inline constexpr std::string_view rawDz = "RawDz";
inline constexpr std::string_view rawLon = "RawLon";
inline constexpr std::string_view rawLat = "RawLat";
inline constexpr std::string_view rawAlt = "RawAlt";
inline constexpr std::string_view rawGpsAlt = "RawGpsAlt";
inline constexpr std::string_view rawSats = "RawSats";
inline constexpr std::string_view rawDp = "RawDp";
inline constexpr std::string_view rawMr = "RawMr";
inline constexpr std::string_view rawVt = "RawVt";
inline constexpr std::string_view rawPtemp = "RawPtemp";
inline constexpr std::string_view rawWe = "RawWe";
inline constexpr std::string_view rawW = "RawW";

// Rebuilt for every run of quality control. The two of the vertical-velocity check exist only for a
// descending sounding.
inline constexpr std::string_view qcTime = "QCTime";
inline constexpr std::string_view qcPres = "QCPres";
inline constexpr std::string_view qcTdry = "QCTdry";
inline constexpr std::string_view qcRH = "QCRH";
inline constexpr std::string_view qcWdir = "QCWdir";
inline constexpr std::string_view qcWspd = "QCWspd";
inline constexpr std::string_view qcU = "QCU";
inline constexpr std::string_view qcV = "QCV";
inline constexpr std::string_view qcW = "QCW";
inline constexpr std::string_view qcDz = "QCDz";
inline constexpr std::string_view qcLat = "QCLat";
inline constexpr std::string_view qcLon = "QCLon";
inline constexpr std::string_view qcGpsLat = "QCGpsLat";
inline constexpr std::string_view qcGpsLon = "QCGpsLon";
inline constexpr std::string_view qcGpsAlt = "QCGpsAlt";
inline constexpr std::string_view qcAltUp = "QCAltUp";
inline constexpr std::string_view qcAltDn = "QCAltDn";
inline constexpr std::string_view qcAltMissing = "QCAltMissing";
inline constexpr std::string_view qcVVPres = "QCVVPres";
inline constexpr std::string_view qcVVDz = "QCVVDz";
inline constexpr std::string_view qcRawSats = "QCRawSats";
inline constexpr std::string_view qcRawDp = "QCRawDp";
inline constexpr std::string_view qcRawMr = "QCRawMr";
inline constexpr std::string_view qcRawVt = "QCRawVt";
inline constexpr std::string_view qcRawPtemp = "QCRawPtemp";

} // namespace veyra::seriesId
