#pragma once

#include "core/wmo/WMO.h"

// The builders of the sections that `WMO` assembles.
namespace veyra::wmo {

/// Identification, date and position.
[[nodiscard]] WMOsection section1(const Levels& levels, WMOpartType part, TempMsgType type,
                                  const SndMetaData& meta);
/// The surface and the standard levels.
[[nodiscard]] WMOsection section2(const Levels& levels, WMOpartType part);
/// The tropopauses.
[[nodiscard]] WMOsection section3(const Levels& levels, WMOpartType part);
/// The maximum wind.
[[nodiscard]] WMOsection section4(const Levels& levels, WMOpartType part);
/// The significant levels of temperature and humidity.
[[nodiscard]] WMOsection section5(const Levels& levels, WMOpartType part);
/// The significant levels of wind.
[[nodiscard]] WMOsection section6(const Levels& levels, WMOpartType part);
/// The sounding system and the launch time.
[[nodiscard]] WMOsection section7(const SndMetaData& meta);
/// What a dropsonde's message has extrapolated.
[[nodiscard]] WMOsection section9(const Levels& levels, WMOpartType part);

/// The last standard level of a part A or C that section 2 gives a wind group (code table 1734).
[[nodiscard]] char Id(const Levels& levels, WMOpartType part);

/// Sets the 10166 layer of a section 9, between two pressures (hPa).
void addDoubtfulHts(WMOsection& section, double first, double second);
void removeDoubtfulHts(WMOsection& section);

} // namespace veyra::wmo
