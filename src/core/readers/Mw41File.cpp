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
    /// The words that may follow the number; the last letter of those that make it negative.
    std::span<const std::string_view> suffixes = {};
    std::optional<char> negativeSide = {};
};

constexpr std::string_view northOrSouth[] = {"N", "S", "\u00b0N", "\u00b0S"};
constexpr std::string_view eastOrWest[] = {"E", "W", "\u00b0E", "\u00b0W"};
constexpr std::string_view metres[] = {"m"};
constexpr std::string_view hectopascals[] = {"hPa", "mb"};
constexpr std::string_view celsius[] = {"C", "\u00b0C", "degC"};
constexpr std::string_view percent[] = {"%"};
constexpr std::string_view metresPerSecond[] = {"m/s"};
constexpr std::string_view degrees[] = {"deg", "\u00b0"};

constexpr LaunchLabel launchLabels[] = {
    {"Release point latitude", Lat, northOrSouth, 'S'},
    {"Release point longitude", Lon, eastOrWest, 'W'},
    {"Release point height from sea level", Alt, metres},
    {"Surface pressure", Pres, hectopascals},
    {"Surface temperature", Tdry, celsius},
    {"Surface relative humidity", Rh0, percent},
    {"Surface humidity", Rh0, percent},
    {"Surface wind speed", Wspd, metresPerSecond},
    {"Surface wind direction", Wdir, degrees},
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

/// A line of a label, a tab and a value: its label and its value, without blanks at either end.
std::optional<std::pair<std::string, std::string>> labelledValue(std::string_view line)
{
    std::vector<std::string> fields = tokenize(withoutLineEnd(line), "\t\r");
    if (fields.size() != 2)
        return std::nullopt;
    return std::pair(std::move(fields[0]), std::move(fields[1]));
}

/// The same, or of a label, a comma and a value, as some exports write the metadata. A label and a tab
/// without a value give the empty value.
std::optional<std::pair<std::string, std::string>> metadataLine(std::string_view line)
{
    if (contains(line, "\t")) {
        std::vector<std::string> fields = tokenize(withoutLineEnd(line), "\t\r");
        if (fields.size() == 1)
            return std::pair(std::move(fields[0]), std::string());
        return labelledValue(line);
    }
    const auto [label, value] = splitOnce(withoutLineEnd(line), ',');
    if (value.empty() || !std::ranges::any_of(label, isAlpha))
        return std::nullopt;
    return std::pair(trimBoth(std::string(label)), std::string(value));
}

/// What the lines of the balloon's release say: its date and time in one line, or in two.
struct Release {
    std::optional<WrittenTime> dateAndTime;
    std::optional<WrittenTime> date;
    std::optional<WrittenTime> timeOfDay;
    /// Why the first line of a release that cannot be read was not taken.
    std::string fault;
    /// The release time as the lines write it.
    std::string text;

    /// False when the label is not of the release.
    bool read(std::string_view label, const std::string& value)
    {
        const auto take = [&](std::optional<WrittenTime>& part, const TimeReading& reading) {
            part = reading.time;
            if (!reading.time && fault.empty())
                fault = std::string(label) + " \"" + value + "\" " + reading.fault;
        };
        if (contains(label, "Balloon release date and time")) {
            take(dateAndTime, readDateAndTime(value));
            text = value;
        } else if (contains(label, "Balloon release time")) {
            take(timeOfDay, readTimeOfDay(value));
            text = text.empty() ? value : text + ' ' + value;
        } else if (contains(label, "Balloon release date")) {
            take(date, readDate(value));
            text = text.empty() ? value : value + ' ' + text;
        } else {
            return false;
        }
        return true;
    }

    [[nodiscard]] std::optional<WrittenTime> time() const
    {
        if (dateAndTime)
            return dateAndTime;
        if (date && timeOfDay)
            return combined(*date, *timeOfDay);
        return std::nullopt;
    }

    /// What the lines lack.
    [[nodiscard]] std::string_view lacking() const
    {
        if (date)
            return "Balloon release time";
        return timeOfDay ? "Balloon release date" : "Balloon release date and time";
    }
};

/// Seconds since 1970, or missing, as the metadata that begin these lines give it.
double releaseTimeOf(Lines lines)
{
    Release release;
    for (const std::string_view line : lines) {
        if (line.empty())
            break;
        if (const auto labelled = metadataLine(line))
            release.read(labelled->first, labelled->second);
    }
    const std::optional<WrittenTime> time = release.time();
    return time && fieldsInRange(time->fields) ? time->unixTime() : missingValue;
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
    Release release;
    for (std::string_view line = lines.nextLine(); !line.empty(); line = lines.nextLine()) {
        const auto labelled = metadataLine(line);
        if (!labelled)
            continue;
        const auto& [label, value] = *labelled;
        if (readLaunchValue(label, value))
            continue;
        if (value.empty() && !contains(label, "Balloon release"))
            continue;
        if (release.read(label, value))
            _launchObsTime = release.text;
        readText(label, value);
        _mw41metadata.emplace_back(camelCase(label), value);
    }
    const std::optional<WrittenTime> time = release.time();
    settleRelease(time, time || !release.fault.empty()
                            ? release.fault
                            : "the file gives no " + std::string(release.lacking()));
}

bool Mw41File::readLaunchValue(std::string_view label, std::string_view value)
{
    const auto known = std::ranges::find_if(
        launchLabels, [label](const LaunchLabel& row) { return contains(label, row.text); });
    if (known == std::end(launchLabels))
        return false;
    if (known->quantity == Pres && std::exchange(_surfacePressureSeen, true))
        return true;

    const HeaderNumber number = readHeaderNumber(value, known->suffixes);
    // The format writes a missing value as 99999, so a blank one is damaged too.
    _launch.unreadable[static_cast<std::size_t>(known->quantity)] =
        number.unreadable || trimmed(value, whiteSpace).empty();
    const bool negative = known->negativeSide && number.suffix.ends_with(*known->negativeSide);
    const double magnitude = number.value == 99999 ? missingValue : number.value;
    _launch[known->quantity] = negative && !isMissing(magnitude) ? -magnitude : magnitude;
    return true;
}

void Mw41File::settleRelease(const std::optional<WrittenTime>& time, std::string_view fault)
{
    if (!fault.empty() || !time) {
        fail("- Launch date or time is invalid: " + std::string(fault) + ".\n");
        return;
    }
    if (!acceptLaunchDate(time->fields))
        return;
    setLaunchInstant(time->unixTime());
    _unixLaunchObsTime = wholeUnixTime(_launchTime);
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
