#include "core/readers/Places.h"

#include "core/met/Earth.h"

#include <algorithm>
#include <cmath>

namespace veyra::places {

double distanceBetween(const Place& from, const Place& to)
{
    const double north = (to.lat - from.lat) * kmperdeglat(from.lat) * 1000;
    const double east = wrapLongitude(to.lon - from.lon) * std::max(kmperdeglon(from.lat), 0.0) * 1000;
    return std::hypot(north, east);
}

bool outOfReach(const Place& from, const Place& place)
{
    const double since = std::abs(place.time - from.time);
    return distanceBetween(from, place) > allowance + fastestDrift * since;
}

} // namespace veyra::places
