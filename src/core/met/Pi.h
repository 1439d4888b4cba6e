#pragma once

namespace veyra {

/// The π of the wind and degree-length formulas. Its six figures are part of their results.
inline constexpr double shortPi = 3.14159;

} // namespace veyra
