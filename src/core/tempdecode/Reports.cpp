#include "core/tempdecode/Decoder.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

using MessageType = TempDecode::WMO_MESSAGE_TYPE;

/// Two figures of the group; nothing where they are coded "/" or damaged.
std::optional<int> twoFigures(std::string_view group, std::size_t position)
{
    const std::string_view figures = slice(group, position, 2);
    if (figures.size() != 2 || !allDigits(figures))
        return std::nullopt;
    return (figures[0] - '0') * 10 + (figures[1] - '0');
}

/// A land station's number is of figures; a damaged one cannot tell which station sent the part.
bool canBeStationNumber(std::string_view station)
{
    return station.size() == 5 && std::all_of(station.begin(), station.end(), isFigure);
}

std::optional<std::string> known(std::string_view station)
{
    if (contains(station, "/"))
        return std::nullopt;
    return std::string(station);
}

/// As "(parts AA, BB, CC)"; a long list ends with the number of parts.
std::string partList(const std::vector<std::string>& letters)
{
    constexpr std::size_t shown = 8;
    if (letters.size() > shown)
        return "(parts " + joined({letters.begin(), letters.begin() + shown}, ", ") + " ... of " +
               std::to_string(letters.size()) + " parts)";
    return (letters.size() == 1 ? "(part " : "(parts ") + joined(letters, ", ") + ")";
}

} // namespace

bool TempDecode::Decoder::ReportIdentity::agreesWith(const ReportIdentity& other) const
{
    const auto agree = [](const auto& a, const auto& b) { return !a || !b || *a == *b; };
    return type == other.type && agree(station, other.station) && agree(day, other.day) &&
           agree(hour, other.hour);
}

void TempDecode::Decoder::ReportIdentity::learnFrom(const ReportIdentity& other)
{
    station = station ? station : other.station;
    day = day ? day : other.day;
    hour = hour ? hour : other.hour;
}

/// Section 1 begins with the call sign of a ship or a mobile station, and the day and hour come before
/// the block and station number of a land station or the position of a drop.
std::optional<TempDecode::Decoder::ReportIdentity>
TempDecode::Decoder::identityOfPart(std::size_t ahead) const
{
    const std::string_view identifier = _groups.peek(ahead);
    const auto type = typeOfIdentifier(slice(identifier, 0, 2));
    if (identifier.size() != 4 || !type)
        return std::nullopt;

    const bool callSign = *type == MessageType::TempShip || *type == MessageType::TempMobil;
    // A station with no observation may send its station number or call sign and NIL alone.
    const std::string_view named = _groups.peek(ahead + 1);
    if (_groups.peek(ahead + 2) == "NIL" && (callSign || canBeStationNumber(named)))
        return ReportIdentity{.type = *type, .station = known(named)};

    const std::string_view date = _groups.peek(ahead + (callSign ? 2 : 1));
    if (date.size() != 5)
        return std::nullopt;
    ReportIdentity identity{.type = *type, .day = twoFigures(date, 0), .hour = twoFigures(date, 2)};
    if (identity.day > 50)
        *identity.day -= 50; // the winds are in knots

    if (*type == MessageType::TempDrop) {
        const std::string_view latitude = _groups.peek(ahead + 2);
        const std::string_view longitude = _groups.peek(ahead + 3);
        if (latitude.size() != 5 || !latitude.starts_with("99") || longitude.size() != 5)
            return std::nullopt;
        identity.station = known(std::string(latitude) + " " + std::string(longitude));
    } else {
        const std::string_view station = _groups.peek(ahead + (callSign ? 1 : 2));
        if (station.empty() || (*type == MessageType::Temp && !canBeStationNumber(station)))
            return std::nullopt;
        identity.station = known(station);
    }
    return identity;
}

bool TempDecode::Decoder::joinsTheReport()
{
    const auto part = identityOfPart();
    if (_otherReportsRemark && (!_heading.correction || !part))
        return false;
    if (!part)
        return true;
    if (!_report) {
        _report = part;
        return true;
    }
    if (!part->agreesWith(*_report))
        return false;
    _report->learnFrom(*part);
    return true;
}

