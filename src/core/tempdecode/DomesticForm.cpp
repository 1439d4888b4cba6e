// The US domestic form of a bulletin: an AFOS product identifier line after the heading, and each part's
// identifier after the station's number, as "70133 TTAA 51001 70133". It is not read, but named.
#include "core/tempdecode/Decoder.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

/// Its category of three letters, such as MAN, and the station's three or so letters and figures.
bool isAfosIdentifier(std::string_view group)
{
    constexpr std::size_t category = 3;
    constexpr std::size_t longest = 6;
    return group.size() > category && group.size() <= longest &&
           std::all_of(group.begin(), group.begin() + category, isAlpha) &&
           std::all_of(group.begin(), group.end(), isAlnum);
}

bool isAfosCategory(std::string_view group)
{
    return group.size() == 3 && std::all_of(group.begin(), group.end(), isAlpha);
}

} // namespace

bool TempDecode::Decoder::atStationBeforePart(std::size_t ahead) const
{
    // A land station's section 1 names the station again, after the day and hour.
    const std::string_view station = _groups.peek(ahead);
    // A station without observation sends its number and NIL in place of the day and hour.
    const bool nil = _groups.peek(ahead + 2) == station && _groups.peek(ahead + 3) == "NIL";
    return station.size() == figuresOfAGroup && allDigits(station) && atPartIdentifier(ahead + 1) &&
           _groups.peek(ahead + 1).starts_with("TT") && (_groups.peek(ahead + 3) == station || nil);
}

bool TempDecode::Decoder::atDomesticForm() const
{
    // The identifier may stand on two lines, as "MANTFX" and then "MAN".
    const std::size_t next = isAfosCategory(_groups.peek(1)) ? 2 : 1;
    const bool afos = isAfosIdentifier(_groups.peek()) && !atPartIdentifier() &&
                      (atPartIdentifier(next) || atStationBeforePart(next));
    return afos || atStationBeforePart(0);
}

void TempDecode::Decoder::refuseDomesticForm() const
{
    const std::string_view first = _groups.peek();
    if (atStationBeforePart(0))
        _groups.throwErrorMsg("The station number " + std::string(first) +
                              " stands before the part identifier " + std::string(_groups.peek(1)) +
                              ", as in the US domestic form of a bulletin, which is not read.");
    if (atDomesticForm())
        _groups.throwErrorMsg(
            "The line " + CodeGroupQueue::quoted(first) +
            " after the heading is an AFOS product identifier, as in the US domestic form of "
            "a bulletin, which is not read.");
}

} // namespace veyra
