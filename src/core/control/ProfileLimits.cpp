// A dew point that the table computes is held to what a dew point can be, as the controller holds the QC
// series.
#include "core/control/Profile.h"
#include "core/met/DerivedArrays.h"
#include "core/model/PhysicalLimits.h"

#include <algorithm>

namespace veyra {

Profile::Column Profile::dewPoints() const
{
    return possibleDewPoints(makeDp(tdry, rh));
}

Profile::Column Profile::possibleDewPoints(Column dewPoints)
{
    std::ranges::replace_if(
        dewPoints, [](double value) { return !possible::dewPoint.holds(value); }, missingValue);
    return dewPoints;
}

} // namespace veyra