/// Each further report is its parts that agree with one another, and one whose section 1 cannot be told
/// goes with the parts before it.
void TempDecode::Decoder::leaveOutPart()
{
    noteLeftOut(identityOfPart(), std::string(slice(_groups.peek(), 2)));
    _groups.skipTokens();
    while (!atEndOfPart())
        _groups.skipTokens();
}

/// "72576 NIL" without its part identifier, which is that of the part before it; not the section 1 of a
/// part, such as "TTBB 72576 NIL" or "TTAA 07001 72576 NIL".
bool TempDecode::Decoder::atNilWithoutIdentifier() const
{
    if (_message._messageType != MessageType::Temp || !canBeStationNumber(_groups.peek()) ||
        _groups.peek(1) != "NIL")
        return false;
    const std::size_t position = _groups.position();
    const auto before = _groups.between(position - std::min<std::size_t>(position, 2), position);
    // Nor the surface group of "TTAA 63001 70133 99007 NIL".
    const bool surface = position >= 3 && _groups.peek().starts_with("99") &&
                         isPartIdentifier(_groups.between(position - 3, position - 2).front());
    return !surface && std::none_of(before.begin(), before.end(),
                                    [](const std::string& group) { return isPartIdentifier(group); });
}

void TempDecode::Decoder::leaveOutNilWithoutIdentifier()
{
    const auto before = _groups.between(0, _groups.position());
    const auto identifier = std::find_if(before.rbegin(), before.rend(), isPartIdentifier);
    noteLeftOut(ReportIdentity{.type = _message._messageType, .station = known(_groups.peek())},
                identifier->substr(2));
    _groups.skipTokens(2);
}

void TempDecode::Decoder::noteLeftOut(const std::optional<ReportIdentity>& part, std::string letters)
{
    const bool joins = !_leftOut.empty() && (!part || part->agreesWith(_leftOut.back().identity));
    if (!joins)
        _leftOut.push_back({part.value_or(ReportIdentity{}), {}});
    else if (part)
        _leftOut.back().identity.learnFrom(*part);
    _leftOut.back().parts.push_back(std::move(letters));

    if (!_otherReportsRemark) {
        _otherReportsRemark = _message._skipped.size();
        remark({});
    }
}

void TempDecode::Decoder::nameTheOtherReports()
{
    if (!_otherReportsRemark)
        return;
    constexpr std::size_t shown = 8;
    std::vector<std::string> named;
    for (std::size_t i = 0; i < std::min(shown, _leftOut.size()); ++i)
        named.push_back(describe(_leftOut[i].identity) + " " + partList(_leftOut[i].parts));
    const std::string leftOut = _leftOut.size() == 1
                                    ? "the report of " + named.front() + " that follows"
                                    : "the " + std::to_string(_leftOut.size()) + " reports that follow, of " +
                                          joined(named, ", ") + (_leftOut.size() > shown ? " ..." : "");
    std::vector<std::string> read;
    for (const PartRead& part : _partsRead)
        read.push_back(part.letters);
    // The report read may have told nothing of itself, as a NIL part whose station cannot be one.
    _message._skipped[*_otherReportsRemark] = "More than one report: read the report of " +
                                              describe(_report.value_or(ReportIdentity{})) + " " +
                                              partList(read) + "; left out: " + leftOut;
}

/// With the day and hour where they are not those of the report that is read.
std::string TempDecode::Decoder::describe(const ReportIdentity& report) const
{
    const std::string station = report.station ? CodeGroupQueue::quoted(*report.station) : "unknown";
    std::string text;
    switch (report.type) {
    case MessageType::TempDrop:
        text = report.station ? "the drop at " + station : "a drop at an unknown point";
        break;
    case MessageType::TempShip:
    case MessageType::TempMobil:
        text = "call sign " + station;
        break;
    default:
        text = "station " + station;
    }

    const bool otherDate = _report && ((report.day && report.day != _report->day) ||
                                       (report.hour && report.hour != _report->hour));
    if (otherDate)
        text += stringFormat(" of day %s at %s UTC", report.day ? std::to_string(*report.day).c_str() : "//",
                             report.hour ? stringFormat("%02d", *report.hour).c_str() : "//");
    return text;
}

} // namespace veyra
