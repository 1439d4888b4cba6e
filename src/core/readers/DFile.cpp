#include "core/readers/DFile.h"

#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <cmath>
#include <utility>

namespace veyra {

namespace {

struct Column {
    Quantity quantity;
    double sentinel;
};

// Words 6 to 17.
constexpr Column commonColumns[] = {
    {Quantity::Pres, 9999}, {Quantity::Tdry, 99}, {Quantity::Rh0, 999}, {Quantity::Wdir, 999},
    {Quantity::Wspd, 999},  {Quantity::Dz, 999},  {Quantity::Lon, 999}, {Quantity::Lat, 99},
    {Quantity::Alt, 99999}, {Quantity::Sats, 99}, {Quantity::Rh1, 999}, {Quantity::Rh2, 999},
};

constexpr std::size_t wordsBeforeValues = 5; // the tag, the code, the sonde id, the date and the time

// Words 19 and 20.
constexpr Column gpsColumns[] = {{Quantity::We, 99}, {Quantity::GpsAlt, 99999}};

using ValueReader = double (*)(std::string_view word, double sentinel);

void readColumns(std::string_view& words, std::span<const Column> columns, Record& record, ValueReader read)
{
    for (const Column& column : columns) {
        const std::string_view word = nextWord(words);
        record[column.quantity] = read(word, column.sentinel);
        if (isMissing(record[column.quantity]) && readWord(word).unreadable())
            record.unreadable.set(static_cast<std::size_t>(column.quantity));
    }
}

Record readValues(std::string_view words, DFileLine::Layout layout, ValueReader read)
{
    Record record;
    readColumns(words, commonColumns, record, read);
    if (layout == DFileLine::Layout::Long) {
        nextWord(words);
        readColumns(words, gpsColumns, record, read);
    }
    return record;
}

} // namespace

DFileLine::DFileLine(std::string_view line)
{
    std::string_view rest = line;
    nextWord(rest);
    code = nextWord(rest);
    sondeId = nextWord(rest);
    date = nextWord(rest);
    time = nextWord(rest);
    valueWords = rest;
    for (std::string_view word = nextWord(line); !word.empty(); word = nextWord(line))
        ++fields;
}

std::size_t DFileLine::fieldsOf(Layout layout)
{
    constexpr std::size_t notRead = 1;
    return wordsBeforeValues + std::size(commonColumns) +
           (layout == Layout::Long ? notRead + std::size(gpsColumns) : 0);
}

bool DFileLine::fits(Layout layout) const
{
    constexpr std::size_t throughAltitude = wordsBeforeValues + 9; // the altitude is the ninth value
    return fields == fieldsOf(layout) || fields == fieldsOf(Layout::Long) ||
           (code.starts_with('A') && fields == throughAltitude);
}

Record DFileLine::values(Layout layout) const
{
    return readValues(valueWords, layout,
                      [](std::string_view word, double sentinel) { return valueOf(word, sentinel); });
}

Record DFileLine::launchValues(Layout layout) const
{
    return readValues(valueWords, layout, launchValueOf);
}

DFile::DFile(std::string fileName, Lines lines, ConfigSet& config)
    : SoundingFile(std::move(fileName), lines, config)
{
    registerRHchan(1);
    registerRHchan(2);
}

std::optional<double> DFile::timeTag(std::string_view date, std::string_view time, Resolution resolution)
{
    const std::optional<UtcTime> fields = parseCompactTime(date, time);
    if (!fields)
        return std::nullopt;
    const std::size_t width = resolution == Resolution::Tenths ? 2 : std::string_view::npos;
    return static_cast<double>(toUnixTime(*fields)) + leadingFraction(slice(time, 6, width));
}

double DFile::statedLaunch(std::string_view launchLine, Resolution resolution)
{
    const DFileLine words(launchLine);
    const std::optional<UtcTime> fields = parseCompactTime(words.date, words.time);
    if (!fields || !fieldsInRange(*fields))
        return missingValue;
    return timeTag(words.date, words.time, resolution).value_or(missingValue);
}

void DayCarry::start(double statedLaunch)
{
    if (!_lastStated)
        _lastStated = statedLaunch;
}

double DayCarry::place(double stated)
{
    const std::optional<double> earlier = std::exchange(_lastStated, stated);
    const auto dayOf = [](double time) { return std::floor(time / secondsPerDay); };
    if (!earlier || dayOf(stated) != dayOf(*earlier))
        _days = 0;
    else if (*earlier - stated > secondsPerDay / 2)
        ++_days;
    else if (stated - *earlier > secondsPerDay / 2 && _days > 0)
        --_days; // the line before was out of place, and this one goes on from those before it
    return stated + _days * secondsPerDay;
}

double DFile::onItsDay(double stated, int lineNumber)
{
    const std::optional<double> earlier = _days.lastStated();
    const double placed = _days.place(stated);
    if (_days.days() > 0 && !_carryTold) {
        _carryTold = true;
        warnNextDay(earlier.value_or(stated), stated, lineNumber);
    }
    return placed;
}

/// s: the longest that the records after midnight, carried to the next day, may follow those before it.
constexpr double carriedGap = 3600;

std::vector<bool> outOfPlace(std::optional<double> earlier, std::span<const double> stated)
{
    const auto jumps = [&earlier](double time) {
        return earlier && std::abs(time - *earlier) > secondsPerDay / 2;
    };
    std::vector<bool> out(stated.size());
    for (std::size_t line = 0; line < stated.size(); ++line) {
        if (!jumps(stated[line])) {
            earlier = stated[line];
            continue;
        }
        std::size_t end = line + 1;
        while (end < stated.size() && jumps(stated[end]))
            ++end;
        // Where no line goes back, the day has changed if, moved to its day, the run goes on from the line
        // before it, as the lines after midnight do.
        const double jump = stated[line] - *earlier;
        const double carried = jump - std::round(jump / secondsPerDay) * secondsPerDay;
        if (end == stated.size() && end - line > 1 && std::abs(carried) <= carriedGap) {
            earlier = stated[line];
            continue;
        }
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(line),
                  out.begin() + static_cast<std::ptrdiff_t>(end), true);
        line = end - 1;
    }
    return out;
}

