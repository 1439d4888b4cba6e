#include "core/readers/ZorbeFile.h"

#include "core/readers/HeaderValues.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

namespace veyra {

namespace {

using Type = ZorbeFile::LineType;

constexpr std::size_t tagWidth = 9;

constexpr LineSignature<Type> signatures[] = {
    {'D', 'S', "", Type::SoundingData},
    {'D', 'A', "", Type::AircraftData},
    {'T', 'L', "", Type::Launch},
    {'T', 'T', "", Type::TimeOffset, 2},
    {'T', 'C', " COM Project Name/Flight ID", Type::Project, 5},
    {'T', 'C', " COM Operator Comments:    ", Type::Comments, 4},
    {'T', 'C', " COM Operator Name/Comments", Type::OperatorAndComments, 4},
    {'T', 'C', " COM Sonde Dynamic Errors  ", Type::SondeDynamicError, 6},
    {'T', 'C', " COM Data Type/Data Channel", Type::DataType, 5},
    {'T', 'C', " COM Operator Name:        ", Type::Operator, 4},
    {'T', 'C', " COM Pre-launch Obs (lon,la", Type::LaunchPosition, 5},
    {'T', 'C', " COM Launch Obs (lon,lat,al", Type::LaunchPosition, 5},
    {'T', 'C', " COM Pre-launch Obs Data Sy", Type::PreLaunchObs, 6},
    {'T', 'C', " COM Sonde ID/ID$/Built/Ver", Type::Sonde, 4},
};

/// hPa, added to every pressure that the sonde measured.
constexpr double pressureCorrection = 0.4;

} // namespace

ZorbeFile::ZorbeFile(std::string fileName, Lines lines, ConfigSet& config)
    : RadiosondeDFile(std::move(fileName), lines, config)
{
    _soundingType = SoundingType::Kortu;
    _platformType = "Vosk ZORBE";
    _flights = Flights::AscentsOnly;
    const auto kindOf = [](std::string_view line) -> std::optional<LineType> {
        const auto* signature = signatureOf(line);
        return signature ? std::optional(signature->type) : std::nullopt;
    };
    readData(firstSounding(
        lines, nextSounding(lines, kindOf, Type::SoundingData, Type::Launch, Resolution::Tenths)));
}

const LineSignature<ZorbeFile::LineType>* ZorbeFile::signatureOf(std::string_view line)
{
    return line.size() < shortestLine ? nullptr : findSignature(line, tagWidth, signatures);
}

void ZorbeFile::readData(Lines lines)
{
    std::vector<Record> records;
    records.reserve(lines.size());
    int lineNumber = 0;
    for (const std::string_view line : lines) {
        ++lineNumber;
        if (isDamaged(line)) {
            warnAtLine(damagedLine, lineNumber);
            continue;
        }
        const auto* signature = signatureOf(line);
        if (!signature)
            continue;
        if (signature->type == Type::Launch) {
            decodeLaunchLine(DFileLine(line));
        } else if (signature->type == Type::AircraftData) {
            if (const DFileLine words(line); acceptFields(words, DFileLine::Layout::Short, lineNumber))
                _launch = words.launchValues(DFileLine::Layout::Short);
        } else if (signature->type != Type::SoundingData) {
            decodeTextLine(signature->type, printable(afterWords(line, signature->labelWords)));
        } else if (!_launchSeen) {
            fail(dataBeforeLaunchError);
            fail(noDataError);
            return;
        } else if (const auto record =
                       decodeDataLine(DFileLine(line), DFileLine::Layout::Short, lineNumber)) {
            records.push_back(*record);
        }
    }

    for (Record& record : records) {
        if (double& pres = record[Quantity::Pres]; !isMissing(pres))
            pres = _sondeDynamicError + pres + pressureCorrection;
    }
    finish(std::move(records));
}

/// "lon, lat, alt" as "-58.50000, 16.25000, 10.0": words 1, 3 and 5.
void ZorbeFile::readLaunchPosition(std::string_view value)
{
    constexpr struct {
        int word;
        Quantity quantity;
        double sentinel;
    } fields[] = {{1, Quantity::Lon, 999}, {3, Quantity::Lat, 99}, {5, Quantity::Alt, 99999}};
    for (const auto& [word, quantity, sentinel] : fields) {
        const HeaderNumber number = readHeaderNumber(trimmed(wordAt(value, word), ","));
        _launch[quantity] = number.value == sentinel ? missingValue : number.value;
        _launch.unreadable[static_cast<std::size_t>(quantity)] = number.unreadable;
    }
}

void ZorbeFile::decodeTextLine(LineType type, std::string_view value)
{
    switch (type) {
    case Type::TimeOffset:
        _ptuWindTimeDiff = headerNumber(value, "time offset of the winds", 0, " s");
        break;
    case Type::SondeDynamicError:
        _sondeDynamicError = headerNumber(value, "sonde dynamic error", 0, " hPa");
        break;
    case Type::LaunchPosition:
        readLaunchPosition(value);
        break;
    case Type::Project:
        readPair(value, _project, _siteId);
        _flight = _siteId;
        appendDescription(value);
        break;
    case Type::Comments:
        _comments = value;
        break;
    case Type::OperatorAndComments:
        std::tie(_sysOperator, _comments) = splitOnce(value, ',');
        break;
    case Type::DataType:
        _dataType = value;
        break;
    case Type::Operator:
        _sysOperator = value;
        break;
    case Type::PreLaunchObs:
        readPreLaunchObs(value);
        break;
    case Type::Sonde:
        if (const std::vector<std::string> items = tokenize(value, ","); items.size() >= 5)
            _sondeModel = items[4];
        break;
    default:
        break;
    }
}

} // namespace veyra
