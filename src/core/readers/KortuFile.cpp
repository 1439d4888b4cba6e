#include "core/readers/KortuFile.h"

#include "core/readers/HeaderValues.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

using Type = KortuFile::KortuLineType;
using KORTULineSignature = LineSignature<Type>;

constexpr KORTULineSignature signatures[] = {
    {'D', 'S', "", Type::SoundingData},
    {'D', 'P', "", Type::PreLaunchData},
    {'D', 'A', "", Type::AircraftData},
    {'T', 'L', "", Type::Launch},
    {'T', 'T', "", Type::TimeOffset, 2},
    {'T', 'F', "", Type::Format, 3},
    {'T', 'V', "", Type::Version},
    {'T', 'C', " COM FORMAT VERSION N", Type::FormatComment, 5},
    {'T', 'C', " COM Project Name/Fli", Type::Project, 5},
    {'T', 'C', " COM Project Name/Mis", Type::Project, 5},
    {'T', 'C', " COM Aircraft Type/ID", Type::Aircraft, 4},
    {'T', 'C', " COM Operator Comment", Type::Comments, 4},
    {'T', 'C', " COM Sonde Dynamic Er", Type::SondeDynamicError, 6},
    {'T', 'C', " COM Data Type/Data C", Type::DataType, 5},
    {'T', 'C', " COM Operator Name:  ", Type::SysOperator, 4},
    {'T', 'C', " COM Pre-launch Obs D", Type::PreLaunchObs, 6},
    {'T', 'C', " COM Standard Comment", Type::StandardComments, 4},
    {'T', 'C', " COM Operator Name/Co", Type::NameAndComments, 4},
    {'T', 'C', " COM Sonde Type/ID/Ve", Type::SondeType, 5},
    {'T', 'C', " COM Sonde ID/ID$/Bui", Type::SondeId, 4},
    {'T', 'C', " COM Sonde ID/Type/Re", Type::SondeIdAndType, 4},
    {'T', 'C', " COM Sonde Freq/Batt/", Type::Sensor, 4},
    {'T', 'C', " COM Met/Wind Offset ", Type::MetWindOffset},
    {'T', 'C', " COM Launch Time (y,m", Type::LaunchTime, 5},
    {'T', 'C', " COM Drop Name:      ", Type::DropName, 4},
    {'T', 'C', " COM Sounding Name:  ", Type::DropName, 4},
};
constexpr KORTULineSignature noMatch{' ', ' ', "", Type::NoMatch};

using enum Quantity;
constexpr Quantity recorded[] = {Pres, Tdry, Rh0, Wdir, Wspd, Dz, Lon, Lat, Alt, Sats, Rh1, Rh2, We, GpsAlt};
constexpr Quantity ptuQuantities[] = {Pres, Tdry, Rh0, Rh1, Rh2};
constexpr Quantity gpsQuantities[] = {Wdir, Wspd, Lat, Lon, GpsAlt};
constexpr Quantity absentFromWindsOnly[] = {Pres, Tdry, Rh0, Lon, Lat, Alt, Rh1, Rh2};

constexpr std::size_t shortestLine = 29;
constexpr double firstLongFormat = 1.6;
constexpr int defaultWindRate = 2;
constexpr UtcTime dryBiasStart{.year = 2009};

const KORTULineSignature& lineType(std::string_view line)
{
    if (line.size() < shortestLine)
        return noMatch;
    const std::string_view tag = line.starts_with("VYK") ? "VYK-T00" : "KORTU-T00";
    const KORTULineSignature* signature = findSignature(line, tag.size(), signatures);
    return signature ? *signature : noMatch;
}

/// A blank line, or a line of text that the reader need not understand.
bool isTextLine(std::string_view line)
{
    return trimmed(line).empty() || line.starts_with("KORTU-T") || line.starts_with("VYK-T");
}

