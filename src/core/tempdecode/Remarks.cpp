#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr std::string_view keywords[] = {"REL", "SPG", "SPL", "WL150", "DLM",
                                         "MBL", "LST", "WND", "AEV",   "LAST"};

/// Takes hundredths of a degree and a hemisphere letter from the front of the text.
std::optional<double> takeDegrees(std::string_view& text, char positive, char negative)
{
    const std::size_t letter = text.find_first_not_of("0123456789");
    if (letter == 0 || letter == text.npos || (text[letter] != positive && text[letter] != negative))
        return std::nullopt;
    const double degrees = leadingInt(text).value_or(0) / 100.0;
    const bool negated = text[letter] == negative && degrees > 0;
    text.remove_prefix(letter + 1);
    return negated ? -degrees : degrees;
}

} // namespace

/// The mission line, such as "AF302 0715A MARIA OB 03": the agency and aircraft, which begin with a letter,
/// the mission and the storm, then "OB" and the number of the observation in the mission. Every part
/// repeats it; what the first gives counts.
void TempDecode::Decoder::decode61616()
{
    constexpr std::size_t longestAircraft = 8; // what BUFR's aircraft flight number holds
    std::vector<std::string> line;
    while (!atEndOfPart() && !atRegionalOrNationalSection())
        line.push_back(_groups.take());
    if (line.empty())
        return;

    const std::string& aircraft = line.front();
    if (_message._aircraft.empty() && isAlpha(aircraft.front()) && aircraft != "OB" &&
        aircraft.size() <= longestAircraft && std::all_of(aircraft.begin(), aircraft.end(), isAlnum))
        _message._aircraft = aircraft;

    const auto ob = std::find(line.begin(), line.end(), "OB");
    if (!_message._observationNumber && ob != line.end() && ob + 1 != line.end() && ob[1].size() <= 2 &&
        allDigits(ob[1]))
        _message._observationNumber = parseInt(ob[1]);
}

/// Words that carry no level (EYEWALL 045, REXMT OF OB 02, free text) are skipped one by one.
void TempDecode::Decoder::decode62626()
{
    while (!atEndOfPart()) {
        joinCutKeyword();
        if (_groups.peek() == "WL")
            _groups.needTokenOfLength(5);

        const std::string_view keyword = _groups.peek();
        if (keyword == "REL")
            decodeRELSPGSPL(Type::ReleasePoint);
        else if (keyword == "SPG")
            decodeRELSPGSPL(Type::SplashPointRawGps);
        else if (keyword == "SPL")
            decodeRELSPGSPL(Type::SplashPointWindInteg);
        else if (keyword == "WL150")
            decodeWL150();
        else if (keyword == "DLM")
            decodeDLMWND();
        else if (keyword == "MBL")
            decodeMBLWND();
        else if (keyword == "LST")
            decodeLSTWND();
        else if (keyword == "AEV")
            decodeAEV();
        else if (keyword == "LAST")
            decodeLAST();
        else
            _groups.skipTokens();
    }
}

/// Remarks are cut into lines of 65 characters without regard to words.
void TempDecode::Decoder::joinCutKeyword()
{
    const std::string_view head = _groups.peek();
    const std::string_view tail = _groups.peek(1);
    const auto spelt = [&](std::string_view keyword) {
        return keyword.starts_with(head) && keyword.substr(head.size()) == tail;
    };
    if (!tail.empty() && std::any_of(std::begin(keywords), std::end(keywords), spelt))
        _groups.joinFirstTwo();
}

void TempDecode::Decoder::decodeRELSPGSPL(Type type)
{
    const bool splash = type == Type::SplashPointWindInteg;
    _groups.needTokens(splash ? 2 : 3);
    _groups.skipTokens();
    Level level{type};
    decodeRelSpgSplLatLon(level);

    // SPL has no time when the surface level had none.
    if (!splash || !(_groups.empty() || isAlpha(_groups.peek().front()))) {
        _groups.needTokenOfLength(splash ? 4 : 6);
        if (const auto time = figures(0, _groups.peek().size(), _groups.peek().size()))
            level.fields[Field::Time] = *time;
        _groups.skipTokens();
    }
    addLevel(std::move(level));
}

void TempDecode::Decoder::decodeRelSpgSplLatLon(Level& level)
{
    _groups.needTokenOfLength(11);
    std::string_view text = _groups.peek();
    const auto latitude = takeDegrees(text, 'N', 'S');
    const auto longitude = takeDegrees(text, 'E', 'W');
    if (!latitude || !longitude)
        _groups.throwErrorMsg("REL and SPG position must be coded as 3233N06956W.");
    level.fields[Field::Lat] = *latitude;
    level.fields[Field::Lon] = *longitude;
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeWL150()
{
    _groups.needTokens(3);
    _groups.skipTokens();
    Level level{Type::LayerWind150m};
    decodeRemarkWind(level);
    decodeRemarkHeight(level);
    if (level.field(Field::Wspd))
        addLevel(std::move(level));
}

void TempDecode::Decoder::decodeDLMWND()
{
    _groups.needTokens(4);
    skipKeywordAndWND();
    Level level{Type::DeepLayerWind};
    decodeRemarkWind(level);

    _groups.needTokenOfLength(6);
    if (const auto bottom = figures(0, 3, 6))
        level.fields[Field::Pres] = *bottom < 100 ? *bottom + 1000 : *bottom;
    if (const auto top = figures(3, 3, 6)) {
        const bool lostThousand = *top < 100 && *top + 1000 <= level.field(Field::Pres).value_or(0);
        level.fields[Field::Pres2] = lostThousand ? *top + 1000 : *top;
    }
    _groups.skipTokens();

    if (level.field(Field::Wspd))
        addLevel(std::move(level));
}

void TempDecode::Decoder::decodeMBLWND()
{
    _groups.needTokens(3);
    skipKeywordAndWND();
    Level level{Type::MeanBLWind};
    decodeRemarkWind(level);
    if (level.field(Field::Wspd))
        addLevel(std::move(level));
}

void TempDecode::Decoder::decodeLSTWND()
{
    _groups.needTokens(3);
    skipKeywordAndWND();
    Level level{Type::LastWindHeight};
    decodeRemarkHeight(level);
    addLevel(std::move(level));
}

void TempDecode::Decoder::decodeAEV()
{
    _groups.skipTokens();
    _groups.needTokenOfLength(5);
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeLAST()
{
    _groups.skipTokens();
    _groups.needTokenOfLength(6);
    if (!_groups.accept("REPORT"))
        _groups.throwErrorNear("LAST must be followed by REPORT.");
}

void TempDecode::Decoder::decodeRemarkWind(Level& level)
{
    _groups.needTokenOfLength(5);
    decodeDDFFF(level);
}

void TempDecode::Decoder::decodeRemarkHeight(Level& level)
{
    _groups.needTokenOfLength(3);
    if (const auto height = figures(0, 3))
        level.fields[Field::Height] = *height;
    _groups.skipTokens();
}

void TempDecode::Decoder::skipKeywordAndWND()
{
    const std::string keyword = _groups.take();
    joinCutKeyword();
    if (!_groups.accept("WND"))
        _groups.throwErrorMsg(keyword + " must be followed by WND.");
}

} // namespace veyra
