#include "core/qc/RSTdryTC.h"

#include "core/met/Thermo.h"
#include "core/util/Strings.h"

#include <cmath>

namespace veyra {

namespace {

struct Sensor {
    std::string_view name;
    double length; // m
    double area;
    double heatCapacity;
    /// How many times faster it responds than its dimensions say.
    double speedUp;
};

constexpr Sensor sensors[] = {
    {"RS80", 0.00215, 1.4e-05, 2.6e-06, 1},
    {"RS90/92", 0.00013, 6.3e-07, 8.5532e-08, 1},
    {"RS41", 0.00215, 1.4e-05, 2.6e-06, 4},
};

const Sensor& sensorOf(SensorType type)
{
    return sensors[static_cast<std::size_t>(type)];
}

} // namespace

double RSTdryTC::value(double pres, double tdry, double ventilation) const
{
    const Sensor& sensor = sensorOf(_type);
    const double kelvin = toKelvin(tdry);
    const double s = std::pow(kelvin, 1.5);
    const double density = 100 * pres / (287 * kelvin);
    const double viscosity = 1.458e-6 * s / (kelvin + 110.4);
    // The exponent is positive on purpose, although textbooks have -12 / T.
    const double conductivity = 6.325e-7 * s / (kelvin + 245.4 * std::pow(10.0, 12 / kelvin));
    const double reynolds = std::abs(ventilation) * density * sensor.length / viscosity;
    const double nusselt = 0.37 * std::pow(reynolds, 0.6);
    const double heatTransfer = nusselt * conductivity / sensor.length;
    return sensor.heatCapacity / (heatTransfer * sensor.area) / sensor.speedUp;
}

SensorType sensorTypeOf(std::string_view thermoSensor)
{
    if (contains(thermoSensor, "RSS421"))
        return SensorType::RS41;
    return contains(thermoSensor, "RSS921") ? SensorType::RS90 : SensorType::RS80;
}

std::string_view sensorName(SensorType type)
{
    return sensorOf(type).name;
}

} // namespace veyra