/// The seconds of "... Met leads Winds by 0.50 s": negative when it says "lags".
std::optional<double> metWindOffset(std::string_view line)
{
    const std::vector<std::string_view> words = splitWords(line);
    const bool leads = std::ranges::count(words, "leads") > 0;
    if (!leads && std::ranges::count(words, "lags") == 0)
        return std::nullopt;
    const double offset = leadingNumber(words[words.size() - 2]).value_or(0);
    return leads ? offset : 0 - offset;
}

std::string without(std::string_view text, std::string_view characters)
{
    std::string result(text);
    std::erase_if(result, [characters](char c) { return characters.find(c) != std::string_view::npos; });
    return result;
}

} // namespace

KortuFile::KortuFile(std::string name, Lines lines, ConfigSet& config) : DFile(std::move(name), lines, config)
{
    valid();
    _soundingType = SoundingType::Kortu;
    _ascending = false;
    _flights = Flights::DescentsOnly;
    _rhHeatingOn = true;
    setGpsSondeCodes("96");
    const auto kindOf = [](std::string_view line) {
        const Type type = isDamaged(line) ? Type::NoMatch : lineType(line).type;
        return type == Type::NoMatch ? std::nullopt : std::optional(type);
    };
    readData(firstSounding(lines,
                           nextSounding(lines, kindOf, Type::SoundingData, Type::Launch, Resolution::Full)));
    finish();
}

void KortuFile::readData(Lines lines)
{
    _dataLines.reserve(lines.size());
    int lineNumber = 0;
    for (const std::string_view line : lines)
        decodeLine(line, ++lineNumber);
    storeDataLines();
}

void KortuFile::decodeLine(std::string_view line, int lineNumber)
{
    if (isDamaged(line))
        return warnAtLine(damagedLine, lineNumber);
    const KORTULineSignature& signature = lineType(line);
    const bool textLine = signature.type != Type::SoundingData && signature.type != Type::PreLaunchData &&
                          signature.type != Type::AircraftData;
    const std::string value = textLine ? printable(afterWords(line, signature.labelWords)) : std::string();
    switch (signature.type) {
    case Type::SoundingData:
    case Type::PreLaunchData:
        decodeDataLine(signature.type, line, lineNumber);
        break;
    case Type::AircraftData:
        _aircraftLine = AircraftLine{DFileLine(line), lineNumber};
        break;
    case Type::Launch:
        decodeLaunchLine(line);
        break;
    case Type::LaunchTime:
        decodeLaunchComment(value);
        break;
    case Type::Sensor:
        // Where the line lists the firmware, its fourth item is not the sensor.
        if (contains(line, "Firmware"))
            scanKeywords(value);
        else
            decodeComment(signature.type, value);
        break;
    case Type::Format:
    case Type::FormatComment:
        _formatVersion = headerNumber(value, "format version", _formatVersion, "");
        break;
    case Type::Version:
        break;
    case Type::NoMatch:
        if (!isTextLine(line))
            warnAtLine({"- Line {} is not a Kortu line and was skipped\n",
                        "- Lines {} are not Kortu lines and were skipped\n"},
                       lineNumber);
        break;
    default:
        decodeComment(signature.type, value);
    }
}

std::optional<double> KortuFile::checkedTimeTag(std::string_view date, std::string_view time)
{
    const std::optional<UtcTime> fields = parseCompactTime(date, time);
    if (!fields || !fieldsInRange(*fields) || date.size() != 6)
        return std::nullopt;

    const std::string_view fraction = time.substr(6);
    const auto isFigure = [](char c) { return isDigit(c) || c == '.'; };
    if (!fraction.empty() && (fraction.front() != '.' || !std::ranges::all_of(fraction, isFigure)))
        return std::nullopt;
    return timeTag(date, time, Resolution::Full);
}

void KortuFile::decodeDataLine(KortuLineType type, std::string_view line, int lineNumber)
{
    const DFileLine words(line);
    const std::optional<double> stated = checkedTimeTag(words.date, words.time);
    if (!stated) {
        warnUnreadableTime(lineNumber);
        return;
    }
    _dataLines.push_back({type, words, *stated, lineNumber});
}

