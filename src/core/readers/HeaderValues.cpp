#include "core/readers/HeaderValues.h"

#include "core/readers/InputText.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace veyra {

namespace {

constexpr std::string_view notADate = "is not a date";
constexpr std::string_view notATime = "is not a time of day";
constexpr std::string_view notADateAndTime = "is not a date and time";
constexpr std::string_view twoFigureYear = "has a year of two figures, which could be of any century";

TimeReading refused(std::string_view fault)
{
    return {std::nullopt, std::string(fault)};
}

/// The number that the whole text is, "inf" and "nan" among them; nothing for anything else.
std::optional<double> wholeNumber(std::string_view text)
{
    const WordValue word = readWord(text);
    if (word.fault == WordValue::Fault::None)
        return word.value;
    std::string_view trimmedText = trimmed(text, whiteSpace);
    if (trimmedText.starts_with('+'))
        trimmedText.remove_prefix(1);
    double value = 0;
    const char* end = trimmedText.data() + trimmedText.size();
    const auto [last, error] = std::from_chars(trimmedText.data(), end, value);
    return error == std::errc() && last == end && !std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// Figures only, as many as given.
std::optional<int> figures(std::string_view text, std::size_t fewest, std::size_t most)
{
    if (text.size() < fewest || text.size() > most || !allDigits(text))
        return std::nullopt;
    return parseInt(text);
}

std::vector<std::string_view> parts(std::string_view text, char separator)
{
    std::vector<std::string_view> result;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        result.push_back(trimmed(text.substr(start, end - start)));
        if (end == std::string_view::npos)
            return result;
        start = end + 1;
    }
}

/// Day, month and year, in this order or the other, from three parts of a date.
TimeReading dateOf(std::span<const std::string_view> items, bool yearFirst, bool thisCentury)
{
    if (items.size() != 3)
        return refused(notADate);
    const std::string_view yearText = yearFirst ? items[0] : items[2];
    const std::optional<int> year = figures(yearText, 4, 4);
    const std::optional<int> shortYear = thisCentury ? figures(yearText, 2, 2) : std::nullopt;
    const std::optional<int> month = figures(items[1], 1, 2);
    const std::optional<int> day = figures(yearFirst ? items[2] : items[0], 1, 2);
    if (!month || !day)
        return refused(notADate);
    if (!year && !shortYear)
        return refused(figures(yearText, 2, 2) ? twoFigureYear : notADate);
    WrittenTime date;
    date.fields = {year ? *year : 2000 + *shortYear, *month, *day, 0, 0, 0};
    return {date, {}};
}

/// A date in any form but the one of two-figure years that only a date alone may have.
TimeReading anyDate(std::string_view text, bool thisCentury)
{
    if (const std::optional<int> basic = figures(text, 8, 8)) {
        WrittenTime date;
        date.fields = {*basic / 10000, *basic / 100 % 100, *basic % 100, 0, 0, 0};
        return {date, {}};
    }
    if (contains(text, "-"))
        return dateOf(parts(text, '-'), true, false);
    if (contains(text, "."))
        return dateOf(parts(text, '.'), false, false);
    if (contains(text, "/"))
        return dateOf(parts(text, '/'), false, thisCentury);
    return refused(notADate);
}

/// The zone that ends a time of day, taken off it: nothing, "Z", "UTC", "+02:00", "+0200" or "+02".
std::optional<int> takeZone(std::string_view& text)
{
    if (text.ends_with('Z') || text.ends_with('z')) {
        text = trimmed(text.substr(0, text.size() - 1));
        return 0;
    }
    if (lowered(text).ends_with("utc")) {
        text = trimmed(text.substr(0, text.size() - 3));
        return 0;
    }
    const std::size_t sign = text.find_last_of("+-");
    if (sign == std::string_view::npos || sign == 0)
        return 0;
    const std::string zone = replaceAll(text.substr(sign + 1), ":", "");
    const std::optional<int> hours = figures(slice(zone, 0, 2), 2, 2);
    const std::optional<int> minutes = zone.size() == 2 ? 0 : figures(slice(zone, 2), 2, 2);
    if (!hours || !minutes || *hours > 14 || *minutes > 59)
        return std::nullopt;
    const int offset = *hours * 3600 + *minutes * 60;
    const bool west = text[sign] == '-';
    text = trimmed(text.substr(0, sign));
    return west ? -offset : offset;
}

/// Whole seconds and their fraction, as "05" or "05.25".
std::optional<std::pair<int, double>> secondsOf(std::string_view text)
{
    const auto [whole, fraction] = splitOnce(text, '.');
    const std::optional<int> seconds = figures(whole, 2, 2);
    if (!seconds || (contains(text, ".") && !fraction.empty() && !allDigits(fraction)))
        return std::nullopt;
    return std::pair(*seconds, fraction.empty() ? 0.0 : leadingFraction(slice(text, 2)));
}

} // namespace

