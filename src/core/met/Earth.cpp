#include "core/met/Earth.h"

#include "core/met/Pi.h"

#include <cmath>

namespace veyra {

namespace {

double radians(double degrees)
{
    return degrees * 2 * shortPi / 360;
}

} // namespace

double kmperdeglat(double latitude)
{
    const double phi = radians(latitude);
    return 111.13209 - 0.56605 * std::cos(2 * phi) + 0.00012 * std::cos(4 * phi) -
           0.000002 * std::cos(6 * phi);
}

double kmperdeglon(double latitude)
{
    const double phi = radians(latitude);
    return 111.41513 * std::cos(phi) - 0.09455 * std::cos(3 * phi) + 0.00012 * std::cos(5 * phi);
}

double wrapLongitude(double degrees)
{
    return std::remainder(degrees, 360.0);
}

} // namespace veyra