std::vector<double> KortuFile::timesOf(std::span<const DataLine> lines)
{
    std::vector<double> times;
    times.reserve(lines.size());
    for (const DataLine& line : lines)
        times.push_back(line.time);
    return times;
}

void KortuFile::placeDataLines()
{
    const std::vector<bool> out = veyra::outOfPlace(lastStatedDay(), timesOf(_dataLines));

    std::vector<int> outOfPlace;
    std::vector<DataLine> placed;
    placed.reserve(_dataLines.size());
    for (std::size_t i = 0; i < _dataLines.size(); ++i) {
        if (out[i]) {
            outOfPlace.push_back(_dataLines[i].number);
            continue;
        }
        placed.push_back(_dataLines[i]);
        placed.back().time = onItsDay(_dataLines[i].time, _dataLines[i].number);
    }
    _dataLines = std::move(placed);
    warnLeftOut(LeftOut{.outOfSequence = outOfPlace});
    keepFirstFlightLines();
    if (runsBackInTime(timesOf(_dataLines)))
        std::ranges::reverse(_dataLines);
    leaveOutRepeatedLines();
    for (const DataLine& line : _dataLines) {
        if (_lastTime >= line.time)
            failAtLine(
                {"- Time values out of sequence in line {}\n", "- Time values out of sequence in lines {}\n"},
                line.number);
        _lastTime = line.time;
    }
}

void KortuFile::leaveOutRepeatedLines()
{
    std::vector<int> repeated;
    std::vector<double> keptTimes;
    keptTimes.reserve(_dataLines.size());
    std::erase_if(_dataLines, [&](const DataLine& line) {
        // While no line is out of sequence, the times kept so far rise.
        if (!keptTimes.empty() && line.time <= keptTimes.back() &&
            std::ranges::binary_search(keptTimes, line.time)) {
            repeated.push_back(line.number);
            return true;
        }
        keptTimes.push_back(line.time);
        return false;
    });
    warnLeftOut(LeftOut{.repeated = repeated});
}

void KortuFile::keepFirstFlightLines()
{
    std::vector<int> numbers;
    numbers.reserve(_dataLines.size());
    for (const DataLine& line : _dataLines)
        numbers.push_back(line.number);
    const std::vector<std::size_t> ahead = leaveOutTimesAhead(timesOf(_dataLines), numbers);
    for (auto i = ahead.rbegin(); i != ahead.rend(); ++i)
        _dataLines.erase(_dataLines.begin() + static_cast<std::ptrdiff_t>(*i));

    std::vector<TrackPoint> track;
    std::vector<int> lines;
    track.reserve(_dataLines.size());
    lines.reserve(_dataLines.size());
    for (const DataLine& line : _dataLines) {
        TrackPoint& point = track.emplace_back(TrackPoint::of(line.words.values(_layout)));
        point.time = line.time;
        lines.push_back(line.number);
    }
    const std::optional<std::size_t> start = leaveOutOtherFlight(track, lines);
    for (std::size_t i = 0; i < _dataLines.size(); ++i)
        _dataLines[i].time = track[i].time;
    if (start)
        _dataLines.erase(_dataLines.begin() + static_cast<std::ptrdiff_t>(*start), _dataLines.end());
}

