#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {
constexpr auto npos = std::string_view::npos;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

std::string_view trimmed(std::string_view text, std::string_view characters)
{
    text = slice(text, text.find_first_not_of(characters));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string trimLeft(std::string_view text)
{
    return std::string(slice(text, text.find_first_not_of(' ')));
}

std::string trimRight(std::string_view text)
{
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

std::string trimBoth(std::string_view text)
{
    return std::string(trimmed(text));
}

std::string trimLeftWord(std::string_view text)
{
    return std::string(slice(text, text.find(' ', text.find_first_not_of(' '))));
}

void lowerize(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    lowerize(result);
    return result;
}

std::string uppered(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string padLeft(std::string_view text, std::size_t width)
{
    return std::string(width - std::min(width, text.size()), ' ').append(text);
}

std::string padRight(std::string_view text, std::size_t width)
{
    return std::string(text).append(width - std::min(width, text.size()), ' ');
}

std::vector<std::string_view> splitFields(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string_view> fields;
    for (auto end = text.find_first_of(delimiters); end != npos; end = text.find_first_of(delimiters)) {
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.push_back(text);
    return fields;
}

std::vector<std::string_view> splitWords(std::string_view text, std::string_view separators)
{
    // Every data line of every file passes here: a table is much faster than `find_first_of`.
    bool separates[256] = {};
    for (const unsigned char c : separators)
        separates[c] = true;
    const auto isSeparator = [&](unsigned char c) { return separates[c]; };

    std::vector<std::string_view> words;
    words.reserve(24);
    auto begin = std::find_if_not(text.begin(), text.end(), isSeparator);
    while (begin != text.end()) {
        const auto end = std::find_if(begin, text.end(), isSeparator);
        words.emplace_back(begin, end);
        begin = std::find_if_not(end, text.end(), isSeparator);
    }
    return words;
}

std::vector<std::string> tokenize(std::string_view text, std::string_view delimiters)
{
    auto fields = splitFields(text, delimiters);
    if (fields.back().empty())
        fields.pop_back();
    std::vector<std::string> tokens(fields.size());
    std::transform(fields.begin(), fields.end(), tokens.begin(), trimBoth);
    return tokens;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string result;
    for (const std::string& part : parts) {
        if (&part != &parts.front())
            result += separator;
        result += part;
    }
    return result;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    for (auto at = text.find(from); at != npos && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string escapeMarkup(std::string_view text)
{
    return replaceAll(replaceAll(replaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string csvQuoted(std::string_view text)
{
    return '"' + replaceAll(text, "\"", "\"\"") + '"';
}

} // namespace veyra
