#pragma once

#include <string>
#include <string_view>
#include <vector>

// Nothing here depends on the locale: letters and digits are those of ASCII.
namespace veyra {

inline constexpr std::string_view whiteSpace = " \t\r\n\v\f";

[[nodiscard]] constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[nodiscard]] constexpr bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

[[nodiscard]] constexpr bool isAlnum(char c)
{
    return isDigit(c) || isAlpha(c);
}

[[nodiscard]] constexpr bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// False for the empty text.
[[nodiscard]] bool allDigits(std::string_view text);

[[nodiscard]] constexpr bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// Like `substr`, but a position beyond the end gives the empty text.
[[nodiscard]] constexpr std::string_view slice(std::string_view text, std::size_t position,
                                               std::size_t count = std::string_view::npos)
{
    return position < text.size() ? text.substr(position, count) : std::string_view();
}

/// The part of `text` without any of `characters` at either end.
[[nodiscard]] std::string_view trimmed(std::string_view text, std::string_view characters = " ");

/// These three remove blanks only; tabs stay.
[[nodiscard]] std::string trimLeft(std::string_view text);
[[nodiscard]] std::string trimRight(std::string_view text);
[[nodiscard]] std::string trimBoth(std::string_view text);

/// What follows the first word, with the blanks before it: "  abc def" gives " def".
[[nodiscard]] std::string trimLeftWord(std::string_view text);

void lowerize(std::string& text);
[[nodiscard]] std::string lowered(std::string_view text);
[[nodiscard]] std::string uppered(std::string_view text);

/// Filled with blanks to `width`, as by "%*s" and "%-*s". A longer text is not cut.
[[nodiscard]] std::string padLeft(std::string_view text, std::size_t width);
[[nodiscard]] std::string padRight(std::string_view text, std::size_t width);

/// Every field between the delimiters, untrimmed: n delimiters give n + 1 fields.
[[nodiscard]] std::vector<std::string_view> splitFields(std::string_view text, std::string_view delimiters);

/// The runs of characters between separators; none is empty.
[[nodiscard]] std::vector<std::string_view> splitWords(std::string_view text,
                                                       std::string_view separators = whiteSpace);

/// The fields between the delimiters, trimmed of blanks. Nothing after the last delimiter is no field.
[[nodiscard]] std::vector<std::string> tokenize(std::string_view text, std::string_view delimiters);

[[nodiscard]] std::string joined(const std::vector<std::string>& parts, std::string_view separator);
[[nodiscard]] std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// With &, < and > as entities, for the text of an HTML or XML element.
[[nodiscard]] std::string escapeMarkup(std::string_view text);

/// In double quotes, with those inside doubled.
[[nodiscard]] std::string csvQuoted(std::string_view text);

} // namespace veyra
