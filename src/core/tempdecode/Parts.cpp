#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>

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
std::string firstGroups(std::span<const std::string> groups)
{
    constexpr std::size_t shown = 8;
    std::string text;
    for (std::size_t i = 0; i < std::min(shown, groups.size()); ++i)
        text += " " + CodeGroupQueue::quoted(groups[i]);
    if (groups.size() > shown)
        text += " ...";
    return text;
}

/// The 62626 remarks, which every part of a drop repeats.
bool isRemark(TempDecode::LEVEL_TYPE type)
{
    return type >= TempDecode::LEVEL_TYPE::LayerWind150m;
}

} // namespace

/// A bulletin carries the reports of several stations, and a message file may hold more than one bulletin:
/// the first report is read, and the others are named. A later bulletin may still correct the first.
void TempDecode::Decoder::decode()
{
    skipStartingLine();
    decodeAbrHdr();
    refuseDomesticForm();
    refuseBulletinWithoutPart();
    while (!_groups.empty()) {
        if (_groups.accept("NNNN")) {
            // the end of a bulletin
        } else if (atBulletinStart()) {
            decodeLaterHeading();
        } else if (atNilWithoutIdentifier()) {
            leaveOutNilWithoutIdentifier();
        } else if (!_partsRead.empty() && !atPartIdentifier()) {
            passOverBulletinWithoutPart();
        } else if (!joinsTheReport()) {
            leaveOutPart();
        } else {
            decodeOrPassOverPart();
        }
    }
    nameTheOtherReports();
    fileLevels();
}

/// A heading alone, or with NIL, says nothing of a station.
void TempDecode::Decoder::refuseBulletinWithoutPart() const
{
    if (_message._abrHeader.empty() || !(_groups.empty() || (_groups.size() == 1 && _groups.peek() == "NIL")))
        return;
    throw TempDecodeError("The bulletin " + CodeGroupQueue::quoted(trimmed(_message._abrHeader)) + " holds " +
                          (_groups.empty() ? "no part." : "NIL and no part."));
}

/// As "TTBA" or "TTXX": the part identifier is there, but not which part it is.
bool TempDecode::Decoder::atDamagedPartIdentifier() const
{
    const std::string_view group = _groups.peek();
    return group.size() == 4 && typeOfIdentifier(group.substr(0, 2)) &&
           std::all_of(group.begin(), group.end(), isAlpha);
}

void TempDecode::Decoder::skipStartingLine()
{
    const std::string_view first = _groups.peek();
    if (_groups.accept("ZCZC")) {
        if (!_groups.empty() && _groups.peek().size() != 6 && !atPartIdentifier())
            _groups.skipTokens(); // its channel sequence number, such as 123 or ABC123
    } else if (first.size() >= 3 && first.size() <= 5 && allDigits(first) && !atStationBeforePart(0)) {
        _groups.skipTokens(); // the channel sequence number after SOH
    }
}

void TempDecode::Decoder::decodeAbrHdr()
{
    if (_groups.size() < 3 || _groups.peek().size() != 6)
        return;
    _heading = takeHeading();
    _message._abrHeader = _heading.text;
}

TempDecode::Decoder::Heading TempDecode::Decoder::takeHeading()
{
    Heading heading{_groups.take()};
    // A heading without an originating centre has only two groups.
    for (int i = 0; i < 2 && !atPartIdentifier(); ++i)
        heading.text += " " + _groups.take();
    if (_groups.size() < 2)
        return heading;

    if (_groups.accept("COR")) {
        heading.text += " COR " + (atPartIdentifier() ? "" : _groups.take());
        heading.correction = 1;
    }
    if (isBBB(_groups.peek())) {
        if (_groups.peek().starts_with("CC"))
            heading.correction = std::max(heading.correction, 1 + (_groups.peek()[2] - 'A'));
        heading.text += " " + _groups.take() + " ";
    }
    return heading;
}

/// A feed passes bulletins on one after another, each with its starting line and heading.
bool TempDecode::Decoder::atBulletinStart() const
{
    const std::string_view first = _groups.peek();
    if (first == "ZCZC")
        return atHeading(1) || atHeading(2);
    const bool channelNumber = first.size() >= 3 && first.size() <= 5 && allDigits(first);
    return atHeading(0) || (channelNumber && atHeading(1));
}