HeaderNumber readHeaderNumber(std::string_view text, std::span<const std::string_view> suffixes)
{
    const std::string_view value = trimmed(text, whiteSpace);
    if (value.empty())
        return {};
    if (const std::optional<double> number = wholeNumber(value))
        return {.value = *number};
    for (const std::string_view suffix : suffixes) {
        if (!value.ends_with(suffix))
            continue;
        if (const std::optional<double> number = wholeNumber(value.substr(0, value.size() - suffix.size())))
            return {.value = *number, .suffix = value.substr(value.size() - suffix.size())};
    }
    return {.unreadable = true};
}

std::string unreadableLaunchValue(int line, std::string_view label, std::string_view value,
                                  std::string_view fault)
{
    return "- Line " + std::to_string(line) + " gives " + std::string(label) + " \"" + printable(value) +
           "\", which " + std::string(fault) + ": the launch value is taken as missing.\n";
}

double firstWordNumber(std::string_view value, std::string_view what, double fallback, std::string_view unit,
                       std::string& warning)
{
    const std::string_view word = wordAt(trimmed(value, whiteSpace), 1);
    const HeaderNumber number = readHeaderNumber(word);
    if (number.unreadable)
        warning += "- The " + std::string(what) + " \"" + printable(word) +
                   "\" is not a number, and is taken as " + formatFixed(fallback, 1) + std::string(unit) +
                   ".\n";
    return number.unreadable || isMissing(number.value) || !std::isfinite(number.value) ? fallback
                                                                                        : number.value;
}

double WrittenTime::unixTime() const
{
    return static_cast<double>(toUnixTime(fields) - utcOffset) + fraction;
}

TimeReading readDate(std::string_view text)
{
    return anyDate(trimmed(text, whiteSpace), true);
}

TimeReading readTimeOfDay(std::string_view text)
{
    std::string_view clock = trimmed(text, whiteSpace);
    const std::optional<int> offset = takeZone(clock);
    if (!offset)
        return refused(notATime);
    WrittenTime time;
    time.utcOffset = *offset;
    if (contains(clock, ":")) {
        const std::vector<std::string_view> items = parts(clock, ':');
        const std::optional<int> hour = figures(items[0], 1, 2);
        const std::optional<int> minute = items.size() > 1 ? figures(items[1], 2, 2) : std::nullopt;
        const auto seconds = items.size() == 3 ? secondsOf(items[2]) : std::pair(0, 0.0);
        if (!hour || !minute || !seconds || items.size() > 3)
            return refused(notATime);
        time.fields = {1970, 1, 1, *hour, *minute, seconds->first};
        time.fraction = seconds->second;
        return {time, {}};
    }
    // The basic form: "1100" or "110000", which may have a fraction.
    const std::optional<int> hourAndMinute = figures(slice(clock, 0, 4), 4, 4);
    const auto seconds = clock.size() == 4 ? std::pair(0, 0.0) : secondsOf(slice(clock, 4));
    if (!hourAndMinute || !seconds)
        return refused(notATime);
    time.fields = {1970, 1, 1, *hourAndMinute / 100, *hourAndMinute % 100, seconds->first};
    time.fraction = seconds->second;
    return {time, {}};
}

TimeReading readDateAndTime(std::string_view text)
{
    const std::string_view value = trimmed(text, whiteSpace);
    // "2024, 09, 12, 11:00:00"
    if (const std::vector<std::string_view> items = parts(value, ','); items.size() == 4) {
        const TimeReading date = dateOf(std::span(items).first(3), true, false);
        const TimeReading clock = readTimeOfDay(items[3]);
        if (!date.time || !clock.time)
            return date.time ? clock : date;
        return {combined(*date.time, *clock.time), {}};
    }
    const std::size_t digitsEnd = value.find_first_not_of("0123456789-./");
    if (digitsEnd == std::string_view::npos || digitsEnd == 0 ||
        (value[digitsEnd] != 'T' && value[digitsEnd] != 't' && value[digitsEnd] != ' '))
        return refused(digitsEnd == std::string_view::npos && anyDate(value, false).time
                           ? "gives no time of day"
                           : notADateAndTime);
    const TimeReading date = anyDate(value.substr(0, digitsEnd), false);
    const TimeReading clock = readTimeOfDay(value.substr(digitsEnd + 1));
    if (!date.time)
        return date.fault == twoFigureYear ? date : refused(notADateAndTime);
    if (!clock.time)
        return refused(notADateAndTime);
    return {combined(*date.time, *clock.time), {}};
}

TimeReading readCompactDateAndTime(std::string_view date, std::string_view time)
{
    const std::optional<UtcTime> fields = parseCompactTime(date, time);
    const std::string_view fraction = slice(time, 6);
    const bool whole = date.size() == 6 &&
                       (fraction.empty() ||
                        (fraction.front() == '.' && (fraction.size() == 1 || allDigits(fraction.substr(1)))));
    if (!fields || !whole)
        return refused(notADateAndTime);
    WrittenTime written;
    written.fields = *fields;
    written.fraction = leadingFraction(fraction);
    return {written, {}};
}

WrittenTime combined(const WrittenTime& date, const WrittenTime& timeOfDay)
{
    WrittenTime both = timeOfDay;
    both.fields.year = date.fields.year;
    both.fields.month = date.fields.month;
    both.fields.day = date.fields.day;
    return both;
}

} // namespace veyra
