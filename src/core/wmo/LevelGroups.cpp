#include "core/wmo/LevelGroups.h"

#include "core/wmo/CodeFigures.h"

namespace veyra::wmo {

namespace {

std::optional<Level> firstOf(const std::vector<Level>& levels)
{
    if (levels.empty())
        return std::nullopt;
    return levels.front();
}

std::optional<double> reported(const Level& level, LevelFieldId field)
{
    if (level.tag())
        return std::nullopt;
    return level.getFieldData(field);
}

} // namespace

std::vector<Level> levelsOfPart(const Levels& levels, const std::vector<LevelType>& types, WMOpartType part,
                                Excluded excluded)
{
    const bool lower = part == WMOpartType::A || part == WMOpartType::B;
    return levels.subsetByType(types, lower ? partBoundary : 0, lower ? anyPressure : partBoundary,
                               excluded == Excluded::Kept);
}

std::optional<Level> firstLevel(const Levels& levels, LevelType type, WMOpartType part)
{
    return firstOf(levelsOfPart(levels, {type}, part));
}

std::optional<Level> firstLevel(const Levels& levels, LevelType type, Excluded excluded)
{
    return firstOf(levels.subsetByType(type, 0, anyPressure, excluded == Excluded::Kept));
}

double pressureOf(const Level& level)
{
    return level.getFieldData(LevelFieldId::Pres).value_or(missingValue);
}

std::string PPhhh(const Level& level)
{
    const double p = pressureOf(level);
    const auto height = reported(level, LevelFieldId::Alt);
    return PP(p) + (height ? hhh(*height, p) : "///");
}

std::string TTTDD(const Level& level)
{
    const auto t = reported(level, LevelFieldId::Tdry);
    const auto rh = reported(level, LevelFieldId::RH);
    const std::string temperature = t ? TTT(*t) : "///";
    return temperature + (t && rh && temperature != "///" ? DD(*t, *rh) : "//");
}

std::string ddfff(const Level& level)
{
    const auto speed = reported(level, LevelFieldId::Wspd);
    const auto direction = reported(level, LevelFieldId::Wdir);
    return speed && direction ? ddfff(*speed, *direction) : "/////";
}

bool hasWind(const Level& level)
{
    return level.getFieldData(LevelFieldId::Wspd) && level.getFieldData(LevelFieldId::Wdir);
}

} // namespace veyra::wmo
