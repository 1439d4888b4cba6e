#pragma once

#include <span>
#include <vector>

// Derived quantities of whole columns, which must be of one length. Temperatures in °C unless said
// otherwise, humidities in %, pressures in hPa. A row is missing where an input is not above the missing
// value, or where the formula gives no finite number.
namespace veyra {

/// Dew point (°C).
[[nodiscard]] std::vector<double> dpArray(std::span<const double> t, std::span<const double> rh);
/// The same, but only the missing value itself counts as missing.
[[nodiscard]] std::vector<double> makeDp(std::span<const double> t, std::span<const double> rh);

/// Mixing ratio (g/kg).
[[nodiscard]] std::vector<double> mrArray(std::span<const double> t, std::span<const double> rh,
                                          std::span<const double> p);
/// Potential temperature (K).
[[nodiscard]] std::vector<double> thetaArray(std::span<const double> t, std::span<const double> p);
/// Equivalent potential temperature (K).
[[nodiscard]] std::vector<double> thetaEArray(std::span<const double> t, std::span<const double> dewPoint,
                                              std::span<const double> p);
/// Virtual temperature (K).
[[nodiscard]] std::vector<double> tvArray(std::span<const double> t, std::span<const double> rh,
                                          std::span<const double> p);
/// Virtual potential temperature (K) from virtual temperature in K.
[[nodiscard]] std::vector<double> thetaVArray(std::span<const double> tv, std::span<const double> p);

/// Copies as they are, last row first when `reverse` is set.
[[nodiscard]] std::vector<float> floatFromDouble(std::span<const double> values, bool reverse);
[[nodiscard]] std::vector<double> doubleFromDouble(std::span<const double> values, bool reverse);

} // namespace veyra
