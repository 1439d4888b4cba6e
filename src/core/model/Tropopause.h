#pragma once

#include "core/model/Series.h"

#include <vector>

namespace veyra {

/// The WMO lapse-rate tropopauses of a sounding that reaches 200 hPa.
class Tropopause {
public:
    /// Temperature (°C), altitude (m) and pressure (hPa); `wavelength` (s) smooths the temperature first.
    Tropopause(const Series& tdry, const Series& alt, const Series& pres, double wavelength, bool ascending);

    /// At most three times, the lowest tropopause first.
    [[nodiscard]] const std::vector<double>& tropTimes() const { return _tropTimes; }

private:
    std::vector<double> _tropTimes;
};

} // namespace veyra
