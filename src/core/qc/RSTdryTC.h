#pragma once

#include <string_view>

namespace veyra {

/// The thermal time constant of a radiosonde's temperature sensor.
class RSTdryTC {
public:
    enum class T_SENSOR_TYPE { RS80 = 0, RS90 = 1, RS41 = 2 };

    explicit RSTdryTC(T_SENSOR_TYPE type) : _type(type) {}

    /// Seconds, from pressure (hPa), temperature (°C) and the speed of the air past the sensor (m/s, of
    /// either sign). It grows without bound as that speed nears 0.
    [[nodiscard]] double value(double pres, double tdry, double ventilation) const;

    [[nodiscard]] T_SENSOR_TYPE getSensorType() const { return _type; }

private:
    T_SENSOR_TYPE _type;
};

using SensorType = RSTdryTC::T_SENSOR_TYPE;

/// The kind of sensor that a file's sensor text names; RS80 when it names none that is known.
[[nodiscard]] SensorType sensorTypeOf(std::string_view thermoSensor);

/// "RS80", "RS90/92" or "RS41".
[[nodiscard]] std::string_view sensorName(SensorType type);

} // namespace veyra