/// As strictly as a heading can be told from the groups of a part: letters and figures in their places.
bool TempDecode::Decoder::atHeading(std::size_t ahead) const
{
    const auto letters = [](std::string_view text) { return std::all_of(text.begin(), text.end(), isAlpha); };
    const std::string_view data = _groups.peek(ahead);
    const std::string_view centre = _groups.peek(ahead + 1);
    const std::string_view time = _groups.peek(ahead + 2);
    return data.size() == 6 && letters(data.substr(0, 4)) && allDigits(data.substr(4)) &&
           centre.size() == 4 && letters(centre) && time.size() == 6 && allDigits(time);
}

void TempDecode::Decoder::decodeLaterHeading()
{
    skipStartingLine();
    _heading = takeHeading();
    ++_bulletin;
}

/// A feed passes on the bulletins of stations that have nothing to send, such as a heading and NIL alone.
/// Once a report has been read, what does not begin a part cannot spoil it.
void TempDecode::Decoder::passOverBulletinWithoutPart()
{
    const std::size_t start = _groups.position();
    do
        _groups.skipTokens();
    while (!atEndOfPart());
    remark("Bulletin " + std::string(trimmed(_heading.text)) + ": skipped " +
           groupCount(_groups.position() - start) +
           " in place of a part:" + firstGroups(_groups.between(start, _groups.position())));
}

/// A part is read once. A bulletin that corrects an earlier one replaces the part it corrects, unless that
/// part is of a later correction, which a feed may send first.
void TempDecode::Decoder::decodeOrPassOverPart()
{
    const std::string_view letters = slice(_groups.peek(), 2);
    const auto earlier = std::find_if(_partsRead.begin(), _partsRead.end(),
                                      [&](const PartRead& part) { return part.letters == letters; });
    if (!atPartIdentifier() || earlier == _partsRead.end())
        decodePart();
    else if (!earlier->observed)
        replaceNilPart(static_cast<std::size_t>(earlier - _partsRead.begin()));
    else if (_heading.correction == 0 || earlier->bulletin == _bulletin)
        passOverRepeatedPart();
    else if (_heading.correction >= earlier->correction)
        replacePart(static_cast<std::size_t>(earlier - _partsRead.begin()));
    else
        passOverEarlierCorrection(*earlier);
}

void TempDecode::Decoder::decodePart()
{
    _groups.endAtPartEnd();
    decodeMMMM();
    if (atNilInSection1()) {
        // A station with no observation may send no more than its identification before NIL.
        while (_groups.peek() != "NIL")
            _groups.skipTokens();
    } else {
        decodeSection1();
        decodeObservation();
    }
    decodeSections9And10();
    _groups.endOfPart();
    _partsRead.back().endGroup = _groups.position();
}

/// Or right after it, or after one more group, as in "TTAA 63001 70133 99007 NIL": a part with no
/// observation is not read, and a figure of its section 1 that is out of place, as in "TTDD 06005 37789 NIL",
/// spoils nothing.
bool TempDecode::Decoder::atNilInSection1() const
{
    for (std::size_t i = 0; i <= groupsOfSection1(_message._messageType) + 1 && !atPartIdentifier(i); ++i)
        if (_groups.peek(i) == "NIL")
            return true;
    return false;
}

/// Of the call sign, the day and hour, the station or the position, and what repeats the position.
std::size_t TempDecode::Decoder::groupsOfSection1(WMO_MESSAGE_TYPE type)
{
    switch (type) {
    case WMO_MESSAGE_TYPE::TempShip:
        return 5;
    case WMO_MESSAGE_TYPE::TempDrop:
        return 4;
    case WMO_MESSAGE_TYPE::TempMobil:
        return 6;
    default:
        return 2;
    }
}

/// A station with no observation sends NIL, or gives the reason in a regional group or in words. A part
/// that ends after section 1 has none either.
void TempDecode::Decoder::decodeObservation()
{
    const std::string_view first = _groups.peek();
    if (atEndOfPart() || first == "NIL" || first == "51515")
        return;
    if (atWords()) {
        noteWords();
        return;
    }
    _partsRead.back().observed = true;
    if (_part == Part::A || _part == Part::C) {
        decodeSections2To4();
        noteFallingHeights();
        decodeSection7();
    } else {
        decodeSection5();
        decodeSection6();
        decodeSection7();
        decodeSection8();
    }
}

void TempDecode::Decoder::noteWords()
{
    const std::size_t start = _groups.position();
    while (!atEndOfPart())
        _groups.skipTokens();
    remark("Part " + partName() +
           ": words in place of an observation:" + firstGroups(_groups.between(start, _groups.position())));
}

