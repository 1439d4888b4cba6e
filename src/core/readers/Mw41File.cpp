#include "core/readers/Mw41File.h"

#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

using enum Quantity;

struct LaunchLabel {
    std::string_view text;
    Quantity quantity;
    /// The last letter of a value that is negative.
    std::optional<char> negativeSide = {};
};

constexpr LaunchLabel launchLabels[] = {
    {"Release point latitude", Lat, 'S'},
    {"Release point longitude", Lon, 'W'},
    {"Release point height from sea level", Alt},
    {"Surface pressure", Pres},
    {"Surface temperature", Tdry},
    {"Surface relative humidity", Rh0},
    {"Surface humidity", Rh0},
    {"Surface wind speed", Wspd},
    {"Surface wind direction", Wdir},
};

struct ColumnName {
    std::string_view text;
    Quantity quantity;
};

constexpr std::string_view timeColumn = "Elapsed time";

constexpr ColumnName columnNames[] = {
    {timeColumn, Time}, {"HeightMSL", Alt}, {"P", Pres},     {"Temp", Tdry},           {"RH", Rh0},
    {"Dewp", Dp},       {"Dir", Wdir},      {"Speed", Wspd}, {"GpsHeightMSL", GpsAlt}, {"AscRate", Dz},
    {"Lat", Lat},       {"Lon", Lon},
};

double checkVal(std::string_view text)
{
    return valueOf(text, 99999);
}

std::string_view withoutLineEnd(std::string_view line)
{
    return line.substr(0, line.find_last_not_of('\r') + 1);
}

/// "Sonde serial number" gives "SondeSerialNumber".
std::string camelCase(std::string_view label)
{
    std::string name;
    for (const std::string_view word : splitWords(label, " "))
        name.append(uppered(word.substr(0, 1))).append(word.substr(1));
    return name;
}

/// A date part that the metadata do not give.
constexpr int missingPart = static_cast<int>(missingValue);

/// A line of a label, a tab and a value: its label and its value, without blanks at either end.
std::optional<std::pair<std::string, std::string>> labelledValue(std::string_view line)
{
    std::vector<std::string> fields = tokenize(withoutLineEnd(line), "\t\r");
    if (fields.size() != 2)
        return std::nullopt;
    return std::pair(std::move(fields[0]), std::move(fields[1]));
}

/// Takes what a line of the balloon's release says into the date and the text of the release time. False
/// when the value lacks a part of the date or time that the label promises.
bool readReleaseInto(std::string_view label, const std::string& value, UtcTime& date, std::string& text)
{
    if (contains(label, "Balloon release date and time")) {
        const std::vector<int> parts = leadingInts(value, "-T:");
        if (parts.size() < 6)
            return false;
        date = {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
        text = value;
    } else if (contains(label, "Balloon release time")) {
        const std::vector<int> parts = leadingInts(value, ":");
        if (parts.size() < 3)
            return false;
        text = date.year == missingPart ? value : text + ' ' + value;
        date = {date.year, date.month, date.day, parts[0], parts[1], parts[2]};
    } else if (contains(label, "Balloon release date")) {
        const std::vector<int> parts = leadingInts(value, "/");
        if (parts.size() < 3)
            return false;
        text = date.hour == missingPart ? value : value + ' ' + text;
        const int year = parts[2] < 100 ? parts[2] + 2000 : parts[2];
        date = {year, parts[1], parts[0], date.hour, date.minute, date.second};
    }
    return true;
}

/// Seconds since 1970, or missing, as the metadata that begin these lines give it.
double releaseTimeOf(Lines lines)
{
    UtcTime date{missingPart, missingPart, missingPart, missingPart, missingPart, missingPart};
    std::string text;
    for (const std::string_view line : lines) {
        if (line.empty())
            break;
        if (const auto labelled = labelledValue(line))
            readReleaseInto(labelled->first, labelled->second, date, text);
    }
    return fieldsInRange(date) ? static_cast<double>(toUnixTime(date)) : missingValue;
}

bool isHeading(std::string_view line)
{
    return std::ranges::count(tokenize(withoutLineEnd(line), ",\r"), timeColumn) > 0;
}

} // namespace

Mw41File::Mw41File(std::string fileName, Lines lines, ConfigSet& config)
    : SoundingFile(std::move(fileName), lines, config)
{
    _soundingType = SoundingType::Mw41;
    _flights = Flights::AscentsOnly;
    forcePassThrough("- Vaisala MW41 files have already been QC checked and should not be reprocessed. "
                     "Setting QC mode to pass through.\n");
    LineCursor cursor(firstSounding(lines, nextSounding(lines)));
    scanHeader(cursor);
    readData(cursor);
}

