#pragma once

#include "core/model/Series.h"

#include <vector>

// The possible pressures of a flight with its heights where it has them. For the checks after the reader, in
// this folder only.
namespace veyra::heights {

struct Sample {
    double time;
    double pressure; ///< hPa
    double height;   ///< m: the GPS altitude, else the altitude; or missing
};

/// The records from the launch on whose pressure is possible, in order of time.
[[nodiscard]] std::vector<Sample> possiblePressures(const Series& pressures, const Series& gpsAltitudes,
                                                    const Series& altitudes);

} // namespace veyra::heights
