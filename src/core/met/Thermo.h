#pragma once

// Humidity and hydrostatics in the units of a sounding: temperatures in °C, pressures in hPa, relative
// humidities in %, heights in m. Callers pass present values only.
namespace veyra {

inline constexpr double zeroCelsius = 273.15; ///< K

[[nodiscard]] constexpr double toKelvin(double t)
{
    return t + zeroCelsius;
}

/// Saturation vapour pressure (hPa) over water, after Sonntag (1990) as WMO-No. 8 gives it:
/// ln ew = -6096.9385/T + 16.635794 - 2.711193e-2 T + 1.673952e-5 T² + 2.433502 ln T, T in K.
/// Every conversion between humidity and dew point, and every formula that needs ew, goes through it.
/// Valid from -100 to +100 °C, also for supercooled water.
[[nodiscard]] double saturationVapourPressure(double t);
/// The temperature at which the vapour pressure `e` (hPa) saturates air over water, the inverse of
/// `saturationVapourPressure` to within 1e-9 K; NaN unless `e` is positive.
[[nodiscard]] double saturationTemperature(double e);

/// Dew point, never above `t`. A humidity of 0 or less counts as 0.1 %.
[[nodiscard]] double dewPt(double t, double rh);
[[nodiscard]] double dewPtDepression(double t, double rh);

/// Relative humidity over water for a dew point, 100 e(dewPoint)/e(t); the inverse of `dewPt`.
[[nodiscard]] double rh(double t, double dewPoint);

/// Virtual temperature in K.
[[nodiscard]] double Tv(double p, double t, double rh);
/// The same by the approximation T (1 + 0.609 q), which `hydroP` works with.
[[nodiscard]] double Tv_old(double p, double t, double rh);

/// Saturation mixing ratio (kg/kg) over water at a temperature in K.
[[nodiscard]] double qsatw(double kelvin, double p);

/// Thickness of the layer from `p1` up to `p2`, by the hypsometric equation.
[[nodiscard]] double deltaZ(double p1, double p2, double t1, double t2, double rh1, double rh2);

/// Pressure at the height `z2`, given `p1` at `z1`.
[[nodiscard]] double hydroP(double p1, double t1, double t2, double rh1, double rh2, double z1, double z2);

} // namespace veyra