void TempDecode::Decoder::replacePart(std::size_t earlier)
{
    decodePart();
    PartRead correction = std::move(_partsRead.back());
    _partsRead.pop_back();

    PartRead& replaced = _partsRead[earlier];
    const auto groups = _groups.between(replaced.firstGroup, replaced.endGroup);
    remark("Part " + partName() + ": replaced the part " + partName() + " of " + groupCount(groups.size()) +
           " before it by the correction of bulletin " + std::string(trimmed(_heading.text)) + ":" +
           firstGroups(groups));
    replaced = std::move(correction);
}

/// A station may send NIL before its observation comes in, and then the part itself.
void TempDecode::Decoder::replaceNilPart(std::size_t earlier)
{
    decodePart();
    if (!_partsRead.back().observed) {
        _partsRead.pop_back();
        return;
    }
    _partsRead[earlier] = std::move(_partsRead.back());
    _partsRead.pop_back();
}

void TempDecode::Decoder::passOverEarlierCorrection(const PartRead& read)
{
    const std::string name(slice(_groups.peek(), 2, 1));
    const std::size_t start = _groups.position();
    _groups.skipTokens();
    while (!atEndOfPart())
        _groups.skipTokens();
    remark("Part " + name + ": kept the part " + name + " of the correction of bulletin " + read.heading +
           ", and skipped the earlier correction of bulletin " + std::string(trimmed(_heading.text)) +
           " that follows it:" + firstGroups(_groups.between(start, _groups.position())));
}

/// One remark names all the parts of a letter after the first, by the first groups of the first of them.
/// A station may send an early part A before its whole one.
void TempDecode::Decoder::passOverRepeatedPart()
{
    const std::string name(slice(_groups.peek(), 2, 1));
    RepeatedParts& repeated = _repeatedParts[name];
    if (repeated.parts++ == 0)
        repeated.remark = _message._skipped.size();
    const std::size_t start = _groups.position();
    _groups.skipTokens();
    while (!atEndOfPart())
        _groups.skipTokens();
    const auto groups = _groups.between(start, _groups.position());
    repeated.groups += groups.size();
    if (repeated.parts == 1)
        repeated.firstGroups = firstGroups(groups);

    const std::string parts = repeated.parts == 1 ? "a second part " + name
                                                  : std::to_string(repeated.parts) + " further parts " + name;
    std::string text = "Part " + name + ": skipped " + groupCount(repeated.groups) + " of " + parts +
                       ", where only the first is read:" + repeated.firstGroups;
    if (repeated.parts == 1)
        remark(std::move(text));
    else
        _message._skipped[repeated.remark] = std::move(text);
}

/// The parts in the order of the message, and of the remarks only the first of each kind.
void TempDecode::Decoder::fileLevels()
{
    makeGroundTheSurface();
    std::set<Type> remarksFiled;
    for (PartRead& part : _partsRead) {
        takeImpossibleValuesAsMissing(part);
        for (Level& level : part.levels)
            if (!isRemark(level.type) || remarksFiled.insert(level.type).second)
                _message._levels.push_back(std::move(level));
        ++_message._parts;
        _message._observedParts += part.observed ? 1 : 0;
    }
}

