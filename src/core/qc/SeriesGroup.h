#pragma once

#include "core/model/Series.h"
#include "core/qc/SummaryTopics.h"
#include "core/readers/SeriesId.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace veyra {

class Observation;

/// The series that a check of one quantity works on. Places that are not needed stay empty.
struct CheckedQuantity {
    /// The first is tested. The others have the same times, and lose what it loses.
    std::array<std::string_view, 4> members;
    /// The raw series that show what was removed.
    std::array<std::string_view, 2> flagged;
    const char* topic;
    /// Longitudes are tested as a curve that goes on across the 180° meridian.
    bool unwrap = false;

    /// An ascent has no pressures for the vertical-velocity check.
    [[nodiscard]] bool existsIn(const Observation& observation) const;
};

namespace checked {

using namespace seriesId;

inline constexpr CheckedQuantity pressure{{qcPres}, {rawPres}, topic::pressure};
inline constexpr CheckedQuantity vvPressure{{qcVVPres}, {}, topic::vvPressure};
inline constexpr CheckedQuantity temperature{{qcTdry}, {rawTdry}, topic::temperature};
inline constexpr CheckedQuantity humidity{{qcRH}, {rawRH}, topic::humidity};
inline constexpr CheckedQuantity windSpeed{{qcWspd, qcWdir, qcU, qcV}, {rawWspd, rawWdir}, topic::winds};
inline constexpr CheckedQuantity windDirection{{qcWdir, qcWspd, qcU, qcV}, {rawWspd, rawWdir}, topic::winds};
inline constexpr CheckedQuantity latitude{{qcGpsLat, qcGpsLon}, {rawLat, rawLon}, topic::gpsPosition};
inline constexpr CheckedQuantity longitude{{qcGpsLon, qcGpsLat}, {rawLat, rawLon}, topic::gpsPosition};
inline constexpr CheckedQuantity unwrappedLongitude{longitude.members, longitude.flagged, longitude.topic,
                                                    true};
inline constexpr CheckedQuantity gpsAltitude{{qcGpsAlt}, {rawGpsAlt}, topic::gpsAltitude};

} // namespace checked

/// Series that a check thins out together, and the raw series on which it flags the removed times. They
/// all outlive the group.
class SeriesGroup {
public:
    /// There is at least one member.
    explicit SeriesGroup(std::vector<Series*> members, std::vector<Series*> flagged = {});
    SeriesGroup(Observation& observation, const CheckedQuantity& quantity);

    /// The values that decide.
    [[nodiscard]] const Series& tested() const { return _unwrapped ? *_unwrapped : *_members.front(); }

    /// Removes the samples whose index is set, flags their times with `check`, and returns their number.
    int remove(const std::vector<bool>& failed, Value::AttributeType check);

private:
    std::vector<Series*> _members;
    std::vector<Series*> _flagged;
    std::optional<Series> _unwrapped;
};

} // namespace veyra
