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
        _groups.needTokens(2);
        decodeTTTDD(level);
        decodeDDFFF(level);
        addLevel(std::move(level));
    }
}

void TempDecode::Decoder::decodeSection4()
{
    while (opensSection4(_groups.peek()) && !_groups.accept("77999"))
        decodeMaxWind();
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
    std::optional<double> below;
    while (!atEndOfSignificantLevels() && _groups.peek() != "21212") {
        _groups.needTokens(2);
        if (!decodeLevelNumber())
            continue;
        Level level{Type::Significant};
        decodeRisingPPP(level, below);
        decodeTTTDD(level);
        if (level.field(Field::Pres) && level.field(Field::Tdry))
            addLevel(std::move(level));
    }
}

void TempDecode::Decoder::decodeSection6()
{
    if (!_groups.accept("21212"))
        return;
    std::optional<double> below;
    while (!atEndOfSignificantLevels()) {
        _groups.needTokens(2);
        if (!decodeLevelNumber())
            continue;
        Level level{Type::Significant};
        decodeRisingPPP(level, below);
        decodeDDFFF(level);
        if (level.field(Field::Pres))
            addLevel(std::move(level));
    }
}

/// The significant levels of a section go up: a pressure that rises is a damaged figure, there or in the
/// level before, and which of the two cannot be told, so both stay and the level is named. Two levels may
/// share a pressure, as whole hectopascals code them.
void TempDecode::Decoder::decodeRisingPPP(Level& level, std::optional<double>& below)
{
    const std::string group = CodeGroupQueue::quoted(_groups.peek());
    decodePPP(level);
    const auto pressure = level.field(Field::Pres);
    if (!pressure)
        return;
    if (below && *pressure > *below)
        remark("Part " + partName() + ": the level " + group +
               stringFormat(" has a pressure of %g hPa, above the %g hPa of the level before it.", *pressure,
                            *below));
    below = pressure;
}

/// The levels are numbered 00 for the surface, then 11, 22 and on to 99, and from 11 again.
bool TempDecode::Decoder::decodeLevelNumber()
{
    const auto number = figures(0, 2);
    if (number && *number % 11 == 0)
        return true;
    remark("Part " + partName() + ": left out the level " + CodeGroupQueue::quoted(_groups.peek()) + " " +
           CodeGroupQueue::quoted(_groups.peek(1)) + ", since " + std::string(_groups.field(0, 2)) +
           " is no level number.");
    _groups.skipTokens(2);
    return false;
}

bool TempDecode::Decoder::atEndOfSignificantLevels() const
{
    const std::string_view group = _groups.peek();
    return atEndOfPart() || atWords() || group == "31313" || group == "41414" ||
           atRegionalOrNationalSection();
}

} // namespace veyra
