#include "core/util/Numbers.h"

#include "core/util/CLocale.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace veyra {

namespace {

enum class Extent { Leading, Whole };

template <typename Number>
std::optional<Number> parse(std::string_view text, Extent extent)
{
    const char* first = text.data();
    const char* const last = first + text.size();
    first = std::find_if_not(first, last, isSpace);
    if (last - first > 1 && first[0] == '+' && first[1] != '-')
        ++first;

    Number value{};
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    if (extent == Extent::Whole && !std::all_of(end, last, isSpace))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> leadingNumber(std::string_view text)
{
    return parse<double>(text, Extent::Leading);
}

std::optional<int> leadingInt(std::string_view text)
{
    return parse<int>(text, Extent::Leading);
}

std::optional<double> parseNumber(std::string_view text)
{
    return parse<double>(text, Extent::Whole);
}

std::optional<int> parseInt(std::string_view text)
{
    return parse<int>(text, Extent::Whole);
}

int clampedInt(double value)
{
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

double precision(double value, int decimals)
{
    for (int i = 0; i < decimals; ++i)
        value *= 10;
    value = std::round(value);
    for (int i = 0; i < decimals; ++i)
        value /= 10;
    return value;
}

void appendFixed(std::string& out, double value, int width, int decimals)
{
    char digits[48];
    const auto [end, error] =
        std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        out += stringFormat("%*.*f", width, decimals, value);
        return;
    }
    const auto length = end - digits;
    if (length < width)
        out.append(width - length, ' ');
    out.append(digits, length);
}

std::string formatFixed(double value, int decimals)
{
    std::string text;
    appendFixed(text, value, 0, decimals);
    return text;
}

std::string withThousands(std::size_t count)
{
    std::string figures = std::to_string(count);
    for (std::size_t i = figures.size(); i > 3; i -= 3)
        figures.insert(i - 3, ",");
    return figures;
}

std::string stringFormat(const char* format, ...)
{
    const CLocale cLocale;
    std::string text(63, '\0');
    for (;;) {
        va_list arguments;
        va_start(arguments, format);
        const std::size_t length =
            std::max(0, std::vsnprintf(text.data(), text.size() + 1, format, arguments));
        va_end(arguments);
        const bool fitted = length <= text.size();
        text.resize(length);
        if (fitted)
            return text;
    }
}

} // namespace veyra
