#pragma once

#include "core/model/Series.h"

namespace veyra {

/// The track of a sonde that drifts with the wind.
class Position {
public:
    /// `lat` and `lon` (degrees) hold the launch position, and get one more at the time of every wind (m/s)
    /// after the first, as far as the winds can be interpolated over gaps of `span` seconds. Longitudes come
    /// out within -180 to 180.
    static void calculate(const Series& u, const Series& v, Series& lat, Series& lon, double span);
};

} // namespace veyra
