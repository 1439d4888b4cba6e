#include "core/tempdecode/CodeGroupQueue.h"

#include "core/tempdecode/TempDecode.h"

#include <algorithm>

namespace veyra {

std::string_view CodeGroupQueue::peek(std::size_t ahead) const
{
    return ahead < size() ? std::string_view(_groups[_next + ahead]) : std::string_view();
}

bool CodeGroupQueue::atPartEnd() const
{
    return std::binary_search(_partEnds.begin(), _partEnds.end(), _next);
}

void CodeGroupQueue::endAtPartEnd()
{
    const auto next = std::upper_bound(_partEnds.begin(), _partEnds.end(), _next);
    _end = next == _partEnds.end() ? std::string::npos : *next;
}

std::string_view CodeGroupQueue::field(std::size_t position, std::size_t count) const
{
    needTokens(1);
    if (position > peek().size())
        throwErrorMsg("This code group is too short.");
    return peek().substr(position, count);
}

void CodeGroupQueue::needTokens(std::size_t count) const
{
    if (size() < count)
        throw TempDecodeError("At least " + std::to_string(count) +
                              " code groups are required. Error detected at" + whereAreWe() + " ...");
}

void CodeGroupQueue::needTokenOfLength(std::size_t length)
{
    needTokens(1);
    if (peek().size() == length)
        return;
    if (peek().size() + peek(1).size() != length)
        throwErrorNear("This code group requires exactly " + std::to_string(length) + " characters.");
    joinFirstTwo();
}

void CodeGroupQueue::joinFirstTwo()
{
    needTokens(2);
    _groups[_next + 1].insert(0, _groups[_next]);
    ++_next;
}

void CodeGroupQueue::skipTokens(std::size_t count)
{
    needTokens(count);
    _next += count;
}

bool CodeGroupQueue::accept(std::string_view group)
{
    if (empty() || peek() != group)
        return false;
    ++_next;
    return true;
}

std::string CodeGroupQueue::take()
{
    needTokens(1);
    return _groups[_next++];
}

std::string CodeGroupQueue::whereAreWe() const
{
    constexpr std::size_t quotedGroups = 6;
    std::string text;
    for (std::size_t i = 0; i < std::min(quotedGroups, size()); ++i)
        text.append(quoted(peek(i))).append(" ");
    return text;
}

std::string CodeGroupQueue::quoted(std::string_view group)
{
    constexpr std::size_t shown = 40;
    std::string text;
    for (const char c : group.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            constexpr char hex[] = "0123456789abcdef";
            text.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 0xf]);
        } else {
            text += c;
        }
    }
    if (group.size() > shown)
        text += "...";
    return text;
}

void CodeGroupQueue::throwErrorMsg(const std::string& text) const
{
    throw TempDecodeError(text + " Error detected at " + whereAreWe() + "...");
}

void CodeGroupQueue::throwErrorNear(const std::string& text) const
{
    throw TempDecodeError(text + " Error detected near " + whereAreWe() + " ...");
}

} // namespace veyra
