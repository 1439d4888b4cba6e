#include "core/readers/TableFile.h"

#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace veyra {

TableFile::TableFile(std::string fileName, Lines lines, ConfigSet& config, const Layout& layout)
    : SoundingFile(std::move(fileName), lines, config), _layout(layout),
      _fields(layout.fieldCount > 0 ? FieldLayout::separated(layout.fieldCount)
                                    : FieldLayout::underRule(layout.keywords.back().text))
{
    _lines.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty())
            _lines.push_back({lines[i], static_cast<int>(i) + 1});
    }
    const std::size_t headerLines = std::min(_lines.size(), _layout.keywords.back().line);
    for (std::size_t i = 0; i < headerLines; ++i)
        _header.push_back(printable(_lines[i].text));
    if (const std::optional<std::size_t> next = nextHeader()) {
        leaveOut({_lines[*next].line, launchTimeAt(*next)});
        _lines.resize(*next);
    }
}

std::optional<std::size_t> TableFile::nextHeader() const
{
    const Keyword& first = _layout.keywords.front();
    const std::size_t headerEnd = _layout.keywords.back().line;
    for (std::size_t i = headerEnd; i < _lines.size(); ++i) {
        if (contains(_lines[i].text, first.text))
            return std::max(i + 1 - first.line, headerEnd);
    }
    return std::nullopt;
}

double TableFile::launchTimeAt(std::size_t header) const
{
    const std::size_t index = header + _layout.launchLine - 1;
    const TimeReading launch = index < _lines.size() ? _layout.readLaunch(_lines[index].text) : TimeReading{};
    return launch.time && fieldsInRange(launch.time->fields) ? launch.time->unixTime() : missingValue;
}

bool TableFile::acceptLayout()
{
    const std::size_t headerLines = _layout.keywords.back().line;
    if (_lines.size() < headerLines) {
        fail(stringFormat("- The file ends after %zu lines, within its header of %zu.\n", _lines.size(),
                          headerLines));
        return false;
    }
    for (const Keyword& keyword : _layout.keywords) {
        if (!contains(headerLine(keyword.line), keyword.text)) {
            fail(lackingKeyword(keyword));
            return false;
        }
    }
    if (_lines.size() == headerLines) {
        fail(noDataError);
        return false;
    }
    return true;
}

std::string TableFile::lackingKeyword(const Keyword& keyword) const
{
    const Row& row = _lines[keyword.line - 1];
    const std::string lacking =
        stringFormat("line %d does not hold \"%s\", which line %zu of the header must", row.line,
                     std::string(keyword.text).c_str(), keyword.line);
    // A line written twice above it, which moves the lines after it: one that holds more than a rule.
    for (std::size_t i = 1; i < keyword.line; ++i) {
        if (_lines[i].text == _lines[i - 1].text && std::ranges::any_of(_lines[i].text, isAlnum))
            return stringFormat(
                "- Line %d repeats the line before it, which moves the header's lines after it: "
                "%s. The file cannot be read.\n",
                _lines[i].line, lacking.c_str());
    }
    return "- " + std::string(1, 'L') + lacking.substr(1) + ": it reads \"" +
           std::string(headerLine(keyword.line)) + "\". The file cannot be read.\n";
}

std::string_view TableFile::headerValue(std::size_t number, int labelWords) const
{
    return afterWords(headerLine(number), labelWords);
}

TimeReading TableFile::launchAfterLabel(std::string_view headerLine)
{
    return readDateAndTime(afterWords(headerLine, 4));
}

bool TableFile::readLaunchTime()
{
    const std::string_view line = headerLine(_layout.launchLine);
    const TimeReading launch = _layout.readLaunch(line);
    if (!launch.time) {
        fail(stringFormat("- Launch date or time is invalid: line %d, \"%s\", %s.\n",
                          _lines[_layout.launchLine - 1].line, std::string(line).c_str(),
                          launch.fault.c_str()));
        return false;
    }
    if (!acceptLaunchDate(launch.time->fields))
        return false;
    setLaunchInstant(launch.time->unixTime());
    return true;
}

std::string_view TableFile::field(const Row& row, std::size_t number) const
{
    return RowFields(row.text, _fields)[number];
}