/// As a part A's surface, beside the significant levels, with the temperature of the first and the wind of a
/// later one where it gives the same pressure.
void TempDecode::Decoder::makeGroundTheSurface()
{
    const auto surface = [](const Level& level) { return level.type == Type::Surface; };
    for (const PartRead& part : _partsRead)
        if (std::any_of(part.levels.begin(), part.levels.end(), surface))
            return;
    for (PartRead& part : _partsRead) {
        if (part.letters != "BB" || part.groundLevels.empty())
            continue;
        Level ground = part.levels[part.groundLevels.front()];
        ground.type = Type::Surface;
        for (const std::size_t index : part.groundLevels)
            if (part.levels[index].field(Field::Pres) == ground.field(Field::Pres))
                ground.fields.insert(part.levels[index].fields.begin(), part.levels[index].fields.end());
        part.levels.insert(part.levels.begin(), std::move(ground));
        return;
    }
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
    _partsRead.push_back({.letters = std::string(_groups.field(2, 2)),
                          .bulletin = _bulletin,
                          .correction = _heading.correction,
                          .heading = std::string(trimmed(_heading.text)),
                          .firstGroup = _groups.position()});
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeSection1()
{
    const WMO_MESSAGE_TYPE type = _message._messageType;
    if (type == WMO_MESSAGE_TYPE::TempShip || type == WMO_MESSAGE_TYPE::TempMobil)
        decodeCallSign();
    decodeYYGGId_YYGGa4();
    if (type == WMO_MESSAGE_TYPE::Temp) {
        decodeBSN();
        return;
    }

    // The Marsden square only repeats the position, and no level depends on a mobile station's elevation.
    const std::size_t unread = type == WMO_MESSAGE_TYPE::TempMobil ? 2 : 1;
    _groups.needTokens(2 + unread);
    decodePosition();
    skipFigures(unread);
}

/// Of letters and figures, as a station is called, or "/" where it is not known.
void TempDecode::Decoder::decodeCallSign()
{
    _groups.needTokens(1);
    const std::string_view group = _groups.peek();
    const auto other =
        std::find_if(group.begin(), group.end(), [](char c) { return !isAlnum(c) && c != '/'; });
    if (other != group.end())
        _groups.throwErrorMsg("The call sign " + CodeGroupQueue::quoted(group) + " (" + placeOfGroup() +
                              ") holds \"" + CodeGroupQueue::quoted({other, 1}) +
                              "\", which is neither a letter, a figure nor \"/\".");
    _message._callSign = _groups.take();
}

void TempDecode::Decoder::decodeYYGGId_YYGGa4()
{
    const auto day = figures(0, 2);
    // Days of 51 to 81 give the winds in knots.
    constexpr int knots = 50;
    constexpr int longestMonth = 31;
    const int dayOfMonth = day > knots ? *day - knots : day.value_or(0);
    if (day && (dayOfMonth < 1 || dayOfMonth > longestMonth))
        _groups.throwErrorMsg("Launch date or time is invalid: day " + std::to_string(dayOfMonth) + " (" +
                              placeOfGroup() + ") does not exist.");
    _message._dayOfMonth = dayOfMonth;
    // Without a day nothing states the unit. Our encoder writes such a date, and always codes knots.
    _message._windsInKnots = _message._windsInKnots || !day || *day > 50;
    const auto hour = figures(2, 2);
    constexpr int lastHour = 23;
    if (hour > lastHour)
        _groups.throwErrorMsg("Launch date or time is invalid: hour " + std::to_string(*hour) + " (" +
                              placeOfGroup() + ") does not exist.");
    _message._obsHour = hour.value_or(0);

    const std::string_view indicator = _groups.field(4, 1);
    if (_part == Part::A || _part == Part::C) {
        const auto limit = windLimit(indicator, _part == Part::A);
        if (!limit)
            _groups.throwErrorMsg("The last wind indicator (Id) is incorrectly coded.");
        _windLimit = *limit;
    } else if (_part == Part::B) {
        if (!_message._equipment)
            _message._equipment = MeasuringEquipment{figures(4, 1)};
    } else if (indicator != "/") {
        _groups.throwErrorMsg("The last character of the code group " +
                              CodeGroupQueue::quoted(_groups.peek()) + " (" + placeOfGroup() +
                              "), in section 1, should be /.");
    }
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeBSN()
{
    _message._bsn = _groups.take();
    if (_message._bsn.size() != 5 || !std::all_of(_message._bsn.begin(), _message._bsn.end(), isFigure))
        throw TempDecodeError("Block and station number is incorrect: " +
                              CodeGroupQueue::quoted(_message._bsn));
}

void TempDecode::Decoder::decodePosition()
{
    if (!_groups.peek().starts_with("99"))
        _groups.throwErrorMsg("The position group must begin with 99.");
    const std::string latitudeGroup(_groups.peek());
    const std::optional<int> latitude = figures(2, 3);
    _groups.skipTokens();

    const char quadrant = _groups.peek().front();
    if (!contains("1357/", {&quadrant, 1}))
        _groups.throwErrorMsg("The quadrant indicator must be 1, 3, 5, 7 or /.");
    const std::string longitudeGroup(_groups.peek());
    const std::optional<int> longitude = figures(1, 4);
    _groups.skipTokens();

    const auto degrees = [&](std::optional<int> tenths, int most, bool negative, const std::string& group,
                             const char* coordinate) -> std::optional<double> {
        if (!tenths)
            return std::nullopt;
        if (*tenths > most) {
            remark("Part " + partName() + ": the group " + CodeGroupQueue::quoted(group) + " gives no " +
                   coordinate +
                   stringFormat(", since a %s cannot be %g degrees.", coordinate, *tenths / 10.0));
            return std::nullopt;
        }
        return (negative ? -*tenths : *tenths) / 10.0;
    };
    _message._latitude =
        degrees(latitude, 900, quadrant == '3' || quadrant == '5', latitudeGroup, "latitude");
    _message._longitude =
        degrees(longitude, 1800, quadrant == '5' || quadrant == '7', longitudeGroup, "longitude");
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
    refuseTimeThatCannotBe(time);
    // A part whose launch time is coded "/" loses none that another part gave.
    if (time) {
        _message._obsTime = *time;
        _message._hasObsTime = true;
        _message._launchTimeMissing = false;
    } else if (!_message._hasObsTime) {
        _message._obsTime = 0;
        _message._launchTimeMissing = true;
    }
    _groups.skipTokens();

    decodeSeaTemperature();
}

/// Of section 7's GGgg.
void TempDecode::Decoder::refuseTimeThatCannotBe(std::optional<int> time) const
{
    constexpr int lastHour = 23, lastMinute = 59;
    if (!time || (*time / 100 <= lastHour && *time % 100 <= lastMinute))
        return;
    const bool hour = *time / 100 > lastHour;
    _groups.throwErrorMsg("Launch date or time is invalid: " + std::string(hour ? "hour " : "minute ") +
                          std::to_string(hour ? *time / 100 : *time % 100) + " (" + placeOfGroup() +
                          ") does not exist.");
}

/// 9snTwTwTw, of the first part that has it: sn 0 above or at zero, 1 below, and tenths of a degree. A ship
/// has no other group that begins with 9 here, and one that cannot be its temperature is passed over.
void TempDecode::Decoder::decodeSeaTemperature()
{
    const std::string_view group = _groups.peek();
    const bool temperature =
        group.size() == figuresOfAGroup && group.starts_with('9') && contains("01/", group.substr(1, 1));
    if (temperature) {
        const std::optional<int> sign = figures(1, 1);
        const std::optional<int> tenths = figures(2, 3);
        if (sign && tenths && !_message._seaTemperature)
            _message._seaTemperature = possibleSeaTemperature((*sign == 1 ? -*tenths : *tenths) / 10.0);
    }
    if (temperature || (_message._messageType == WMO_MESSAGE_TYPE::TempShip && group.starts_with('9')))
        _groups.skipTokens();
}

/// srrarasasa, of the first part that has it.
void TempDecode::Decoder::decodeSoundingSystem()
{
    if (_message._soundingSystem) {
        skipFigures();
        return;
    }
    _message._soundingSystem = SoundingSystem{
        .radiationCorrection = figures(0, 1), .sondeType = figures(1, 2), .trackingTechnique = figures(3, 2)};
    _groups.skipTokens();
}

void TempDecode::Decoder::decodeSection8()
{
    if (_groups.accept("41414"))
        skipFigures(); // the clouds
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
            if (!inSection)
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
    remark("Part " + partName() + ": skipped " + groupCount(groups.size()) +
           " that no section of the part can hold:" + firstGroups(groups));
}

bool TempDecode::Decoder::atPartIdentifier(std::size_t ahead) const
{
    return isPartIdentifier(_groups.peek(ahead));
}

bool TempDecode::Decoder::isPartIdentifier(std::string_view group)
{
    return indexOf(typeLetters, slice(group, 0, 2)) && indexOf(partLetters, slice(group, 2));
}

/// 51515 to 59595 and 61616 to 69696, but for 55555 and 66666, which also number significant levels.
bool TempDecode::Decoder::atRegionalOrNationalSection() const
{
    return isRegionalOrNationalSection(_groups.peek());
}

bool TempDecode::Decoder::isRegionalOrNationalSection(std::string_view group)
{
    return group.size() == 5 && (group[0] == '5' || group[0] == '6') && group[2] == group[0] &&
           group[4] == group[0] && group[1] >= '1' && group[1] <= '9' && group[3] == group[1] &&
           group[1] != group[0];
}

bool TempDecode::Decoder::atEndOfPart() const
{
    return _groups.empty() || _groups.atPartEnd() || _groups.peek() == "NNNN" || atPartIdentifier() ||
           atBulletinStart() || atNilWithoutIdentifier();
}

/// Not a group of figures damaged, which holds figures too.
bool TempDecode::Decoder::atWords() const
{
    const std::string_view group = _groups.peek();
    return std::any_of(group.begin(), group.end(), isAlpha) &&
           std::none_of(group.begin(), group.end(), isFigure);
}

std::string TempDecode::Decoder::partName() const
{
    return std::string(partNames[static_cast<int>(_part)]);
}

std::optional<TempDecode::WMO_MESSAGE_TYPE> TempDecode::Decoder::typeOfIdentifier(std::string_view letters)
{
    const auto index = indexOf(typeLetters, letters);
    if (!index)
        return std::nullopt;
    return static_cast<WMO_MESSAGE_TYPE>(*index + 1);
}

} // namespace veyra
