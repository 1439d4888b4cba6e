#pragma once

namespace veyra::skewt {

/// What a diagram shows.
struct Limits {
    double tmin = -40;  ///< °C at the bottom left corner
    double tmax = 40;   ///< °C at the bottom right corner
    double pmin = 100;  ///< hPa at the top
    double pmax = 1050; ///< hPa at the bottom

    /// The upper bounds keep the number of background lines small. NaN fails every comparison.
    [[nodiscard]] constexpr bool valid() const
    {
        return 0 < pmin && pmin < pmax && pmax <= 100'000 && tmin < tmax && tmax - tmin <= 1000;
    }

    friend bool operator==(const Limits&, const Limits&) = default;
};

} // namespace veyra::skewt
