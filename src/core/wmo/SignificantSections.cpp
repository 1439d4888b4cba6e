#include "core/wmo/CodeFigures.h"
#include "core/wmo/LevelGroups.h"
#include "core/wmo/Sections.h"

#include <algorithm>

namespace veyra::wmo {

namespace {

using enum LevelType;

bool isObservedSurface(const Level& level)
{
    return (level.levelType() == SurfaceThermo && level.getFieldData(LevelFieldId::Tdry)) ||
           (level.levelType() == SurfaceWinds && hasWind(level));
}

/// One level for each coded pressure, the lowest pressure first: the first of each run, but an observed
/// surface before all others.
std::vector<Level> removeDupLevels(std::vector<Level> levels)
{
    std::stable_sort(levels.begin(), levels.end(), inMessageOrder);
    std::vector<Level> unique;
    for (Level& level : levels) {
        if (unique.empty() || PPP(pressureOf(unique.back())) != PPP(pressureOf(level)))
            unique.push_back(std::move(level));
        else if (isObservedSurface(level) && !isObservedSurface(unique.back()))
            unique.back() = std::move(level);
    }
    return unique;
}

/// Pairs of nnPPP and a data group, from the bottom up. The number 00 is kept for the surface.
void appendNumbered(WMOsection& section, const std::vector<Level>& levels, WMOpartType part,
                    LevelType surface, std::string (*dataGroup)(const Level&))
{
    const bool fromSurface =
        part == WMOpartType::B && !levels.empty() && levels.back().levelType() == surface;
    if (part == WMOpartType::B && !fromSurface) {
        section.append("00///");
        section.append("/////");
    }

    int number = fromSurface ? 0 : 1;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        section.append(nn(number) + PPP(pressureOf(*level)));
        section.append(dataGroup(*level));
        number = number % 9 + 1;
    }
}

} // namespace

WMOsection section5(const Levels& levels, WMOpartType part)
{
    const std::vector<LevelType> types = {
        ExtrapolatedSfcPres, SurfaceThermo,       UppermostThermo, LowermostThermo,   Mb110Temperature,
        InversionTop,        InversionBottom,     MissingTdryTop,  MissingTdryBottom, MissingRHTop,
        MissingRHBottom,     StationBasePressure, Freezing,        GDLTemperature,    GDLRH};

    WMOsection section(5);
    appendNumbered(section, removeDupLevels(levelsOfPart(levels, types, part)), part, SurfaceThermo, TTTDD);
    return section;
}

WMOsection section6(const Levels& levels, WMOpartType part)
{
    const std::vector<LevelType> types = {SurfaceWinds, UppermostWinds, LowermostWinds,
                                          Mb110Winds,   GDLWindSpeed,   GDLWindDirection};

    WMOsection section(6);
    const std::vector<Level> winds = removeDupLevels(levelsOfPart(levels, types, part));
    if (!winds.empty()) {
        section.append("21212", true);
        appendNumbered(section, winds, part, SurfaceWinds, ddfff);
    }
    return section;
}

} // namespace veyra::wmo
