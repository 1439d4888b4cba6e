#include "core/met/Wind.h"

#include "core/met/Pi.h"

#include <cmath>

namespace veyra {

Wind SpeedDir(double u, double v)
{
    if (u == 0 && v == 0)
        return {};
    double direction = 450 - 180 * std::atan2(-v, -u) / shortPi;
    if (direction >= 360)
        direction -= 360;
    return {std::sqrt(u * u + v * v), direction};
}

WindComponents UandV(double speed, double direction)
{
    const double angle = (450 - direction) * shortPi / 180;
    return {-std::cos(angle) * speed, -std::sin(angle) * speed};
}

} // namespace veyra