std::optional<SoundingFile::NextSounding> Mw41File::nextSounding(Lines lines)
{
    // The table's heading follows the first empty line after the title, and its units line follows it.
    const auto metadataEnd = std::find_if(lines.begin() + (lines.empty() ? 0 : 1), lines.end(),
                                          [](std::string_view line) { return line.empty(); });
    const std::size_t heading = static_cast<std::size_t>(metadataEnd - lines.begin()) + 1;
    if (heading >= lines.size())
        return std::nullopt;
    const std::size_t columns = tokenize(withoutLineEnd(lines[heading]), ",\r").size();
    const std::size_t firstRow = heading + 2;
    for (std::size_t i = firstRow; i < lines.size(); ++i) {
        if (!labelledValue(lines[i]))
            continue;
        if (std::ranges::none_of(lines.subspan(i), isHeading))
            return std::nullopt;
        // The title of the next sounding, which is no row of this one.
        const bool titled =
            i > firstRow && !lines[i - 1].empty() && splitFields(lines[i - 1], ",").size() < columns;
        return NextSounding{static_cast<int>(titled ? i : i + 1), releaseTimeOf(lines.subspan(i))};
    }
    return std::nullopt;
}

void Mw41File::scanHeader(LineCursor& lines)
{
    lines.nextLine();
    for (std::string_view line = lines.nextLine(); !line.empty(); line = lines.nextLine()) {
        const auto labelled = labelledValue(line);
        if (!labelled)
            continue;
        const auto& [label, value] = *labelled;
        if (readLaunchValue(label, value))
            continue;
        if (contains(label, "Balloon release") && !readRelease(label, value))
            continue;
        readText(label, value);
        _mw41metadata.emplace_back(camelCase(label), value);
    }
}

bool Mw41File::readLaunchValue(std::string_view label, std::string_view value)
{
    const auto known = std::ranges::find_if(
        launchLabels, [label](const LaunchLabel& row) { return contains(label, row.text); });
    if (known == std::end(launchLabels))
        return false;
    if (known->quantity == Pres && std::exchange(_surfacePressureSeen, true))
        return true;

    const double number = launchValueWithUnit(value, 99999);
    const bool negative = known->negativeSide && value.ends_with(*known->negativeSide);
    _launch[known->quantity] = negative && !isMissing(number) ? -number : number;
    return true;
}

bool Mw41File::readRelease(std::string_view label, const std::string& value)
{
    if (!readReleaseInto(label, value, _launchDate, _launchObsTime))
        return false;
    formatTime();
    return true;
}

void Mw41File::formatTime()
{
    if (year() == missingPart || hour() == missingPart || !acceptLaunchDate(_launchDate))
        return;
    _unixLaunchObsTime = toUnixTime(_launchDate);
    _launchTime = static_cast<double>(*_unixLaunchObsTime);
}

void Mw41File::readText(std::string_view label, const std::string& value)
{
    if (contains(label, "Sonde type")) {
        _sondeModel = value;
    } else if (contains(label, "Sonde serial number")) {
        _sondeId = value;
        _description += value + ' ';
    } else if (contains(label, "Comments")) {
        _comments = value;
    } else if (contains(label, "Station name")) {
        _siteId = value;
        _description += value + ' ';
    }
}

void Mw41File::readData(LineCursor& lines)
{
    const std::vector<std::string> heading = tokenize(withoutLineEnd(lines.nextLine()), ",\r");
    if (std::ranges::find(heading, timeColumn) == heading.end()) {
        fail("- No elapsed time column found, so no usable data.\n");
        return;
    }

    std::vector<std::size_t> positions;
    std::vector<Quantity> quantities;
    for (std::size_t i = 0; i < heading.size(); ++i) {
        const auto known = std::ranges::find(columnNames, heading[i], &ColumnName::text);
        if (known == std::end(columnNames)) {
            warn("- Veyra does not recognize column: " + heading[i] +
                 ". The data from this column will not be ingested.\n");
        } else if (std::ranges::count(quantities, known->quantity) == 0) {
            positions.push_back(i);
            quantities.push_back(known->quantity);
        }
    }

    lines.nextLine(); // the units
    std::vector<Record> records;
    records.reserve(lines.remaining().size());
    for (int lineNumber = lines.lineNumber(); const std::string_view row : lines.remaining()) {
        const std::vector<std::string_view> fields = splitFields(row, ",");
        // Fields after the heading's may be blank only: one split by a comma moves those after it into other
        // columns.
        const bool fits =
            fields.size() >= heading.size() &&
            std::all_of(fields.begin() + static_cast<std::ptrdiff_t>(heading.size()), fields.end(),
                        [](std::string_view field) { return trimmed(field, whiteSpace).empty(); });
        if (fits) {
            Record& record = records.emplace_back();
            record.line = lineNumber;
            for (std::size_t i = 0; i < quantities.size(); ++i) {
                // The format writes a missing value as 99999, so a blank field is damaged too.
                const WordValue value = readWord(fields[positions[i]]);
                record[quantities[i]] = checkVal(fields[positions[i]]);
                record.unreadable[static_cast<std::size_t>(quantities[i])] = value.unreadableOrBlank();
            }
        } else if (!withoutLineEnd(row).empty()) {
            warnAtLine(fieldCountWarning(fields.size(), "the column heading names", heading.size()),
                       lineNumber);
        }
        ++lineNumber;
    }
    storeRecords(std::move(records), quantities);
    if (dataPoints() == 0)
        fail(noDataError);
}

} // namespace veyra