void KortuFile::storeDataLines()
{
    // The last format line holds for the whole file, for the lines above it too.
    if (_formatVersion >= firstLongFormat)
        _layout = DFileLine::Layout::Long;
    placeDataLines();
    if (_aircraftLine && acceptFields(_aircraftLine->words, _layout, _aircraftLine->number))
        _launch = _aircraftLine->words.launchValues(_layout);

    reserveRecords(_dataLines.size(), recorded);
    for (const DataLine& line : _dataLines) {
        if (!acceptFields(line.words, _layout, line.number))
            continue;
        Record record = line.words.values(_layout);
        record[Time] = line.time;
        record.line = line.number;
        if (record[Dz] == 99) // this column has a second sentinel
            record[Dz] = missingValue;
        appendRecord(record, recorded);

        if (line.type == Type::SoundingData)
            applyStatus(slice(line.words.code, 1, 2), record);
        if (record[Rh0] != record[Rh1] || record[Rh0] != record[Rh2])
            _rhHeatingOn = false;
    }
    // The views would dangle once the constructor has returned.
    _dataLines = std::vector<DataLine>();
    _aircraftLine.reset();
}

void KortuFile::applyStatus(std::string_view status, const Record& record)
{
    const auto flag = [this](std::span<const Quantity> quantities, Value::AttributeType attribute) {
        for (const Quantity quantity : quantities)
            rawSeries(quantity).setAttribute(series(quantity).lastIndex(), attribute);
    };

    // Winds come twice as often as the rest, and the records between report their lack of PTU as an error.
    const bool windsOnly = _layout == DFileLine::Layout::Long &&
                           std::ranges::all_of(absentFromWindsOnly, [&](Quantity quantity) {
                               return isMissing(record[quantity]);
                           });
    const bool ptuError = status.starts_with('1') && !windsOnly;
    const bool gpsError = slice(status, 1) == "1";

    if (ptuError) {
        flag(ptuQuantities, Value::PTU);
        _errorTimes.ptu.push_back(record.time());
    }
    if (gpsError) {
        flag(gpsQuantities, Value::GPS);
        _errorTimes.gps.push_back(record.time());
    }
    if (ptuError && gpsError)
        _errorTimes.ptuAndGps.push_back(record.time());
}

void KortuFile::decodeLaunchLine(std::string_view line)
{
    if (contains(line, "000000 000000.00"))
        return;

    const DFileLine words(line);
    _sondeId = printable(words.sondeId);
    if (const std::optional<double> time = checkedTimeTag(words.date, words.time)) {
        _launchTime = *time;
        _launchSeen = true;
        startDays(*time);
    } else {
        _launchLineInvalid = true;
        noteImpossibleLaunch(words.date, words.time);
    }
}

void KortuFile::decodeLaunchComment(std::string_view value)
{
    const std::vector<std::string> items = tokenize(value, ",");
    if (_launchSeen || items.size() < 2)
        return;

    const std::string date(slice(without(items[0], "-/"), 2));
    const std::string clock = without(items[1], ":");
    if (contains(date, "000000") || contains(clock, "000000"))
        return;
    if (const std::optional<double> time = checkedTimeTag(date, clock)) {
        _launchTime = *time;
        _launchSeen = true;
    } else {
        noteImpossibleLaunch(date, clock);
    }
}

void KortuFile::noteImpossibleLaunch(std::string_view date, std::string_view time)
{
    const std::optional<UtcTime> fields = parseCompactTime(date, time);
    if (fields && !fieldsInRange(*fields) && !_impossibleLaunch)
        _impossibleLaunch = fields;
}

void KortuFile::decodeComment(KortuLineType type, std::string_view value)
{
    scanKeywords(value);
    switch (type) {
    case Type::Project:
        readPair(value, _project, _flight);
        appendDescription(value);
        break;
    case Type::DropName:
        _dropName = value;
        _description = _dropName + " " + _description + " ";
        break;
    case Type::Aircraft:
        readPair(value, _platformType, _platformId);
        appendDescription(value);
        break;
    case Type::Comments:
        _comments = value;
        break;
    case Type::StandardComments:
        appendComment(value);
        break;
    case Type::NameAndComments: {
        const auto [name, comment] = splitOnce(value, ',');
        if (!value.empty())
            _sysOperator = trimmed(name);
        if (!comment.empty())
            appendComment(comment);
        break;
    }
    case Type::DataType:
        setAndSummarise(_dataType, "Data type: ", value);
        break;
    case Type::SysOperator:
        setAndSummarise(_sysOperator, "Operator: ", value);
        break;
    case Type::PreLaunchObs:
        readPreLaunchObs(value);
        break;
    case Type::TimeOffset:
        _ptuWindTimeDiff = headerNumber(value, "time offset of the winds", 0, " s");
        break;
    case Type::MetWindOffset:
        _ptuWindTimeDiff = metWindOffset(value).value_or(_ptuWindTimeDiff);
        break;
    default:
        decodeSondeComment(type, value);
    }
}

