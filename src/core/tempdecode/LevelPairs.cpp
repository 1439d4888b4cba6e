// The significant levels come in pairs, a level number and pressure nnPPP and the group of the level. A group
// lost or an indicator damaged shifts every pair after it, so a section is read only as far as its numbers
// and pressures keep in step, and one that cannot be read in order gives no level.
#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

namespace veyra {

namespace {

/// 00 for the surface, then 11, 22 and on to 99, and from 11 again.
constexpr int followingNumber(int number)
{
    return number % 99 == 0 ? 11 : number + 11;
}

bool follows(std::optional<int> last, int number)
{
    return last ? number == followingNumber(*last) : number == 0 || number == 11;
}

std::string sectionName(bool winds)
{
    return winds ? "the significant wind levels (section 6)"
                 : "the significant temperature levels (section 5)";
}

} // namespace

std::optional<int> TempDecode::Decoder::levelNumberAt(std::size_t ahead) const
{
    const std::string_view group = _groups.peek(ahead);
    if (group.size() != figuresOfAGroup || !allDigits(group.substr(0, 2)))
        return std::nullopt;
    return (group[0] - '0') * 10 + (group[1] - '0');
}

bool TempDecode::Decoder::atEndOfPairs(bool winds, std::size_t ahead) const
{
    if (ahead == 0)
        return atEndOfSignificantLevels() || (!winds && _groups.peek() == "21212");
    const std::string_view group = _groups.peek(ahead);
    const bool words = std::any_of(group.begin(), group.end(), isAlpha) &&
                       std::none_of(group.begin(), group.end(), isFigure);
    // No wind is coded as these indicators, though a temperature may be.
    const bool indicator = group == "31313" || group == "41414" || isRegionalOrNationalSection(group);
    return _groups.size() <= ahead || atPartIdentifier(ahead) || group == "NNNN" || words ||
           (winds && indicator);
}

/// A pair whose level number is damaged is passed over where the pair after it, or the end of the section,
/// shows that the pairs are still in step.
TempDecode::Decoder::PairScan TempDecode::Decoder::scanPairs(bool winds)
{
    PairScan scan{.start = _groups.position()};
    std::optional<int> last;
    std::optional<double> below;
    while (!atEndOfPairs(winds, 0)) {
        if (atEndOfPairs(winds, 1)) {
            needFigures();
            scan.lone = _groups.position();
            leaveOutBeforeLone(scan, last);
            _groups.skipTokens();
            break;
        }
        const auto number = figures(0, 2);
        const auto ppp = figures(2, 3);
        if (number && follows(last, *number)) {
            const auto pressure = ppp ? std::optional(hectopascals(*ppp, true)) : std::nullopt;
            if (pressure && below && *pressure > *below) {
                scan.fault =
                    "the level " + CodeGroupQueue::quoted(_groups.peek()) +
                    stringFormat(" has a pressure of %g hPa, above the %g hPa of the level before it",
                                 *pressure, *below);
                break;
            }
            below = pressure ? pressure : below;
            last = number;
            scan.pairs.push_back(_groups.position());
        } else if (const auto next = levelNumberAt(2);
                   atEndOfPairs(winds, 2) || (next && follows(last, *next))) {
            scan.leftOut.push_back(_groups.position());
        } else if (const int replaced = last         ? followingNumber(*last)
                                        : next == 22 ? 11
                                                     : 0;
                   next && follows(replaced, *next)) {
            scan.leftOut.push_back(_groups.position());
            last = replaced;
        } else {
            scan.fault =
                "the level " + CodeGroupQueue::quoted(_groups.peek()) + " is numbered " +
                std::string(_groups.field(0, 2)) +
                (last ? stringFormat(", where %02d should follow %02d", followingNumber(*last), *last)
                      : std::string(", where the section begins with 00 or 11"));
            break;
        }
        _groups.skipTokens(2);
    }
    scan.end = _groups.position();
    return scan;
}

/// A group lost in the level before the last makes the last one's level number read as its value, and
/// leaves the last value alone.
void TempDecode::Decoder::leaveOutBeforeLone(PairScan& scan, std::optional<int> last) const
{
    const auto number = levelNumberAt(0);
    if (scan.pairs.empty() || !last || (number && follows(last, *number)))
        return;
    const std::string_view value = _groups.between(scan.pairs.back() + 1, scan.pairs.back() + 2).front();
    const bool levelNumber = value.size() == figuresOfAGroup && allDigits(value.substr(0, 2)) &&
                             follows(last, (value[0] - '0') * 10 + (value[1] - '0'));
    if (!levelNumber)
        return;
    scan.shifted = scan.pairs.back();
    scan.pairs.pop_back();
}

void TempDecode::Decoder::decodePairs(const PairScan& scan, bool winds)
{
    for (const std::size_t pair : scan.pairs) {
        _groups.rewind(pair);
        const bool ground = _part == Part::B && levelNumberAt(0) == 0;
        Level level{Type::Significant};
        decodePPP(level);
        if (winds)
            decodeDDFFF(level);
        else
            decodeTTTDD(level);
        if (!level.field(Field::Pres) || (!winds && !level.field(Field::Tdry)))
            continue;
        if (ground)
            _partsRead.back().groundLevels.push_back(_partsRead.back().levels.size());
        addLevel(std::move(level));
    }
    for (const std::size_t pair : scan.leftOut) {
        _groups.rewind(pair);
        remark("Part " + partName() + ": left out the level " + CodeGroupQueue::quoted(_groups.peek()) + " " +
               CodeGroupQueue::quoted(_groups.peek(1)) + ", since " + std::string(_groups.field(0, 2)) +
               (levelNumberAt(0).value_or(1) % 11 == 0 ? " is out of the order of the level numbers."
                                                       : " is no level number."));
    }
    if (scan.shifted) {
        _groups.rewind(*scan.shifted);
        remark("Part " + partName() + ": left out the level " + CodeGroupQueue::quoted(_groups.peek()) + " " +
               CodeGroupQueue::quoted(_groups.peek(1)) +
               ", whose second group may be the level number of a level that has lost a group.");
    }
    _groups.rewind(scan.end);
    if (scan.lone) {
        _groups.rewind(*scan.lone);
        remark("Part " + partName() + ": left out the group " + CodeGroupQueue::quoted(_groups.peek()) +
               " at the end of " + sectionName(winds) + ", which has no group to make a pair with.");
        _groups.rewind(scan.end);
    }
}

/// Reads the section's levels where they are in step, and otherwise names it and goes on where the next
/// section can be found.
void TempDecode::Decoder::decodeSignificantSection(bool winds)
{
    const PairScan scan = scanPairs(winds);
    if (!scan.fault) {
        decodePairs(scan, winds);
        return;
    }
    const std::size_t fault = _groups.position();
    remark("Part " + partName() + ": left out " + sectionName(winds) +
           ", since its pairs of groups are out of " + "step from " + placeOfGroup() + " on: " + *scan.fault +
           ".");
    // The group before the fault may already be out of step.
    const std::size_t from = fault - std::min<std::size_t>(fault - scan.start, 1);
    if (!winds && findSection6(from))
        return;
    findSectionAfterPairs(from, winds);
    if (!winds && _groups.position() > from)
        remark("Part " + partName() + ": left out the " + std::to_string(_groups.position() - from) +
               " groups from " + placeOfGroupAt(from) +
               " on too, among which no section can be read in order.");
}

/// A "21212" after which the wind levels can be read in order; a temperature group may read as one. Failing
/// that, the first, from which section 6 is named.
bool TempDecode::Decoder::findSection6(std::size_t from)
{
    const std::size_t remarks = _message._skipped.size();
    std::optional<std::size_t> first;
    for (std::size_t at = from; (_groups.rewind(at), !atEndOfPart()); ++at) {
        if (!_groups.accept("21212"))
            continue;
        first = first ? first : at;
        try {
            const PairScan scan = scanPairs(true);
            _message._skipped.resize(remarks);
            if (!scan.fault) {
                _groups.rewind(at);
                return true;
            }
        } catch (const TempDecodeError&) {
            _message._skipped.resize(remarks);
        }
    }
    if (first)
        _groups.rewind(*first);
    return first.has_value();
}

/// Section 7 and what may follow it. Among temperatures "31313" may be one, so there section 7 must also
/// have its launch time group.
void TempDecode::Decoder::findSectionAfterPairs(std::size_t from, bool winds)
{
    for (std::size_t at = from; (_groups.rewind(at), !atEndOfPart()); ++at) {
        const std::string_view group = _groups.peek();
        const bool section7 = group == "31313" && (winds || _groups.peek(2).starts_with('8'));
        if (section7 || group == "41414" || isRegionalOrNationalSection(group))
            return;
    }
}

} // namespace veyra
