// The launch position where the file gives none, or none that can stand. The message places the whole flight
// by it, and a sonde's first position is where it was launched, but for the drift of a few seconds.
#include "core/readers/SoundingFile.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <optional>
#include <utility>

namespace veyra {

namespace {

/// s after the launch: within this the sonde has drifted less than the tenth of a degree that the message
/// codes, even in the fastest wind.
constexpr double nearLaunch = 10;

struct Position {
    double time;
    double lat;
    double lon;
};

/// The first record that holds a latitude and a longitude both.
std::optional<Position> firstPosition(const Series& lats, const Series& lons)
{
    for (const Value& lat : lats) {
        if (isMissing(lat.data()))
            continue;
        const int index = lons.indexFromTime(lat.time());
        if (index >= 0 && !isMissing(lons.data(index)))
            return Position{lat.time(), lat.data(), lons.data(index)};
    }
    return std::nullopt;
}

} // namespace

void SoundingFile::takeLaunchPositionFromRecords()
{
    // A value that the file gives, but that cannot stand, has been named already, and is not replaced.
    const auto absent = [this](Quantity quantity) {
        return isMissing(_launch[quantity]) && !_launch.unreadable[static_cast<std::size_t>(quantity)];
    };
    if (!absent(Quantity::Lat) || !absent(Quantity::Lon))
        return;
    const std::optional<Position> first = firstPosition(sLat(), sLon());
    if (!first || first->time > nearLaunch)
        return;

    _launch[Quantity::Lat] = first->lat;
    _launch[Quantity::Lon] = first->lon;
    const int index = sTime().indexFromTime(first->time);
    const bool numbered = index >= 0 && std::cmp_equal(_recordNumbers.size(), sTime().length()) &&
                          _recordNumbers[static_cast<std::size_t>(index)] >= 0;
    const std::string record = numbered
                                   ? " (" + lowered(_recordNaming.one) +
                                         std::to_string(_recordNumbers[static_cast<std::size_t>(index)]) +
                                         std::string(trimmed(_recordNaming.where, ",")) + ")"
                                   : std::string();
    warn(stringFormat("- The file gives no launch position: it is taken from the first record that has one, "
                      "%.5f, %.5f at %.2f s%s.\n",
                      first->lat, first->lon, first->time, record.c_str()));
}

} // namespace veyra