void DFile::placeOnDays(std::vector<Record>& records, std::vector<int>& outOfPlace)
{
    std::vector<double> stated;
    stated.reserve(records.size());
    for (const Record& record : records)
        stated.push_back(record.time());
    const std::vector<bool> out = veyra::outOfPlace(lastStatedDay(), stated);

    std::vector<Record> placed;
    placed.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (out[i]) {
            outOfPlace.push_back(records[i].line);
            continue;
        }
        records[i][Quantity::Time] = onItsDay(stated[i], records[i].line);
        placed.push_back(records[i]);
    }
    records = std::move(placed);
}

void DFile::warnNextDay(double earlier, double stated, int lineNumber)
{
    const auto clock = [](double time) { return formatUtc("%H:%M:%S", wholeUnixTime(time)); };
    const std::int64_t day = wholeUnixTime(stated);
    warn(stringFormat("- The time of day goes back from %s to %s in line %d while the date stays %s: from "
                      "there on the records are taken as of the next day, %s.\n",
                      clock(earlier).c_str(), clock(stated).c_str(), lineNumber, formatUtc("%F", day).c_str(),
                      formatUtc("%F", day + secondsPerDay).c_str()));
}

void DFile::warnUnreadableTime(int lineNumber)
{
    warnAtLine({"- Error in the date or time value in line {}\n",
                "- Error in the date or time values in lines {}\n"},
               lineNumber);
}

bool DFile::acceptFields(const DFileLine& words, DFileLine::Layout layout, int lineNumber)
{
    const bool fits = words.fits(layout);
    if (!fits)
        warnAtLine(
            fieldCountWarning(words.fields, "a data line of the format has", DFileLine::fieldsOf(layout)),
            lineNumber);
    return fits;
}

void DFile::readPair(std::string_view value, std::string& first, std::string& second)
{
    const std::vector<std::string> items = tokenize(value, ",");
    if (!items.empty())
        first = items[0];
    if (items.size() > 1)
        second = items[1];
}

void DFile::readPreLaunchObs(std::string_view value)
{
    const auto [source, time] = splitOnce(value, ',');
    _launchObsSource = source;
    _launchObsTime = time;
}

void DFile::appendComment(std::string_view value)
{
    if (!_comments.empty())
        _comments += ", ";
    _comments += value;
}

void DFile::appendDescription(std::string_view value)
{
    _description += value;
    _description += ' ';
}

void DFile::finishDescription()
{
    _description = _sondeId + " " + trimBoth(_description);
}

} // namespace veyra
