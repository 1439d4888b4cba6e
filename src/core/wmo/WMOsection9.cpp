#include "core/wmo/CodeFigures.h"
#include "core/wmo/LevelGroups.h"
#include "core/wmo/Sections.h"

namespace veyra::wmo {

namespace {

constexpr const char* regionalData = "51515";
constexpr const char* doubtfulHeights = "10166";
constexpr const char* extrapolatedHeight = "10190";
constexpr const char* extrapolatedSurface = "10191";

bool holds(const WMOsection& section, std::size_t index, const char* text)
{
    return index < section.groups.size() && section.groups[index].text() == text;
}

void removeLayer(WMOsection& section)
{
    if (holds(section, 0, regionalData) && holds(section, 1, doubtfulHeights)) {
        section.deleteGroup(2);
        section.deleteGroup(1);
    }
}

} // namespace

WMOsection section9(const Levels& levels, WMOpartType part)
{
    const std::vector<Level> heights = levelsOfPart(levels, {LevelType::ExtrapolatedAltitude}, part);
    const bool surface = firstLevel(levels, LevelType::ExtrapolatedSfcPres, part).has_value();

    WMOsection section(WMOsection::regionalNumber);
    if (surface || !heights.empty())
        section.append(regionalData, true);
    for (auto level = heights.rbegin(); level != heights.rend(); ++level) {
        section.append(extrapolatedHeight);
        section.append(PPhhh(*level));
    }
    if (surface)
        section.append(extrapolatedSurface);
    return section;
}

void addDoubtfulHts(WMOsection& section, double first, double second)
{
    if (!holds(section, 0, regionalData))
        section.insertGroup(regionalData, 0).newLine(true);
    removeLayer(section);
    section.insertGroup(doubtfulHeights, 1);
    section.insertGroup("0" + PP(first) + PP(second), 2);
}

void removeDoubtfulHts(WMOsection& section)
{
    removeLayer(section);
    if (section.groups.size() == 1 && holds(section, 0, regionalData))
        section.groups.clear();
}

} // namespace veyra::wmo
