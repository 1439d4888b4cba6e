#include "core/wmo/WMO.h"

#include "core/model/SndMetaData.h"
#include "core/util/Numbers.h"
#include "core/util/UtcTime.h"
#include "core/wmo/AbrHeader.h"
#include "core/wmo/LevelGroups.h"
#include "core/wmo/Sections.h"

#include <algorithm>

namespace veyra {

namespace {

using namespace wmo;

WMOsection singleGroup(int number, std::string text)
{
    WMOsection section(number);
    section.append(std::move(text));
    return section;
}

WMOpart buildPart(const Levels& levels, WMOpartType partType, TempMsgType type, const SndMetaData& meta)
{
    WMOpart part{partType};
    part.addSection(section1(levels, partType, type, meta));
    if (partType == WMOpartType::A || partType == WMOpartType::C) {
        part.addSection(section2(levels, partType));
        part.addSection(section3(levels, partType));
        part.addSection(section4(levels, partType));
    } else {
        part.addSection(section5(levels, partType));
        part.addSection(section6(levels, partType));
    }
    part.addSection(section7(meta));
    if (type == TempMsgType::TempDrop) {
        part.addSection(section9(levels, partType));
        part.addSection(singleGroup(WMOsection::nationalNumber, "61616"));
    }
    part.addSection(singleGroup(WMOsection::trailerNumber, "="));
    return part;
}

/// It carries the time of coding, not of the launch.
AbrHeader ascentHeading(const SndMetaData& meta, const std::string& icao, const std::string& ttaaiiOverride)
{
    AbrHeader heading{.icao = icao, .ttaaiiOverride = ttaaiiOverride};
    heading.setTime(processingTime());
    if (meta.launchLat.avail(false) && meta.launchLon.avail(false)) {
        heading.lat = meta.launchLat.value();
        heading.lon = meta.launchLon.value();
    }
    return heading;
}

bool needsUpperParts(const Levels& levels)
{
    return std::any_of(levels.levels.begin(), levels.levels.end(), [](const Level& level) {
        return level.getFieldData(LevelFieldId::Pres).value_or(partBoundary) < partBoundary;
    });
}

template <typename Section, typename Parts>
std::vector<Section*> sectionsNumbered(Parts& parts, int number)
{
    std::vector<Section*> found;
    for (auto& part : parts)
        for (Section& section : part.sections)
            if (section.sectionNumber() == number)
                found.push_back(&section);
    return found;
}

} // namespace

TempMsgType tempMsgTypeFromOption(double value)
{
    return value > -1 && value < 4 ? static_cast<TempMsgType>(clampedInt(value)) : TempMsgType::TempMobil;
}

void WMOpart::addSection(WMOsection section)
{
    const auto place = std::find_if(sections.begin(), sections.end(), [&](const WMOsection& held) {
        return held.sectionNumber() >= section.sectionNumber();
    });
    sections.insert(place, std::move(section));
}

WMO::WMO(const Levels& levels, TempMsgType type, const SndMetaData& meta, bool excludeAbrHdr,
         const std::string& icao, const std::string& abrHdrOverride)
    : _type(type)
{
    for (const WMOpartType part : {WMOpartType::A, WMOpartType::B})
        parts.push_back(buildPart(levels, part, type, meta));
    if (needsUpperParts(levels))
        for (const WMOpartType part : {WMOpartType::C, WMOpartType::D})
            parts.push_back(buildPart(levels, part, type, meta));

    if (!excludeAbrHdr) {
        const AbrHeader heading = type == TempMsgType::TempDrop ? AbrHeader{.icao = "UZxx13"}
                                                                : ascentHeading(meta, icao, abrHdrOverride);
        parts.front().addSection(singleGroup(WMOsection::headingNumber, heading.build()));
    }
}

int WMO::groupCount() const
{
    std::size_t count = 0;
    for (const WMOpart& part : parts)
        for (const WMOsection& section : part.sections)
            count += section.groups.size();
    return static_cast<int>(count);
}

std::vector<WMOsection*> WMO::findSection(int number)
{
    return sectionsNumbered<WMOsection>(parts, number);
}

std::vector<const WMOsection*> WMO::findSection(int number) const
{
    return sectionsNumbered<const WMOsection>(parts, number);
}

void WMO::doubtfulHts(bool add, double first, double second, WMOpartType partType)
{
    for (WMOpart& part : parts) {
        for (WMOsection& section : part.sections) {
            if (part.type != partType || section.sectionNumber() != WMOsection::regionalNumber)
                continue;
            if (add)
                addDoubtfulHts(section, first, second);
            else
                removeDoubtfulHts(section);
        }
    }
}

} // namespace veyra