Record TableFile::readRow(const RowFields& fields) const
{
    return readColumns(fields, [](std::string_view word) { return valueOf(word); });
}

Record TableFile::readLaunchRow(const Row& row)
{
    const std::optional<RowFields> fields = cutRow(row);
    return fields ? readColumns(*fields, [](std::string_view word) { return launchValueOf(word); })
                  : Record();
}

Record TableFile::readColumns(const RowFields& fields, ValueReader read) const
{
    Record record;
    for (const Column& column : _layout.columns) {
        if (std::cmp_greater(column.word, fields.count()))
            continue;
        const std::string_view word = fields[static_cast<std::size_t>(column.word)];
        if (const double value = read(word); value <= column.limit || !std::isfinite(value))
            record[column.quantity] = value;
        if (isMissing(record[column.quantity]) && readWord(word).unreadableOrBlank())
            record.unreadable.set(static_cast<std::size_t>(column.quantity));
    }
    return record;
}

std::optional<RowFields> TableFile::cutRow(const Row& row)
{
    RowFields fields(row.text, _fields);
    switch (fields.fault()) {
    case RowFields::Fault::None:
        return fields;
    case RowFields::Fault::Damaged:
        warnAtLine(damagedLine, row.line);
        break;
    case RowFields::Fault::FieldCount:
        if (fields.holdsANumber())
            warnAtLine(fieldCountWarning(fields.count(), "a row of the format has", _fields.count()),
                       row.line);
        break;
    case RowFields::Fault::OffTheColumns:
        if (fields.holdsANumber())
            warnAtLine(offTheColumns, row.line);
        break;
    }
    return std::nullopt;
}

std::vector<Record> TableFile::readRows(std::span<const Row> rows)
{
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows) {
        const std::optional<RowFields> fields = cutRow(row);
        if (!fields || !fields->holdsANumber()) // a line of text, such as one that ends the table
            continue;
        Record record = readRow(*fields);
        record.line = row.line;
        if (record.time() == _layout.missingTime)
            record[Quantity::Time] = missingValue;
        records.push_back(record);
    }
    return records;
}

std::vector<double> TableFile::rowTimes(std::span<const Row> rows) const
{
    const auto timeColumn = std::ranges::find(_layout.columns, Quantity::Time, &Column::quantity);
    std::vector<double> times;
    times.reserve(rows.size());
    for (const Row& row : rows) {
        const double time = valueOf(field(row, static_cast<std::size_t>(timeColumn->word)));
        times.push_back(time == _layout.missingTime ? missingValue : time);
    }
    return times;
}

bool TableFile::isTimed(double time) const
{
    return !isMissing(time) && time >= _layout.firstTime;
}

TableFile::LaunchRow TableFile::launchRow() const
{
    const std::span<const Row> all = rows();
    const std::vector<double> times = rowTimes(all);
    std::vector<double> timed = times;
    std::erase_if(timed, [this](double time) { return !isTimed(time); });
    const bool backwards = timed.size() > 1 && timed.back() < timed.front();
    // A launch row whose time comes before the records' stands at its end of the rows, whichever way they
    // run.
    const auto beforeRecords = [this](double time) { return !isMissing(time) && time < _layout.firstTime; };
    const bool launchLast =
        beforeRecords(times.front()) != beforeRecords(times.back()) ? beforeRecords(times.back()) : backwards;
    if (launchLast)
        return {all.back(), all.first(all.size() - 1), backwards};
    if (backwards)
        return {all.front(), all.subspan(1), true};
    return {all.front(), all.subspan(1), false};
}

bool TableFile::acceptLaunchPressure(const Row& launchRow, int word, bool usable)
{
    if (!usable)
        fail(stringFormat(
            "- The launch pressure \"%s\" in line %d is missing or impossible, and the file cannot "
            "be read without it.\n",
            printable(field(launchRow, static_cast<std::size_t>(word))).c_str(), launchRow.line));
    return usable;
}

bool TableFile::store(std::vector<Record> records)
{
    using enum Quantity;
    constexpr Quantity quantities[] = {Pres, Tdry, Rh0, Wspd, Wdir, Dz, Lon, Lat, Alt, GpsAlt, Sats, W};
    storeRecords(std::move(records), quantities, _layout.firstTime);
    return dataPoints() > 0;
}

} // namespace veyra
