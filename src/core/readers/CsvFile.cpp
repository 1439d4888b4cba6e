#include "core/readers/CsvFile.h"

#include "core/readers/HeaderValues.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <limits>
#include <set>

namespace veyra {

namespace {

using enum Quantity;

template <typename T>
using Named = std::pair<std::string_view, T>;

constexpr Named<int UtcTime::*> dateKeys[] = {
    {"year", &UtcTime::year}, {"month", &UtcTime::month},   {"day", &UtcTime::day},
    {"hour", &UtcTime::hour}, {"minute", &UtcTime::minute}, {"second", &UtcTime::second},
};

constexpr Named<Quantity> launchKeys[] = {
    {"latitude", Lat}, {"longitude", Lon},  {"pressure", Pres}, {"temperature", Tdry},   {"rh", Rh0},
    {"speed", Wspd},   {"direction", Wdir}, {"altitude", Alt},  {"gpsaltitude", GpsAlt},
};

constexpr Named<Quantity> columnNames[] = {
    {"time", Time},    {"pressure", Pres}, {"temperature", Tdry},    {"rh", Rh0},
    {"rh1", Rh1},      {"rh2", Rh2},       {"speed", Wspd},          {"direction", Wdir},
    {"latitude", Lat}, {"longitude", Lon}, {"altitude", Alt},        {"ascent", Dz},
    {"sats", Sats},    {"gpsalt", GpsAlt}, {"gps altitude", GpsAlt},
};

constexpr Quantity storedQuantities[] = {Pres, Tdry, Rh0, Rh1, Rh2,  Wspd,  Wdir,
                                         Lat,  Lon,  Alt, Dz,  Sats, GpsAlt};

template <typename T, std::size_t N>
std::optional<T> lookUp(const Named<T> (&table)[N], std::string_view name)
{
    const auto found = std::ranges::find(table, name, &Named<T>::first);
    return found == std::end(table) ? std::nullopt : std::optional(found->second);
}

/// Takes the first field off the line, up to a comma outside double quotes, and removes its quotes.
std::string nextField(std::string_view& line)
{
    std::size_t end = 0;
    for (bool quoted = false; end < line.size() && (quoted || line[end] != ','); ++end)
        quoted ^= line[end] == '"';
    const std::string_view field = trimmed(line.substr(0, end));
    line.remove_prefix(end);
    return replaceAll(field, "\"", "");
}

/// Of the fields after a value, a first that holds figures alone: the decimals of a number written with a
/// decimal comma, ",86" of "1010,86", which the comma has cut off. Otherwise nothing; units follow as
/// "units=mb".
std::string decimalsCutOff(std::string_view fieldsAfter)
{
    if (fieldsAfter.empty())
        return {};
    fieldsAfter.remove_prefix(1);
    const std::string next = nextField(fieldsAfter);
    return allDigits(next) ? "," + next : std::string();
}

bool isDataLine(std::string_view line)
{
    return lowered(line.substr(0, 5)) == "data,";
}

/// Of a line of a key and a value, lowered.
std::string keyOf(std::string_view line)
{
    return lowered(nextField(line));
}

} // namespace

CsvFile::CsvFile(std::string fileName, Lines lines, ConfigSet& config)
    : SoundingFile(std::move(fileName), lines, config)
{
    _statedDirection = "has no Ascending line";
    std::vector<Record> records;
    records.reserve(lines.size());
    int lineNumber = 0;
    for (const std::string_view untrimmed : firstSounding(lines, nextSounding(lines))) {
        const std::string_view line = trimmed(untrimmed);
        ++lineNumber;
        if (isDamaged(line))
            warnAtLine(damagedLine, lineNumber);
        else if (!isDataLine(line))
            decodeParamLine(line, lineNumber);
        else if (const std::optional<Record> record = decodeDataLine(line, lineNumber))
            records.push_back(*record);
        else
            warnAtLine(
                fieldCountWarning(std::ranges::count(line, ','), "the Fields line names", _columns.size()),
                lineNumber);
    }
    storeRecords(std::move(records), storedQuantities);
    if (!_dateError.empty()) {
        fail(_dateError);
        return;
    }
    if (!acceptLaunchDate(_launchDate))
        return;

    const auto absent = std::ranges::find_if(
        dateKeys, [this](const auto& key) { return _launchDate.*key.second == missingPart; });
    if (absent == std::end(dateKeys))
        _launchTime = static_cast<double>(toUnixTime(_launchDate));
    else
        fail("- Launch date or time is invalid: the file gives no " + std::string(absent->first) + ".\n");
    if (dataPoints() == 0)
        notValid();
}

std::optional<SoundingFile::NextSounding> CsvFile::nextSounding(Lines lines)
{
    std::set<std::string> keysAbove;
    std::vector<std::string> blockKeys;
    constexpr std::size_t noBlock = std::numeric_limits<std::size_t>::max();
    std::size_t blockStart = noBlock; // of the lines after records
    bool recordsRead = false;
    bool repeats = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty() || isDamaged(line))
            continue;
        if (!isDataLine(line)) {
            if (recordsRead && blockStart == noBlock)
                blockStart = i;
            blockKeys.push_back(keyOf(line));
            repeats = repeats || (blockStart != noBlock && keysAbove.contains(blockKeys.back()));
        } else if (repeats) {
            return NextSounding{static_cast<int>(blockStart) + 1,
                                launchTimeOf(lines.subspan(blockStart, i - blockStart))};
        } else {
            recordsRead = true;
            blockStart = noBlock;
            keysAbove.insert(blockKeys.begin(), blockKeys.end());
            blockKeys.clear();
        }
    }
    // A header with no records after it begins another sounding all the same, and its date and place are
    // not those of the first; a line of metadata after the records, such as the project, begins none.
    if (repeats) {
        // Up to the header that follows, if one does.
        Lines block = lines.subspan(blockStart);
        std::set<std::string> keys;
        for (std::size_t i = 0; i < block.size(); ++i) {
            const std::string_view line = trimmed(block[i]);
            if (!line.empty() && !keys.insert(keyOf(line)).second) {
                block = block.first(i);
                break;
            }
        }
        const double launch = launchTimeOf(block);
        if (!isMissing(launch) || std::ranges::find(blockKeys, "fields") != blockKeys.end())
            return NextSounding{static_cast<int>(blockStart) + 1, launch};
    }
    return std::nullopt;
}

