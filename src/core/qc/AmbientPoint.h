#pragma once

#include "core/model/Series.h"
#include "core/qc/DropsondeFallRate.h"
#include "core/qc/RSTdryTC.h"

namespace veyra {

/// Estimates how long the sensors of a dropsonde take to forget the cabin.
class AmbientPoint {
public:
    /// The air outside the aircraft, as it is taken to be when nothing is known of it, and inside.
    struct Conditions {
        double pres = 250;     ///< hPa
        double tdry = -50;     ///< °C
        double rh = 50;        ///< %
        double cabinTdry = 25; ///< °C
    };

    struct Estimate {
        double time = 0;          ///< s since launch
        double timeConstants = 0; ///< how many of the sensor's that is
    };

    explicit AmbientPoint(SensorType type) : _sensor(type) {}

    /// When the sensor is within `accuracy` (°C, %) of the ambient value. `rh` is not empty.
    [[nodiscard]] Estimate temperature(const Series& tdry, const Series& pres, const Conditions& air,
                                       double accuracy, const DropsondeFallRate& fallRate) const;
    [[nodiscard]] Estimate RH(const Series& rh, const Series& pres, const Conditions& air,
                              double accuracy) const;

    /// The e-foldings that bring a difference down to `accuracy`; never negative.
    [[nodiscard]] static double numTimeConstants(double difference, double accuracy);

private:
    RSTdryTC _sensor;
};

} // namespace veyra
