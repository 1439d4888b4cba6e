#pragma once

namespace veyra {

class ConfigSet;

/// The terminal speed of a dropsonde under its parachute.
struct DropsondeFallRate {
    double chuteArea = 676; ///< cm²
    double dragCoef = 0.61;
    double mass = 400; ///< g

    /// From "ChuteArea", "DragCoef" and "DropSondeMass".
    [[nodiscard]] static DropsondeFallRate fromOptions(const ConfigSet& config);

    /// m/s and positive, in dry air of a pressure (hPa) and a temperature (°C).
    [[nodiscard]] double value(double pres, double tdry) const;
};

} // namespace veyra
