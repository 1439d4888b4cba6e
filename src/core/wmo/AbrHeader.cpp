#include "core/wmo/AbrHeader.h"

#include "core/util/UtcTime.h"
#include "core/wmo/CodeFigures.h"
#include "core/wmo/WMOsection.h"

namespace veyra {

void AbrHeader::setTime(std::int64_t seconds)
{
    const UtcTime time = fromUnixTime(seconds);
    day = time.day;
    hour = time.hour;
    minute = time.minute;
}

std::string AbrHeader::build() const
{
    const std::string ttaaii =
        ttaaiiOverride.empty() ? "UZ" + wmo::GeoRegion(lat, lon) + "13" : ttaaiiOverride;
    const auto pinned = pinnedProcessingTime();
    const std::string time = pinned ? formatUtc("%d%H%M", *pinned)
                                    : wmo::figures(day, 2) + wmo::figures(hour, 2) + wmo::figures(minute, 2);
    return ttaaii + " " + icao + " " + time + (bbb.empty() ? "" : " " + bbb);
}

void AbrHeader::create(WMOsection& section) const
{
    section.groups.clear();
    section.append(build());
}

} // namespace veyra
