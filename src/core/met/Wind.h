#pragma once

namespace veyra {

struct WindComponents {
    double u = 0; ///< m/s towards the east
    double v = 0; ///< m/s towards the north
};

struct Wind {
    double speed = 0;     ///< m/s
    double direction = 0; ///< degrees clockwise from north that the wind blows from
};

/// The direction lies in [0, 360), and is 0 for a calm. Both conversions take π as 3.14159, so a north
/// wind comes out as 359.9999.
[[nodiscard]] Wind SpeedDir(double u, double v);
[[nodiscard]] WindComponents UandV(double speed, double direction);

} // namespace veyra
