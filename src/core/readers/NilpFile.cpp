#include "core/readers/NilpFile.h"

#include "core/util/Strings.h"

namespace veyra {

namespace {

using Type = NilpFile::LineType;

constexpr std::size_t tagWidth = 8;

constexpr LineSignature<Type> signatures[] = {
    {'D', 'S', "", Type::SoundingData},
    {'T', 'L', "", Type::Launch},
    {'D', 'A', "", Type::AircraftData},
    {'T', 'C', " COM Project Name/Mission I", Type::Project, 5},
    {'T', 'C', " COM Operator Name/Comments", Type::OperatorAndComments, 4},
    {'T', 'C', " COM Data Type/Data Channel", Type::DataType, 5},
    {'T', 'C', " COM Pre-launch Obs Data Sy", Type::PreLaunchObs, 6},
    {'T', 'C', " COM Sonde ID/ID$/Type/Sens", Type::Sonde, 4},
    {'T', 'C', " COM Standard Comments:    ", Type::StandardComments, 4},
};

constexpr LineSignature<Type> ignored{' ', ' ', "", Type::Ignored};

} // namespace

NilpFile::NilpFile(std::string fileName, Lines lines, ConfigSet& config, bool deriveDescending)
    : RadiosondeDFile(std::move(fileName), lines, config)
{
    _soundingType = SoundingType::Nilp;
    _platformType = "Vosk NILP";
    const auto kindOf = [](std::string_view line) {
        const LineType type = lineType(line);
        return type == Type::Ignored ? std::nullopt : std::optional(type);
    };
    const Lines sounding = firstSounding(
        lines, nextSounding(lines, kindOf, Type::SoundingData, Type::Launch, Resolution::Tenths));
    // The derived file is made of the lines that hold something; the records are named by their lines.
    const std::vector<std::string_view> written = nonEmpty(sounding);
    _ascending = !descends(written);
    if (_ascending && deriveDescending)
        checkDescendingSnd(written);
    readData(sounding);
}

const LineSignature<Type>& NilpFile::signatureOf(std::string_view line)
{
    const auto* signature = line.size() < shortestLine ? nullptr : findSignature(line, tagWidth, signatures);
    return signature ? *signature : ignored;
}

void NilpFile::readData(Lines lines)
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
        const LineSignature<Type>& signature = signatureOf(line);
        const DFileLine words(line);
        if (signature.type == Type::Launch) {
            decodeLaunchLine(words);
        } else if (signature.type == Type::AircraftData) {
            if (acceptFields(words, DFileLine::Layout::Long, lineNumber))
                _launch = words.launchValues(DFileLine::Layout::Long);
        } else if (signature.type != Type::SoundingData) {
            decodeTextLine(signature.type, printable(afterWords(line, signature.labelWords)));
        } else if (const auto record = decodeDataLine(words, DFileLine::Layout::Long, lineNumber)) {
            if (!_launchSeen) {
                warn(dataBeforeLaunchError);
                decodeLaunchLine(words);
                _launch = *record;
            }
            records.push_back(*record);
        }
    }
    finish(std::move(records));
}

void NilpFile::decodeTextLine(LineType type, std::string_view value)
{
    const std::vector<std::string> items = tokenize(value, ",");
    switch (type) {
    case Type::Project:
        readPair(value, _project, _siteId);
        appendDescription(value);
        break;
    case Type::OperatorAndComments:
        if (!items.empty())
            _sysOperator = items[0];
        if (items.size() >= 2)
            appendComment(items[1]);
        break;
    case Type::DataType:
        if (!items.empty())
            _dataType = items[0];
        break;
    case Type::PreLaunchObs:
        readPreLaunchObs(value);
        break;
    case Type::Sonde:
        if (items.size() >= 3)
            _sondeModel = items[2];
        break;
    case Type::StandardComments:
        appendComment(value);
        break;
    default:
        break;
    }
}

} // namespace veyra
