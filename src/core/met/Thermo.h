#pragma once

// Humidity and hydrostatics in the units of a sounding: temperatures in °C, pressures in hPa, relative
// humidities in %, heights in m. Callers pass present values only.
namespace veyra {

inline constexpr double zeroCelsius = 273.15; ///< K

[[nodiscard]] constexpr double toKelvin(double t)
{
    return t + zeroCelsius;
}

/// Dew point, never above `t`. A humidity of 0 or less counts as 0.1 %.
[[nodiscard]] double dewPt(double t, double rh);
[[nodiscard]] double dewPtDepression(double t, double rh);

/// Relative humidity for a dew point, as the ratio of the mixing ratios.
[[nodiscard]] double rh(double t, double dewPoint, double p);

/// Virtual temperature in K.
[[nodiscard]] double Tv(double p, double t, double rh);
/// The same by the approximation T (1 + 0.609 q), which `hydroP` works with.
[[nodiscard]] double Tv_old(double p, double t, double rh);

/// Saturation mixing ratio (kg/kg) over water at a temperature in K, after Goff and Gratch.
[[nodiscard]] double qsatw(double kelvin, double p);

/// Thickness of the layer from `p1` up to `p2`, by the hypsometric equation.
[[nodiscard]] double deltaZ(double p1, double p2, double t1, double t2, double rh1, double rh2);

/// Pressure at the height `z2`, given `p1` at `z1`.
[[nodiscard]] double hydroP(double p1, double t1, double t2, double rh1, double rh2, double z1, double z2);

} // namespace veyra
