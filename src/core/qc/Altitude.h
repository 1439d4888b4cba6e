#pragma once

#include "core/model/Series.h"

#include <string>

namespace veyra {

/// Geopotential heights by hydrostatic integration.
class Altitude {
public:
    /// Through the samples: from the first to the last, or back from the last.
    enum class DIRECTION { Forward = 0, Backward = 1 };

    struct Integration {
        /// m, with the times and flags of the pressures that the integration reached.
        Series heights;
        /// For the summary: where it started, and where it stopped short.
        std::string report;
    };

    /// Pressures in hPa, temperatures in °C, humidities in %; neither of the first two is empty. Stops where
    /// the pressures are more than `span` seconds apart or leave the time of the temperatures. Gaps within
    /// the temperatures are bridged, and those in the humidities beyond `span` count as 50 %.
    [[nodiscard]] static Integration calculate(const Series& pres, const Series& tdry, const Series& rh,
                                               double span, double startAlt, DIRECTION direction);
};

} // namespace veyra
