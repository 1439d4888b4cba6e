#include "core/util/XmlText.h"

#include <bit>
#include <optional>

namespace veyra {

namespace {

struct Character {
    char32_t code;
    std::size_t bytes;
};

/// Nothing for a sequence that is cut short, longer than needed, a surrogate or beyond Unicode.
std::optional<Character> firstCharacter(std::string_view text)
{
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t bytes = std::countl_one(lead);
    if (bytes == 0)
        return Character{lead, 1};
    if (bytes == 1 || bytes > 4 || bytes > text.size())
        return std::nullopt;

    char32_t code = lead & (0x7f >> bytes);
    for (const unsigned char next : text.substr(1, bytes - 1)) {
        if (std::countl_one(next) != 1)
            return std::nullopt;
        code = code << 6 | (next & 0x3f);
    }
    if (code < smallestOfLength[bytes] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return std::nullopt;
    return Character{code, bytes};
}

bool allowedInXml(char32_t code)
{
    return code == '\t' || code == '\n' || code == '\r' || (code >= ' ' && code != 0xfffe && code != 0xffff);
}

} // namespace

std::string validXmlText(std::string_view text)
{
    std::string valid;
    while (!text.empty()) {
        const auto character = firstCharacter(text);
        if (!character)
            valid += "\xef\xbf\xbd";
        else if (allowedInXml(character->code))
            valid += text.substr(0, character->bytes);
        else
            valid += ' ';
        text.remove_prefix(character ? character->bytes : 1);
    }
    return valid;
}

} // namespace veyra