double CsvFile::launchTimeOf(Lines block)
{
    UtcTime launch{missingPart, missingPart, missingPart, missingPart, missingPart, missingPart};
    for (const std::string_view line : block) {
        std::string_view rest = trimmed(line);
        const auto part = lookUp(dateKeys, keyOf(rest));
        nextField(rest);
        if (!part || rest.empty())
            continue;
        rest.remove_prefix(1);
        launch.*part.value() = parseInt(nextField(rest)).value_or(missingPart);
    }
    return fieldsInRange(launch) ? static_cast<double>(toUnixTime(launch)) : missingValue;
}

/// A CSV descent is a dropsonde's.
void CsvFile::followDirection()
{
    _soundingType = _ascending ? SoundingType::Unknown : SoundingType::Kortu;
}

void CsvFile::decodeParamLine(std::string_view untouched, int lineNumber)
{
    const std::string kept = printable(untouched);
    std::string_view line = kept;
    const std::string name = nextField(line);
    const std::string key = lowered(name);
    if (line.empty())
        return;
    line.remove_prefix(1);
    if (key == "fields") {
        initFields(line);
        return;
    }

    const std::string value = nextField(line);
    if (const auto part = lookUp(dateKeys, key)) {
        if (!givenOtherwise(key, value, lineNumber))
            decodeDateLine(key, value + decimalsCutOff(line), *part);
    } else if (const auto quantity = lookUp(launchKeys, key)) {
        if (value.empty())
            return;
        if (givenOtherwise(key, value, lineNumber))
            _launch[*quantity] = missingValue;
        else
            decodeLaunchLine(name, value + decimalsCutOff(line), *quantity, lineNumber);
    } else if (key == "ascending") {
        _ascending = lowered(value) != "false";
        _statedDirection = "says \"Ascending," + value + '"';
    } else if (key == "ptuwindtimediff") {
        _ptuWindTimeDiff = headerNumber(value, "PtuWindTimeDiff", 0, " s");
    } else if (std::string* text = textParameter(key)) {
        *text = value;
    }
}

