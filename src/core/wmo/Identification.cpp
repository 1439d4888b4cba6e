#include "core/model/SndMetaData.h"
#include "core/util/UtcTime.h"
#include "core/wmo/CodeFigures.h"
#include "core/wmo/LevelGroups.h"
#include "core/wmo/Sections.h"

#include <algorithm>
#include <cmath>

namespace veyra::wmo {

namespace {

constexpr bool within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

std::string twoFigures(int value, int highest)
{
    return within(value, 0, highest) ? figures(value, 2) : "//";
}

/// A code that came from the input file, or slashes when it would spoil its group.
std::string codeText(const std::string& text, std::size_t width)
{
    const bool fits = text.size() == width && text.find_first_not_of("0123456789/") == std::string::npos;
    return fits ? text : std::string(width, '/');
}

std::string MiMiMjMj(TempMsgType type, WMOpartType part)
{
    constexpr std::string_view typeLetters = "TUIX";
    constexpr std::string_view partLetters = "ABCD";
    return std::string(2, typeLetters[static_cast<int>(type)]) +
           std::string(2, partLetters[static_cast<int>(part)]) + " ";
}

/// The launch, rounded to the nearest hour. 50 added to the day says that speeds are in knots.
std::string YYGG(const SndMetaData& meta, bool knots)
{
    UtcTime time{meta.year, meta.month, meta.day, meta.hour};
    if (within(meta.hour, 0, 23) && within(meta.min, 30, 59) && ++time.hour == 24)
        time = fromUnixTime(toUnixTime(time));
    const std::string day = within(meta.day, 1, 31) ? figures(time.day + (knots ? 50 : 0), 2) : "//";
    return day + twoFigures(time.hour, 23);
}

std::string lastFigureOfDate(const Levels& levels, WMOpartType part, const SndMetaData& meta)
{
    if (part == WMOpartType::B)
        return codeText(meta.WMOequipType, 1);
    return {part == WMOpartType::D ? '/' : Id(levels, part)};
}

bool anyWindSpeed(const Levels& levels)
{
    return std::any_of(levels.levels.begin(), levels.levels.end(),
                       [](const Level& level) { return level.getFieldData(LevelFieldId::Wspd).has_value(); });
}

std::optional<Levels::Position> positionOf(const Levels& levels, TempMsgType type, const SndMetaData& meta)
{
    if (meta.launchLat.avail(false) && meta.launchLon.avail(false))
        return Levels::Position{meta.launchLat.value(), meta.launchLon.value()};
    return type == TempMsgType::TempDrop ? levels.highestPos() : std::nullopt;
}

void appendPosition(WMOsection& section, std::optional<Levels::Position> position)
{
    if (!position || !isPosition(position->lat, position->lon)) {
        for (const char* group : {"99///", "/////", "/////"})
            section.append(group);
        return;
    }
    const auto [lat, lon] = *position;
    section.append("99" + figures(10 * std::abs(lat), 3));
    section.append(quadrant(lat, lon) + figures(10 * std::abs(lon), 4));
    section.append(marsden(lat, lon));
}

/// h0h0h0h0im (code table 1845): 1 is metres known to 3 m, 4 metres known to worse than 20 m.
std::string elevation(const LaunchParameter& altitude)
{
    if (!altitude.avail(false))
        return "00004";
    const std::string metres = figures(altitude.value(), 4);
    return metres + (metres == "////" ? "/" : "1");
}

} // namespace

WMOsection section1(const Levels& levels, WMOpartType part, TempMsgType type, const SndMetaData& meta)
{
    WMOsection section(1);
    section.append(MiMiMjMj(type, part), part == WMOpartType::A || part == WMOpartType::C);
    if (type == TempMsgType::TempShip || type == TempMsgType::TempMobil)
        section.append(meta.callSign);

    const bool knots = type != TempMsgType::TempDrop || anyWindSpeed(levels);
    section.append(YYGG(meta, knots) + lastFigureOfDate(levels, part, meta));

    if (type == TempMsgType::Temp)
        section.append(meta.BSN);
    else
        appendPosition(section, positionOf(levels, type, meta));
    if (type == TempMsgType::TempMobil)
        section.append(elevation(meta.launchAlt));
    return section;
}

WMOsection section7(const SndMetaData& meta)
{
    // These two dropsondes have three figures in common code table C-2; 96 is "descending sonde".
    const bool threeFigures = meta.WMOsondeType == "191" || meta.WMOsondeType == "193";

    WMOsection section(7);
    section.append("31313", true);
    section.append(codeText(meta.WMOradCorrection, 1) + codeText(threeFigures ? "96" : meta.WMOsondeType, 2) +
                   codeText(meta.WMOtrackingType, 2));
    section.append("8" + twoFigures(meta.hour, 23) + twoFigures(meta.min, 59));
    return section;
}

} // namespace veyra::wmo
