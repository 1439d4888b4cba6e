#include "core/readers/InputText.h"

#include "core/util/Missing.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>

namespace veyra {

namespace {

constexpr std::size_t compactLength = 6;

bool beginsWithCompactFigures(std::string_view word)
{
    return word.size() >= compactLength && allDigits(word.substr(0, compactLength));
}

int twoDigits(std::string_view word, std::size_t position)
{
    return (word[position] - '0') * 10 + (word[position + 1] - '0');
}

constexpr bool within(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

int daysIn(int year, int month)
{
    namespace chrono = std::chrono;
    const chrono::year_month_day_last last{chrono::year(year), chrono::month_day_last(chrono::month(month))};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

} // namespace

std::string_view LineCursor::nextLine()
{
    if (_rest.empty())
        return {};
    const std::string_view line = _rest.front();
    _rest = _rest.subspan(1);
    ++_taken;
    return line;
}

std::vector<std::string_view> nonEmpty(Lines lines)
{
    std::vector<std::string_view> kept;
    kept.reserve(lines.size());
    std::ranges::copy_if(lines, std::back_inserter(kept),
                         [](std::string_view line) { return !line.empty(); });
    return kept;
}

bool isDamaged(std::string_view line)
{
    return std::ranges::any_of(line, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7f;
    });
}

std::string printable(std::string_view text)
{
    std::string kept(text);
    std::ranges::replace_if(
        kept, [](char c) { return c < ' ' || c > '~'; }, ' ');
    return kept;
}

std::string_view afterWords(std::string_view line, int count)
{
    for (int i = 0; i < count; ++i)
        nextWord(line);
    return trimmed(line);
}

std::string_view wordAt(std::string_view line, int number)
{
    std::string_view word;
    for (int i = 0; i < number; ++i)
        word = nextWord(line);
    return word;
}

std::pair<std::string_view, std::string_view> splitOnce(std::string_view text, char separator)
{
    const std::size_t position = text.find(separator);
    if (position == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, position), trimmed(text.substr(position + 1))};
}

std::string_view itemAt(std::string_view text, char separator, std::size_t number)
{
    for (; number > 1; --number)
        text = splitOnce(text, separator).second;
    return trimmed(splitOnce(text, separator).first);
}

std::string_view withoutCutNumber(std::string_view line, std::string_view lineAbove)
{
    std::string_view rest = line;
    std::string_view restAbove = lineAbove;
    const auto column = [&] { return line.size() - rest.size(); };
    const auto columnAbove = [&] { return lineAbove.size() - restAbove.size(); };

    std::string_view word;
    while (!rest.empty() && column() == columnAbove()) {
        word = nextWord(rest);
        nextWord(restAbove);
    }
    const bool cut = rest.empty() && column() < columnAbove() && leadingNumber(word);
    return cut ? line.substr(0, line.size() - word.size()) : line;
}

std::vector<int> leadingInts(std::string_view text, std::string_view separators)
{
    std::vector<int> numbers;
    for (const std::string_view part : splitWords(text, separators)) {
        const std::optional<int> number = leadingInt(part);
        if (!number)
            break;
        numbers.push_back(*number);
    }
    return numbers;
}

WordValue readWord(std::string_view word)
{
    using enum WordValue::Fault;
    std::string_view text = trimmed(word, whiteSpace);
    if (text.empty())
        return {.fault = Empty};
    if (const std::optional<double> number = parseNumber(text))
        return {.value = *number};
    if (text.size() > 1 && text.starts_with('+') && text[1] != '-')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = end == text.data() + text.size();
    return {.fault = whole && (error == std::errc::result_out_of_range || std::isinf(value)) ? OutOfRange
                                                                                             : NotANumber};
}

std::string_view describeFault(WordValue::Fault fault)
{
    return fault == WordValue::Fault::OutOfRange ? "is out of range" : "is not a number";
}

double valueOf(std::string_view word)
{
    return readWord(word).value;
}

double valueOf(std::string_view word, double sentinel)
{
    const double value = valueOf(word);
    return value == sentinel ? missingValue : value;
}

double launchValueOf(std::string_view word, double sentinel)
{
    if (parseNumber(word))
        return valueOf(word, sentinel);
    std::string_view text = trimmed(word);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && !std::isfinite(value) ? value : missingValue;
}

double launchValueWithUnit(std::string_view text, double sentinel)
{
    if (const std::optional<double> number = leadingNumber(text))
        return *number == sentinel ? missingValue : *number;
    return launchValueOf(text, sentinel);
}

double leadingFraction(std::string_view text)
{
    if (!text.starts_with('.'))
        return 0;
    const auto end = std::find_if_not(text.begin() + 1, text.end(), isDigit);
    return leadingNumber({text.begin(), end}).value_or(0);
}

std::optional<UtcTime> parseCompactTime(std::string_view date, std::string_view time)
{
    if (!beginsWithCompactFigures(date) || !beginsWithCompactFigures(time))
        return std::nullopt;
    const int year = twoDigits(date, 0);
    return UtcTime{.year = year + (year < 90 ? 2000 : 1900),
                   .month = twoDigits(date, 2),
                   .day = twoDigits(date, 4),
                   .hour = twoDigits(time, 0),
                   .minute = twoDigits(time, 2),
                   .second = twoDigits(time, 4)};
}

std::optional<std::string> nonexistentField(const UtcTime& time, int unknown)
{
    const auto known = [unknown](int value) { return value != unknown; };
    const auto named = [](std::string_view field, int value) {
        return std::string(field) + ' ' + std::to_string(value);
    };

    if (known(time.year) && !within(time.year, 1, 9999))
        return named("year", time.year);
    if (known(time.month) && !within(time.month, 1, 12))
        return named("month", time.month);
    const bool dated = known(time.year) && known(time.month);
    if (known(time.day) && !within(time.day, 1, dated ? daysIn(time.year, time.month) : 31))
        return dated ? named("day", time.day) + " of " + std::to_string(time.year) +
                           (time.month < 10 ? "-0" : "-") + std::to_string(time.month)
                     : named("day", time.day);
    if (known(time.hour) && !within(time.hour, 0, 23))
        return named("hour", time.hour);
    if (known(time.minute) && !within(time.minute, 0, 59))
        return named("minute", time.minute);
    // Leap seconds are inserted at the end of June or December, after 23:59:59.
    const bool endOfHalfYear = known(time.month)
                                   ? (time.month == 6 || time.month == 12) &&
                                         (!known(time.day) || time.day == (time.month == 6 ? 30 : 31))
                                   : !known(time.day) || time.day >= 30;
    const bool leapSecond = time.second == 60 && time.hour == 23 && time.minute == 59 && endOfHalfYear;
    if (known(time.second) && !within(time.second, 0, 59) && !leapSecond)
        return named("second", time.second);
    return std::nullopt;
}

bool fieldsInRange(const UtcTime& time)
{
    return !nonexistentField(time, std::numeric_limits<int>::min());
}

} // namespace veyra
