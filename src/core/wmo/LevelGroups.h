#pragma once

#include "core/levels/Levels.h"
#include "core/wmo/WMO.h"

// What the sections share in choosing levels and coding them.
namespace veyra::wmo {

/// hPa. This level and all below it belong to parts A and B.
inline constexpr double partBoundary = 100;
/// hPa, more than any level has.
inline constexpr double anyPressure = 2000;

/// Whether the levels that the user excluded are wanted.
enum class Excluded { LeftOut, Kept };

/// The levels of these types in the layer that the part covers, the lowest pressure first.
[[nodiscard]] std::vector<Level> levelsOfPart(const Levels& levels, const std::vector<LevelType>& types,
                                              WMOpartType part, Excluded excluded = Excluded::LeftOut);

/// The level of this type with the lowest pressure, in the part's layer or in the whole sounding.
[[nodiscard]] std::optional<Level> firstLevel(const Levels& levels, LevelType type, WMOpartType part);
[[nodiscard]] std::optional<Level> firstLevel(const Levels& levels, LevelType type,
                                              Excluded excluded = Excluded::LeftOut);

/// The missing value when there is none.
[[nodiscard]] double pressureOf(const Level& level);

/// These have slashes for whatever the level lacks, and for all but PP of a level that is excluded.
[[nodiscard]] std::string PPhhh(const Level& level);
[[nodiscard]] std::string TTTDD(const Level& level);
[[nodiscard]] std::string ddfff(const Level& level);

[[nodiscard]] bool hasWind(const Level& level);

} // namespace veyra::wmo
