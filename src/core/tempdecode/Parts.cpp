#include "core/tempdecode/Decoder.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <array>

namespace veyra {

namespace {

using Letters = std::array<std::string_view, 4>;

/// In the order of `WMO_MESSAGE_TYPE`, from 1, and of the parts.
constexpr Letters typeLetters = {"TT", "UU", "XX", "II"};
constexpr Letters partLetters = {"AA", "BB", "CC", "DD"};

std::optional<int> indexOf(const Letters& letters, std::string_view pair)
{
    const auto found = std::find(letters.begin(), letters.end(), pair);
    if (found == letters.end())
        return std::nullopt;
    return static_cast<int>(found - letters.begin());
}

/// WMO code table 1734: the last standard level with a wind group, hPa.
struct WindIndicator {
    std::string_view id;
    std::optional<double> partA, partC;
};

constexpr WindIndicator windIndicators[] = {
    {"/", 9999, 9999}, {"0", 1000, 0}, {"1", 100, 10}, {"2", 200, 20}, {"3", 300, 30},
    {"4", 400, {}},    {"5", 500, 50}, {"7", 700, 70}, {"8", 850, {}}, {"9", 925, {}},
};

std::optional<double> windLimit(std::string_view id, bool partA)
{
    for (const WindIndicator& indicator : windIndicators)
        if (indicator.id == id)
            return partA ? indicator.partA : indicator.partC;
    return std::nullopt;
}

/// CCA, RRB, AAA and the like.
bool isBBB(std::string_view group)
{
    return group.size() == 3 && std::all_of(group.begin(), group.end(), isAlpha);
}

constexpr std::string_view partNames[] = {"A", "B", "C", "D"};

std::string groupCount(std::size_t groups)
{
    return std::to_string(groups) + (groups == 1 ? " group" : " groups");
}

/// As a remark quotes them, each after a blank.
std::string firstGroups(const std::vector<std::string>& groups)
{
    constexpr std::size_t shown = 8;
    std::string text;
    for (std::size_t i = 0; i < std::min(shown, groups.size()); ++i)
        text += " " + CodeGroupQueue::quoted(groups[i]);
    if (groups.size() > shown)
        text += " ...";
    return text;
}

} // namespace

/// A bulletin carries the reports of several stations, and a message file may hold more than one: the
/// first report is read, and what follows it is named.
void TempDecode::Decoder::decode()
{
    skipStartingLine();
    decodeAbrHdr();
    while (!_groups.empty()) {
        if (!joinsTheReport()) {
            leaveOutTheOtherReports();
            return;
        }
        if (_partADecoded && atPartIdentifier() && _groups.peek().ends_with("AA"))
            skipRepeatedPartA();
        else
            decodePart();
    }
}

void TempDecode::Decoder::skipStartingLine()
{
    const std::string_view first = _groups.peek();
    if (_groups.accept("ZCZC")) {
        if (!_groups.empty() && _groups.peek().size() != 6 && !atPartIdentifier())
            _groups.skipTokens(); // its channel sequence number, such as 123 or ABC123
    } else if (first.size() >= 3 && first.size() <= 5 && allDigits(first)) {
        _groups.skipTokens(); // the channel sequence number after SOH
    }
}

void TempDecode::Decoder::decodeAbrHdr()
{
    if (_groups.size() < 3 || _groups.peek().size() != 6)
        return;

    std::string& heading = _message._abrHeader;
    heading = _groups.take();
    // A heading without an originating centre has only two groups.
    for (int i = 0; i < 2 && !atPartIdentifier(); ++i)
        heading += " " + _groups.take();
    if (_groups.size() < 2)
        return;

    if (_groups.accept("COR"))
        heading += " COR " + (atPartIdentifier() ? "" : _groups.take());
    if (isBBB(_groups.peek()))
        heading += " " + _groups.take() + " ";
}

void TempDecode::Decoder::decodePart()
{
    decodeMMMM();
    decodeSection1();

    // A station with no observation sends NIL, or gives the reason in a regional group.
    const bool observed = _groups.peek() != "NIL" && _groups.peek() != "51515";
    ++_message._parts;
    _message._observedParts += observed ? 1 : 0;
    if (observed && (_part == Part::A || _part == Part::C)) {
        decodeSections2To4();
        decodeSection7();
    } else if (observed) {
        decodeSection5();
        decodeSection6();
        decodeSection7();
        decodeSection8();
    }
    decodeSections9And10();
}

void TempDecode::Decoder::decodeMMMM()
{
    if (_groups.peek().size() != 4)
        _groups.throwErrorMsg("WMO type and part identifier (MMMM) must be 4 characters.");

    const auto type = typeOfIdentifier(_groups.field(0, 2));
    if (!type)
        _groups.throwErrorMsg("Message type identifier (TT, UU, XX or II) was not found.");
    if (_message._messageType != WMO_MESSAGE_TYPE::Unknown && _message._messageType != *type)
        _groups.throwErrorMsg("Two different WMO message types have been found in this message.");
    _message._messageType = *type;

    const auto partIndex = indexOf(partLetters, _groups.field(2, 2));
    if (!partIndex)
        _groups.throwErrorMsg("Part identifier AA, BB, CC or DD was not found.");
    _part = static_cast<Part>(*partIndex);
    _partADecoded = _partADecoded || _part == Part::A;
    _partsRead.emplace_back(_groups.field(2, 2));
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeSection1()
{
    const WMO_MESSAGE_TYPE type = _message._messageType;
    if (type == WMO_MESSAGE_TYPE::TempShip || type == WMO_MESSAGE_TYPE::TempMobil)
        _message._callSign = _groups.take();
    decodeYYGGId_YYGGa4();
    if (type == WMO_MESSAGE_TYPE::Temp) {
        decodeBSN();
        return;
    }

    // The Marsden square only repeats the position, and no level depends on a mobile station's elevation.
    const std::size_t unread = type == WMO_MESSAGE_TYPE::TempMobil ? 2 : 1;
    _groups.needTokens(2 + unread);
    decodePosition();
    _groups.skipTokens(unread);
}

void TempDecode::Decoder::decodeYYGGId_YYGGa4()
{
    const auto day = figures(0, 2);
    _message._dayOfMonth = day > 50 ? *day - 50 : day.value_or(0);
    // Without a day nothing states the unit. Our encoder writes such a date, and always codes knots.
    _message._windsInKnots = _message._windsInKnots || !day || *day > 50;
    _message._obsHour = figures(2, 2).value_or(0);

    const std::string_view indicator = _groups.field(4, 1);
    if (_part == Part::A || _part == Part::C) {
        const auto limit = windLimit(indicator, _part == Part::A);
        if (!limit)
            _groups.throwErrorMsg("The last wind indicator (Id) is incorrectly coded.");
        _windLimit = *limit;
    } else if (_part == Part::D && indicator != "/") {
        _groups.throwErrorMsg(
            "The last character in the third code group of Part D, section 1, should be /.");
    }
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeBSN()
{
    _message._bsn = _groups.take();
    if (_message._bsn.size() != 5)
        throw TempDecodeError("Block and station number is incorrect: " +
                              CodeGroupQueue::quoted(_message._bsn));
}

void TempDecode::Decoder::decodePosition()
{
    if (!_groups.peek().starts_with("99"))
        _groups.throwErrorMsg("The position group must begin with 99.");
    const std::optional<int> latitude = figures(2, 3);
    _groups.skipTokens();

    const char quadrant = _groups.peek().front();
    if (!contains("1357/", {&quadrant, 1}))
        _groups.throwErrorMsg("The quadrant indicator must be 1, 3, 5, 7 or /.");
    const std::optional<int> longitude = figures(1, 4);
    _groups.skipTokens();

    const auto degrees = [](std::optional<int> tenths, bool negative) {
        return tenths ? std::optional((negative ? -*tenths : *tenths) / 10.0) : std::nullopt;
    };
    _message._latitude = degrees(latitude, quadrant == '3' || quadrant == '5');
    _message._longitude = degrees(longitude, quadrant == '5' || quadrant == '7');
}

void TempDecode::Decoder::decodeSection7()
{
    if (_groups.peek() != "31313")
        return;
    _groups.needTokens(3);
    _groups.skipTokens();
    decodeSoundingSystem();

    if (!_groups.peek().starts_with('8'))
        _groups.throwErrorMsg(
            "The first character of the observation time code group in section 7 must be \"8\".");
    const std::optional<int> time = figures(1, 4);
    _message._obsTime = time.value_or(0);
    _message._hasObsTime = time.has_value();
    _groups.skipTokens();

    if (_message._messageType == WMO_MESSAGE_TYPE::TempShip && _groups.peek().starts_with('9'))
        _groups.skipTokens(); // the sea temperature
}

/// srrarasasa, of the first part that has it.
void TempDecode::Decoder::decodeSoundingSystem()
{
    if (!_message._soundingSystem && _groups.peek().size() == 5)
        _message._soundingSystem = SoundingSystem{.radiationCorrection = figures(0, 1),
                                                  .sondeType = figures(1, 2),
                                                  .trackingTechnique = figures(3, 2)};
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeSection8()
{
    if (_groups.accept("41414"))
        _groups.skipTokens(); // the clouds
}

/// Of all regional and national groups only a drop's 61616 mission line and the 62626 remarks are read.
void TempDecode::Decoder::decodeSections9And10()
{
    // What comes before the first of these sections has no place in the part.
    std::vector<std::string> stray;
    bool inSection = false;
    while (!atEndOfPart()) {
        inSection = inSection || atRegionalOrNationalSection() || _groups.peek() == "NIL";
        if (_groups.accept("62626")) {
            decode62626();
        } else if (_message._messageType == WMO_MESSAGE_TYPE::TempDrop && _groups.accept("61616")) {
            decode61616();
        } else if (!inSection && _groups.peek() == "31313" && !_message._hasObsTime) {
            decodeSection7(); // the launch time is not lost with the groups before it
        } else {
            const std::string_view group = _groups.peek();
            if (!inSection && group != "NNNN")
                stray.emplace_back(group);
            _groups.skipTokens();
        }
    }
    noteSkipped(stray);
}

void TempDecode::Decoder::noteSkipped(const std::vector<std::string>& groups)
{
    if (groups.empty())
        return;
    remark("Part " + std::string(partNames[static_cast<int>(_part)]) + ": skipped " +
           groupCount(groups.size()) + " that no section of the part can hold:" + firstGroups(groups));
}

/// Only the first part A of a report is read. A station may send an early part A before its whole one.
/// One remark names all the others, by the first groups of the first of them.
void TempDecode::Decoder::skipRepeatedPartA()
{
    RepeatedPartsA& repeated = _repeatedPartsA;
    if (repeated.parts++ == 0)
        repeated.remark = _message._skipped.size();
    std::vector<std::string> groups{_groups.take()};
    while (!atEndOfPart())
        groups.push_back(_groups.take());
    repeated.groups += groups.size();
    if (repeated.parts == 1)
        repeated.firstGroups = firstGroups(groups);

    const std::string parts =
        repeated.parts == 1 ? "a second part A" : std::to_string(repeated.parts) + " further parts A";
    std::string text = "Part A: skipped " + groupCount(repeated.groups) + " of " + parts +
                       ", where only the first is read:" + repeated.firstGroups;
    if (repeated.parts == 1)
        remark(std::move(text));
    else
        _message._skipped[repeated.remark] = std::move(text);
}

bool TempDecode::Decoder::atPartIdentifier(std::size_t ahead) const
{
    const std::string_view group = _groups.peek(ahead);
    return indexOf(typeLetters, slice(group, 0, 2)) && indexOf(partLetters, slice(group, 2));
}

/// 51515 to 59595 and 61616 to 69696, but for 55555 and 66666, which also number significant levels.
bool TempDecode::Decoder::atRegionalOrNationalSection() const
{
    const std::string_view group = _groups.peek();
    return group.size() == 5 && (group[0] == '5' || group[0] == '6') && group[2] == group[0] &&
           group[4] == group[0] && group[1] >= '1' && group[1] <= '9' && group[3] == group[1] &&
           group[1] != group[0];
}

bool TempDecode::Decoder::atEndOfPart() const
{
    return _groups.empty() || atPartIdentifier();
}

std::optional<TempDecode::WMO_MESSAGE_TYPE> TempDecode::Decoder::typeOfIdentifier(std::string_view letters)
{
    const auto index = indexOf(typeLetters, letters);
    if (!index)
        return std::nullopt;
    return static_cast<WMO_MESSAGE_TYPE>(*index + 1);
}

} // namespace veyra
