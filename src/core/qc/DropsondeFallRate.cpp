#include "core/qc/DropsondeFallRate.h"

#include "core/config/ConfigSet.h"
#include "core/met/Thermo.h"

#include <cmath>

namespace veyra {

DropsondeFallRate DropsondeFallRate::fromOptions(const ConfigSet& config)
{
    constexpr DropsondeFallRate standard;
    return {.chuteArea = config.value("ChuteArea", standard.chuteArea),
            .dragCoef = config.value("DragCoef", standard.dragCoef),
            .mass = config.value("DropSondeMass", standard.mass)};
}

double DropsondeFallRate::value(double pres, double tdry) const
{
    const double density = 100 * pres / (toKelvin(tdry) * 287);
    return std::sqrt((mass / 1000 * 2 * 9.8) / ((chuteArea / 10000) * density * dragCoef));
}

} // namespace veyra
