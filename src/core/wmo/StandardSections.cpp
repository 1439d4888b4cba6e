#include "core/met/Wind.h"
#include "core/util/Numbers.h"
#include "core/wmo/CodeFigures.h"
#include "core/wmo/LevelGroups.h"
#include "core/wmo/Sections.h"

#include <algorithm>
#include <cmath>

namespace veyra::wmo {

namespace {

std::vector<Level> standardLevels(const Levels& levels, WMOpartType part)
{
    return levelsOfPart(levels, {LevelType::Standard}, part, Excluded::Kept);
}

/// The lowest pressure at which one of the levels has a wind speed.
std::optional<double> highestWindLevel(const std::vector<Level>& levels)
{
    std::optional<double> top;
    for (const Level& level : levels)
        if (level.getFieldData(LevelFieldId::Wspd) && (!top || pressureOf(level) < *top))
            top = pressureOf(level);
    return top;
}

/// Id cannot tell 250 from 200 hPa, nor 150 from 100 hPa, so the upper level needs a wind group too.
double lastWindGroup(double highestWind)
{
    return highestWind == 250 || highestWind == 150 ? highestWind - 50 : highestWind;
}

void appendSurface(WMOsection& section, const Levels& levels)
{
    auto surface = firstLevel(levels, LevelType::ExtrapolatedSfcPres, Excluded::Kept);
    if (!surface)
        surface = firstLevel(levels, LevelType::SurfaceThermo, Excluded::Kept);
    const auto wind = firstLevel(levels, LevelType::SurfaceWinds, Excluded::Kept);

    section.append("99" + (surface && !surface->tag() ? PPP(pressureOf(*surface)) : "///"));
    section.append(surface ? TTTDD(*surface) : "/////");
    section.append(surface && wind ? ddfff(*wind) : "/////");
}

/// 88999 and 77999 say that there is no such level, so one at 99.9 hPa is sent a tenth higher up.
std::string indicatorAndPressure(const std::string& indicator, const Level& level)
{
    const std::string group = indicator + PPP(pressureOf(level));
    return group == "88999" || group == "77999" ? indicator + "998" : group;
}

WindComponents componentsOf(const Level& level)
{
    return UandV(*level.getFieldData(LevelFieldId::Wspd), *level.getFieldData(LevelFieldId::Wdir));
}

/// The length of the vector difference in knots.
std::string shear(const Level& maximum, const std::optional<Level>& other)
{
    if (!other || !hasWind(*other))
        return "//";
    const WindComponents a = componentsOf(maximum);
    const WindComponents b = componentsOf(*other);
    return figures(std::min(knotsPerMetrePerSecond * std::hypot(a.u - b.u, a.v - b.v), 99.0), 2);
}

/// Of the shear levels on that side of the maximum wind, the one 914 m from it, or the nearest when the
/// heights are unknown. Each maximum wind has its own.
std::optional<Level> shearOf(const Level& maximum, const Levels& levels, LevelType type)
{
    const bool above = type == LevelType::WindShearAbove;
    const double p = pressureOf(maximum);
    const auto alt = maximum.getFieldData(LevelFieldId::Alt);
    const auto distance = [&](const Level& level) {
        const auto shearAlt = level.getFieldData(LevelFieldId::Alt);
        constexpr double depth = 914; // m
        return alt && shearAlt ? std::abs(*shearAlt - (*alt + (above ? depth : -depth)))
                               : std::abs(pressureOf(level) - p);
    };
    std::optional<Level> nearest;
    for (const Level& level : levels.subsetByType(type, 0, anyPressure, false))
        if ((above ? pressureOf(level) < p : pressureOf(level) > p) &&
            (!nearest || distance(level) < distance(*nearest)))
            nearest = level;
    return nearest;
}

} // namespace

char Id(const Levels& levels, WMOpartType part)
{
    constexpr struct {
        double pressure;
        char id;
    } indicators[] = {{1000, '0'}, {925, '9'}, {850, '8'}, {700, '7'}, {500, '5'}, {400, '4'}, {300, '3'},
                      {200, '2'},  {100, '1'}, {70, '7'},  {50, '5'},  {30, '3'},  {20, '2'},  {0, '1'}};

    if (const auto top = highestWindLevel(standardLevels(levels, part)))
        for (const auto& indicator : indicators)
            if (*top >= indicator.pressure)
                return indicator.id;
    return '/';
}

WMOsection section2(const Levels& levels, WMOpartType part)
{
    WMOsection section(2);
    if (part == WMOpartType::A)
        appendSurface(section, levels);

    const std::vector<Level> standard = standardLevels(levels, part);
    const auto highestWind = highestWindLevel(standard);
    for (auto level = standard.rbegin(); level != standard.rend(); ++level) {
        section.append(PPhhh(*level));
        section.append(TTTDD(*level));
        if (highestWind && pressureOf(*level) >= lastWindGroup(*highestWind))
            section.append(ddfff(*level));
    }
    return section;
}

WMOsection section3(const Levels& levels, WMOpartType part)
{
    WMOsection section(3);
    const std::vector<Level> tropopauses = levelsOfPart(levels, {LevelType::Tropopause}, part);
    if (tropopauses.empty())
        section.append("88999");
    for (auto level = tropopauses.rbegin(); level != tropopauses.rend(); ++level) {
        section.append(indicatorAndPressure("88", *level));
        section.append(TTTDD(*level));
        section.append(ddfff(*level));
    }
    return section;
}

WMOsection section4(const Levels& levels, WMOpartType part)
{
    WMOsection section(4);
    const auto maximum = firstLevel(levels, LevelType::MaximumWind, part);
    if (!maximum || !hasWind(*maximum)) {
        section.append("77999");
        return section;
    }

    const auto uppermost = firstLevel(levels, LevelType::UppermostWinds, part);
    const bool atTop = uppermost && pressureOf(*uppermost) == pressureOf(*maximum);
    section.append(indicatorAndPressure(atTop ? "66" : "77", *maximum));
    section.append(ddfff(*maximum));
    section.append("4" + shear(*maximum, shearOf(*maximum, levels, LevelType::WindShearBelow)) +
                   shear(*maximum, shearOf(*maximum, levels, LevelType::WindShearAbove)));
    return section;
}

} // namespace veyra::wmo
