#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text, always with a decimal point whatever the locale of the process.
namespace veyra {

/// A knot is one international nautical mile (1852 m) an hour.
inline constexpr double metresPerSecondPerKnot = 1852.0 / 3600;
inline constexpr double knotsPerMetrePerSecond = 3600.0 / 1852;

/// The finite number that the text begins with, after any white space: " 12.5m" gives 12.5.
[[nodiscard]] std::optional<double> leadingNumber(std::string_view text);
[[nodiscard]] std::optional<int> leadingInt(std::string_view text);

/// The finite number that is the whole text, apart from white space around it.
[[nodiscard]] std::optional<double> parseNumber(std::string_view text);
[[nodiscard]] std::optional<int> parseInt(std::string_view text);

/// Truncated toward zero and held within the range of int; NaN gives 0.
[[nodiscard]] int clampedInt(double value);

/// Rounded to `decimals` places, halves away from zero.
[[nodiscard]] double precision(double value, int decimals);

/// Appends what "%<width>.<decimals>f" would print, several times faster.
void appendFixed(std::string& out, double value, int width, int decimals);
[[nodiscard]] std::string formatFixed(double value, int decimals);

/// With a comma between each three figures, as "65,536".
[[nodiscard]] std::string withThousands(std::size_t count);

/// printf into a string.
[[nodiscard, gnu::format(printf, 1, 2)]] std::string stringFormat(const char* format, ...);

/// printf into a fixed field; returns the length that the uncut text has.
template <std::size_t N, typename T>
int sPrint(char (&buffer)[N], const char* format, T value)
{
    const std::string text = stringFormat(format, value);
    buffer[text.copy(buffer, N - 1)] = '\0';
    return static_cast<int>(text.size());
}

} // namespace veyra
