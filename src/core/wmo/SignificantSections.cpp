#include "core/wmo/CodeFigures.h"
#include "core/wmo/LevelGroups.h"
#include "core/wmo/Sections.h"

#include <algorithm>
#include <span>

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

/// Pairs of nnPPP and a data group, from the bottom up. The number 00 is kept for the surface, a level of
/// one of the `surfaces` types.
void appendNumbered(WMOsection& section, const std::vector<Level>& levels, WMOpartType part,
                    std::span<const LevelType> surfaces, std::string (*dataGroup)(const Level&))
{
    const bool fromSurface = part == WMOpartType::B && !levels.empty() &&
                             std::ranges::find(surfaces, levels.back().levelType()) != surfaces.end();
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

    // The surface pressure of a drop that has none observed is extrapolated, and part A codes it as the
    // surface: so does part B.
    constexpr LevelType surfaces[] = {SurfaceThermo, ExtrapolatedSfcPres};
    WMOsection section(5);
    appendNumbered(section, removeDupLevels(levelsOfPart(levels, types, part)), part, surfaces, TTTDD);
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
        constexpr LevelType surfaces[] = {SurfaceWinds};
        appendNumbered(section, winds, part, surfaces, ddfff);
    }
    return section;
}

} // namespace veyra::wmo
