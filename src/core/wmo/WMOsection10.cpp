#include "core/wmo/WMOsection10.h"

#include "core/model/SndMetaData.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "core/util/UtcTime.h"
#include "core/wmo/CodeFigures.h"
#include "core/wmo/LevelGroups.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

using namespace wmo;

auto findGroup(WMOsection& section, std::string_view indicator)
{
    return std::find_if(section.groups.begin(), section.groups.end(),
                        [&](const WMOcodeGroup& group) { return group.text().starts_with(indicator); });
}

/// The level that a remark is made from; one without fields when there is none.
Level remarkLevel(const Levels& levels, LevelType type)
{
    return firstLevel(levels, type).value_or(Level(type));
}

/// hhmmss of a time in seconds since the launch, to the nearest second.
std::string timeOfDay(double sinceLaunch, const SndMetaData& meta)
{
    if (meta.hour < 0 || meta.hour > 23 || meta.min < 0 || meta.min > 59 || meta.sec < 0 || meta.sec > 60)
        return "//////";
    return formatUtc("%H%M%S", toUnixTime({.hour = meta.hour, .minute = meta.min, .second = meta.sec}) +
                                   clampedInt(std::round(sinceLaunch)));
}

/// Such as 2543N08012W, in hundredths of a degree.
std::optional<std::string> position(const Level& level)
{
    const auto lat = level.getFieldData(LevelFieldId::Latitude);
    const auto lon = level.getFieldData(LevelFieldId::Longitude);
    if (!lat || !lon || !isPosition(*lat, *lon))
        return std::nullopt;
    return figures(100 * std::abs(*lat), 4) + (*lat < 0 ? "S" : "N") + figures(100 * std::abs(*lon), 5) +
           (*lon < 0 ? "W" : "E");
}

bool hasPositionAndTime(const Level& level)
{
    return level.getFieldData(LevelFieldId::Latitude) && level.getFieldData(LevelFieldId::Longitude) &&
           level.getFieldData(LevelFieldId::Time);
}

// Each remark begins with its blank, and is empty when it cannot be made.

std::string splashRemark(const Level& surface, const SndMetaData& meta)
{
    const auto where = position(surface);
    const auto time = surface.getFieldData(LevelFieldId::Time);
    if (!where)
        return {};
    return " SPL " + *where + (time ? " " + timeOfDay(*time, meta).substr(0, 4) : "");
}

std::string locationRemark(const std::string& keyword, const Level& level, const SndMetaData& meta)
{
    const auto where = position(level);
    const auto time = level.getFieldData(LevelFieldId::Time);
    return where && time ? " " + keyword + " " + *where + " " + timeOfDay(*time, meta) : "";
}

std::string lastWindRemark(const Level& level)
{
    const std::string height = figures(level.getFieldData(LevelFieldId::Alt).value_or(missingValue), 3);
    return allDigits(height) ? " LST WND " + height : "";
}

std::string boundaryLayerRemark(const Level& level)
{
    return hasWind(level) ? " MBL WND " + ddfff(level) : "";
}

std::string deepLayerRemark(const Level& level)
{
    const auto bottom = level.getFieldData(LevelFieldId::PresBot);
    const auto top = level.getFieldData(LevelFieldId::PresTop);
    if (!hasWind(level) || !bottom || !top)
        return {};
    return " DLM WND " + ddfff(level) + " " + wholePPP(*bottom) + wholePPP(*top);
}

std::string lowest150mRemark(const Level& level)
{
    const double altitude = level.getFieldData(LevelFieldId::Alt).value_or(missingValue);
    const std::string height = figures(std::trunc(altitude), 3);
    return hasWind(level) && allDigits(height) ? " WL150 " + ddfff(level) + " " + height : "";
}

std::string textRemark(const std::string& lead, const std::string& text)
{
    return text.empty() ? "" : lead + text;
}

} // namespace

void set61616(WMOsection& section, const std::string& text)
{
    const auto line = findGroup(section, "61616");
    const auto remarks = findGroup(section, "62626");
    if (line < remarks)
        section.groups.erase(line, remarks);
    section.insertGroup("61616 " + text, 0).newLine(true);
}

void set62626(WMOsection& section, const DropRemarks& remarks, const Levels& levels, const SndMetaData& meta)
{
    const auto level = [&](LevelType type) { return remarkLevel(levels, type); };
    const Level gpsSplash = level(LevelType::SplashLocation);

    std::string text = textRemark(" ", remarks.text);
    if (!hasPositionAndTime(gpsSplash))
        text += splashRemark(level(LevelType::SurfaceThermo), meta);
    text += lastWindRemark(level(LevelType::LastWindAltitude));
    text += boundaryLayerRemark(level(LevelType::MeanBLWind));
    text += textRemark(" AEV ", remarks.aev);
    if (remarks.rexmt >= 0)
        text += stringFormat(" REXMT OF OB %02d", remarks.rexmt);
    if (remarks.corrected)
        text += " CORRECTED RPT";
    if (remarks.lastReport)
        text += " LAST REPORT";
    text += deepLayerRemark(level(LevelType::DeepLayerMeanWind));
    text += lowest150mRemark(level(LevelType::MeanWind150m));
    text += textRemark(" ATCF ", remarks.atcf);
    text += locationRemark("REL", level(LevelType::ReleaseLocation), meta);
    text += locationRemark("SPG", gpsSplash, meta);

    section.groups.erase(findGroup(section, "62626"), section.groups.end());
    if (!text.empty())
        section.append("62626" + text, true);
}

} // namespace veyra
