#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"

namespace veyra {

namespace {

bool opensSection4(std::string_view group)
{
    return group.starts_with("77") || group.starts_with("66");
}

} // namespace

void TempDecode::Decoder::decodeSection3()
{
    if (!_groups.peek().starts_with("88"))
        return;
    while (!atEndOfPart() && !atWords() && !opensSection4(_groups.peek()) && !_groups.accept("88999")) {
        if (!_groups.peek().starts_with("88"))
            _groups.throwErrorMsg("The tropopause observation is incorrectly coded.");
        Level level{Type::Tropopause};
        decodePPP(level);
        const std::string_view wind = _groups.peek(1);
        if (opensSection4(wind) || wind.starts_with("88") || wind == "31313") {
            // One group too few, which of the two cannot be told.
            remark("Part " + partName() + ": left out the temperature and wind of the tropopause " +
                   stringFormat("at %g hPa, ", level.field(Field::Pres).value_or(0)) +
                   "which has one group where it has two.");
            level.fields.erase(Field::Tdry);
            _groups.skipTokens();
            addLevel(std::move(level));
            continue;
        }
        _groups.needTokens(2);
        decodeTTTDD(level);
        decodeDDFFF(level);
        addLevel(std::move(level));
    }
}

void TempDecode::Decoder::decodeSection4()
{
    while (opensSection4(_groups.peek()) && !_groups.accept("77999")) {
        if (!atDamagedEndOfMaxWinds()) {
            decodeMaxWind();
            continue;
        }
        remark("Part " + partName() + ": left out the group " + CodeGroupQueue::quoted(_groups.peek()) +
               ", which stands where 77999 ends section 4, before a group that no wind can be.");
        _groups.skipTokens();
    }
}

/// No wind is coded as the indicator of a later section.
bool TempDecode::Decoder::atDamagedEndOfMaxWinds() const
{
    const std::string_view next = _groups.peek(1);
    return _groups.size() < 2 || next == "31313" || next == "41414" || isRegionalOrNationalSection(next) ||
           atPartIdentifier(1) || next == "NNNN";
}

void TempDecode::Decoder::decodeMaxWind()
{
    _groups.needTokens(2);
    Level level{Type::MaxWind};
    decodePPP(level);
    decodeDDFFF(level);
    if (_groups.peek().starts_with('4')) {
        if (const auto below = figures(1, 2))
            level.fields[Field::Vb] = metresPerSecond(*below);
        if (const auto above = figures(3, 2))
            level.fields[Field::Va] = metresPerSecond(*above);
        _groups.skipTokens();
    }
    addLevel(std::move(level));
}

void TempDecode::Decoder::decodeSection5()
{
    decodeSignificantSection(false);
}

void TempDecode::Decoder::decodeSection6()
{
    if (_groups.accept("21212"))
        decodeSignificantSection(true);
}

bool TempDecode::Decoder::atEndOfSignificantLevels() const
{
    const std::string_view group = _groups.peek();
    return atEndOfPart() || atWords() || group == "31313" || group == "41414" ||
           atRegionalOrNationalSection();
}

} // namespace veyra