void CsvFile::decodeDateLine(std::string_view key, const std::string& value, int UtcTime::*part)
{
    const std::optional<int> number = parseInt(value);
    _launchDate.*part = number.value_or(missingPart);
    const auto refuse = [&](std::string_view why) {
        if (_dateError.empty())
            _dateError = "- Launch date or time is invalid: " + std::string(key) + " \"" + value + "\" " +
                         std::string(why) + ".\n";
    };
    if (!number && !value.empty())
        refuse("is not a whole number");
    else if (number && part == &UtcTime::year && trimmed(value, "+").size() != 4)
        refuse("does not have four figures"); // "24" could be of any century
}

void CsvFile::decodeLaunchLine(std::string_view name, const std::string& value, Quantity quantity,
                               int lineNumber)
{
    _launch[quantity] = launchValueOf(value);
    if (const WordValue read = readWord(value); read.unreadable() && isMissing(_launch[quantity]))
        warn(unreadableLaunchValue(lineNumber, name, value, describeFault(read.fault)));
}

bool CsvFile::givenOtherwise(std::string_view key, const std::string& value, int lineNumber)
{
    Given& given = _given.try_emplace(std::string(key), Given{value, lineNumber}).first->second;
    const std::optional<double> number = parseNumber(value);
    if (given.otherwise || given.value == value || (number && number == parseNumber(given.value)))
        return given.otherwise;
    given.otherwise = true;
    const std::string twice =
        stringFormat("the file gives %s twice, as \"%s\" in line %d and \"%s\" in line %d",
                     std::string(key).c_str(), given.value.c_str(), given.line, value.c_str(), lineNumber);
    if (!lookUp(dateKeys, key))
        warn("- The launch " + std::string(key) + " is taken as missing: " + twice + ".\n");
    else if (_dateError.empty())
        _dateError = "- Launch date or time is invalid: " + twice + ".\n";
    return true;
}

std::string* CsvFile::textParameter(std::string_view key)
{
    const Named<std::string*> texts[] = {
        {"comments", &_comments},
        {"datatype", &_dataType},
        {"equipmenttype", &_wmo.equipType},
        {"platformtype", &_platformType},
        {"platformid", &_platformId},
        {"project", &_project},
        {"flight", &_flight},
        {"radiationcorr", &_wmo.radCorrection},
        {"trackingtype", &_wmo.trackingType},
        {"sondeid", &_sondeId},
        {"sondetype", &_wmo.sondeType},
        {"operator", &_sysOperator},
        {"soundingdescription", &_description},
        {"launchobssource", &_launchObsSource},
        {"launchobstime", &_launchObsTime},
        {"sondemodel", &_sondeModel},
        {"launchsite", &_siteId},
        {"thermosensor", &_thermoSensor},
    };
    return lookUp(texts, key).value_or(nullptr);
}

void CsvFile::initFields(std::string_view names)
{
    for (const std::string_view name : splitFields(names, ",")) {
        const std::optional<Quantity> quantity = lookUp(columnNames, lowered(trimmed(name)));
        _columns.push_back(quantity);
        if (quantity == Rh1 || quantity == Rh2)
            registerRHchan(quantity == Rh1 ? 1 : 2);
    }
}

std::optional<Record> CsvFile::decodeDataLine(std::string_view line, int lineNumber) const
{
    if (std::cmp_not_equal(std::ranges::count(line, ','), _columns.size()))
        return std::nullopt;

    Record record;
    record.line = lineNumber;
    for (const std::optional<Quantity> quantity : _columns) {
        line.remove_prefix(line.find(',') + 1);
        if (quantity && isMissing(record[*quantity])) {
            const WordValue value = readWord(trimmed(line.substr(0, line.find(',')), " \""));
            record[*quantity] = value.value;
            record.unreadable[static_cast<std::size_t>(*quantity)] = value.unreadable();
        }
    }
    return record;
}

} // namespace veyra
