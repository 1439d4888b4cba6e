#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

/// Every group whose figures the decoder reads passes through here, so that no figure is read that is not
/// one: a damaged figure is never taken for a value.
std::optional<int> TempDecode::Decoder::figures(std::size_t position, std::size_t count,
                                                std::size_t length) const
{
    needFigures(length);
    const std::string_view text = _groups.field(position, count);
    if (text.size() < count)
        _groups.throwErrorMsg("This code group is too short.");
    if (contains(text, "/"))
        return std::nullopt;
    return leadingInt(text);
}

void TempDecode::Decoder::needFigures(std::size_t length) const
{
    _groups.needTokens(1);
    const std::string_view group = _groups.peek();
    const auto other = std::find_if(group.begin(), group.end(), [](char c) { return !isFigure(c); });
    if (other != group.end())
        _groups.throwErrorMsg("The code group " + CodeGroupQueue::quoted(group) + " (" + placeOfGroup() +
                              ") holds \"" + CodeGroupQueue::quoted({other, 1}) +
                              "\", which is neither a figure nor \"/\".");
    // A figure too many, or two groups without the blank between them: no figure tells which is the one
    // too many, so none is read.
    if (group.size() > length)
        _groups.throwErrorMsg("The code group " + CodeGroupQueue::quoted(group) + " (" + placeOfGroup() +
                              ") has " + std::to_string(group.size()) + " figures, where it has " +
                              std::to_string(length) + ".");
}

void TempDecode::Decoder::skipFigures(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        needFigures();
        _groups.skipTokens();
    }
}

std::string TempDecode::Decoder::placeOfGroup() const
{
    return placeOfGroupAt(_groups.position());
}

std::string TempDecode::Decoder::placeOfGroupAt(std::size_t position) const
{
    return "group " + std::to_string(position - _partsRead.back().firstGroup + 1) + " of part " + partName();
}

double TempDecode::Decoder::metresPerSecond(int speed) const
{
    return _message._windsInKnots ? speed * metresPerSecondPerKnot : speed;
}

/// A group of two figures and PPP: whole hectopascals without the thousands in parts A and B, tenths in
/// parts C and D.
void TempDecode::Decoder::decodePPP(Level& level)
{
    // Only the surface and the significant levels come as low as 1000 hPa.
    if (const auto ppp = figures(2, 3))
        level.fields[Field::Pres] =
            hectopascals(*ppp, level.type == Type::Surface || level.type == Type::Significant);
    _groups.skipTokens();
}

double TempDecode::Decoder::hectopascals(int ppp, bool reachesGround) const
{
    if (_part == Part::C || _part == Part::D)
        return ppp == 0 ? 100 : ppp / 10.0;
    return reachesGround && ppp < 100 ? ppp + 1000 : ppp;
}

void TempDecode::Decoder::decodeTTTDD(Level& level)
{
    if (const auto ttt = figures(0, 3)) {
        // WMO code table 3931: an odd tenths figure marks a temperature below zero.
        const int tenths = *ttt % 2 == 0 ? *ttt : -*ttt;
        level.fields[Field::Tdry] = tenths / 10.0;

        // WMO code table 0777: tenths up to 5.0, then whole degrees plus 50.
        if (const auto dd = figures(3, 2)) {
            if (*dd > 50 && *dd < 56)
                _groups.throwErrorMsg("Dewpoint depression code may not be between 51 to 56.");
            level.fields[Field::Dp] = (tenths - (*dd <= 50 ? *dd : (*dd - 50) * 10)) / 10.0;
        }
    }
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeDDFFF(Level& level)
{
    const auto dd = figures(0, 2);
    const auto fff = figures(2, 3);
    if (dd && fff) {
        // The direction's units figure 5 travels in the hundreds of the speed.
        const bool carried = *fff >= 500;
        const int speed = carried ? *fff - 500 : *fff;
        const int direction = *dd * 10 + (carried ? 5 : 0);
        if (direction <= 360) {
            // WMO code table 0877: a calm has no direction, and 00 is no direction but the calm, so a wind
            // from 000 is the north, which the table codes 36.
            level.fields[Field::Wdir] = speed == 0 ? 0 : direction == 0 ? 360 : direction;
            level.fields[Field::Wspd] = metresPerSecond(speed);
        } else {
            const auto pressure = level.field(Field::Pres);
            remark("Part " + partName() + ": the wind group " + CodeGroupQueue::quoted(_groups.peek()) +
                   (pressure ? stringFormat(" at %g hPa", *pressure) : std::string()) +
                   stringFormat(" gives no wind, since %d degrees is no direction.", direction));
        }
    }
    _groups.skipTokens();
}

} // namespace veyra
