#pragma once

#include <cstdint>
#include <string>

namespace veyra {

class WMOsection;

/// The abbreviated heading of a bulletin: TTAAii CCCC YYGGgg [BBB].
struct AbrHeader {
    std::string icao; ///< CCCC
    std::string bbb;  ///< such as "CCA"; may be empty
    /// UTC. When VEYRA_OVERRIDE_PROCESSING_TIME is set, its time is written whatever these say.
    int day = 0;
    int hour = 0;
    int minute = 0;
    /// Degrees north and east; they choose the region letters of TTAAii.
    double lat = 0;
    double lon = 0;
    std::string ttaaiiOverride; ///< replaces TTAAii unless it is empty

    friend bool operator==(const AbrHeader&, const AbrHeader&) = default;

    /// Takes day, hour and minute from seconds since 1970.
    void setTime(std::int64_t seconds);

    /// Such as "UZNT13 KNHC 121530".
    [[nodiscard]] std::string build() const;
    /// Makes this heading the only group of the section.
    void create(WMOsection& section) const;
};

} // namespace veyra
