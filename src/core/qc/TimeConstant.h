#pragma once

#include "core/model/Series.h"
#include "core/qc/DropsondeFallRate.h"
#include "core/qc/RSTdryTC.h"

#include <optional>

namespace veyra {

/// The e-folding time of a sensor in the course of a flight.
class TimeConstant {
public:
    virtual ~TimeConstant() = default;

    /// Seconds, at a time since launch; nothing where it is not known.
    [[nodiscard]] virtual std::optional<double> value(double time) const = 0;
};

/// That of the humidity sensor, which depends on the pressure alone.
class KortuRHTimeConstant final : public TimeConstant {
public:
    /// `pres` (hPa) outlives the object.
    explicit KortuRHTimeConstant(const Series& pres) : _pres(pres) {}

    [[nodiscard]] std::optional<double> value(double time) const override;
    [[nodiscard]] static double atPressure(double pres);

private:
    const Series& _pres;
};

/// That of the temperature sensor, at the times of a pressure series. It is known nowhere before the first
/// `update`, and a sample at which the air hardly moves past the sensor contributes none.
class KortuTdryTimeConstant final : public TimeConstant {
public:
    explicit KortuTdryTimeConstant(SensorType sensor) : _sensor(sensor) {}

    /// The sensor is ventilated at the measured vertical speed (m/s), or at the theoretical one.
    void update(const Series& pres, const Series& tdry, const Series& fallRate);
    void update(const Series& pres, const Series& tdry, const DropsondeFallRate& fallRate);

    [[nodiscard]] std::optional<double> value(double time) const override;

private:
    void append(const Value& pres, double tdry, double ventilation);

    RSTdryTC _sensor;
    Series _timeConstants{"RH80TdryTimeConstant"};
};

} // namespace veyra