void KortuFile::decodeSondeComment(KortuLineType type, std::string_view value)
{
    const std::vector<std::string> items = tokenize(value, ",");
    const auto readModel = [&](std::size_t index) {
        if (index < items.size())
            setAndSummarise(_sondeModel, "Sonde model: ", items[index]);
    };
    const auto readSensor = [&](std::size_t index) {
        if (index < items.size())
            setAndSummarise(_thermoSensor, "Thermo sensor: ", items[index]);
    };
    if (items.empty())
        return;

    if (type == Type::SondeType) {
        readModel(0);
    } else if (type == Type::SondeId) {
        checkSondeId(items[0]);
        readModel(4);
    } else if (type == Type::SondeIdAndType) {
        checkSondeId(items[0]);
        if (items.size() > 2)
            _sondeTypeCode = items[2];
        readModel(4);
        readSensor(4);
    } else if (type == Type::Sensor) {
        readSensor(3);
    }
}

void KortuFile::checkSondeId(const std::string& id)
{
    if (_sondeId.empty())
        _sondeId = id;
    else if (_sondeId != id)
        warn("- Sonde ID from LAU line (" + _sondeId + ") does not match sonde ID from COM Sonde ID line (" +
             id + "). This file may have been manually edited.\n");
}

void KortuFile::scanKeywords(std::string_view text)
{
    if (contains(text, "RSS904") || contains(text, "RS904") || contains(text, "RSS921"))
        _rsSonde = true;
    if (contains(text, "TDDryBiasCorrApplied"))
        _tdDryBiasCorrPresent = true;
}

void KortuFile::setAndSummarise(std::string& field, std::string_view label, std::string_view value)
{
    field = value;
    _summaryInfo.push_back(std::string(label) + field);
}

void KortuFile::finish()
{
    finishDescription();
    if (!minisondeCheck())
        return;
    if (_impossibleLaunch && !acceptLaunchDate(*_impossibleLaunch))
        return;
    if (_launchLineInvalid) {
        fail(invalidLaunchError);
        return;
    }
    if (!setLaunchTime(_launchSeen))
        return;

    checkPrelaunchData();
    removeEarlyData();
    toElapsedTime();
    _kortuWindRate = windRate();
    _needsTDDryBiasCorr =
        _rsSonde && !_tdDryBiasCorrPresent && _launchTime >= static_cast<double>(toUnixTime(dryBiasStart));
    if (dataPoints() < 1)
        fail(noDataError);
}

void KortuFile::checkPrelaunchData()
{
    if (sTime().empty() || sTime().time(0) < _launchTime)
        return;
    const std::string problem = "This file does not include any sonde data prior to launch.";
    warn("- " + problem +
         " This suggests the file has been manually edited and, if the time gap between launch and data is "
         "large enough, may invalidate sensor equilibration times.\n");
    _summaryInfo.push_back(problem);
}

int KortuFile::windRate() const
{
    if (dataPoints() < 6)
        return defaultWindRate;
    const double fourSteps = sTime().time(4) - sTime().time(0);
    return fourSteps > 0 ? clampedInt(std::floor(4 / fourSteps + 0.5)) : defaultWindRate;
}

bool KortuFile::isRss421OfType(char typeCode) const
{
    return contains(_sondeModel, "RSS421") && _sondeTypeCode.find(typeCode) != std::string::npos;
}

} // namespace veyra
