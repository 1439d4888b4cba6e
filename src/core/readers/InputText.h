#pragma once

#include "core/util/Missing.h"
#include "core/util/TextInput.h"
#include "core/util/UtcTime.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Lines, words, values and dates of the text formats. Only the blank separates words, and nothing here
// reads outside the text it is given.
namespace veyra {

/// The records that an input may hold: three and a half days of a sonde at 4 Hz. Each product that VeyraQC
/// writes and reads again holds at most one record more, its launch, and a header of its own.
inline constexpr std::size_t mostRecords = 1'250'000;

/// A line of a format in columns holds a record, far shorter than this, or a remark, which an operator may
/// make long, as the list of edits that a CSV product carries on one line. Beside the records, the lines
/// leave room for a header far longer than that of any product, and the size holds every record of the
/// widest product, under 150 bytes a row, so that each product of an input that is read can be read again.
/// A sounding of that many records, each of every quantity that a format can hold, is processed to every
/// product within 2 GB.
inline constexpr TextInput::Limits columnFileLimits{
    .longestLine = std::size_t{1} << 16, .size = std::size_t{256} << 20, .lines = mostRecords + 10'000};

/// The lines of an input, without their line ends. They point into a buffer that lasts only while a
/// reader's constructor runs, so a reader copies what it keeps.
using Lines = std::span<const std::string_view>;

/// Hands out lines from the front.
class LineCursor {
public:
    explicit LineCursor(Lines lines) : _rest(lines) {}

    [[nodiscard]] Lines remaining() const { return _rest; }
    /// The number, from 1, of the first remaining line among those that the cursor was given.
    [[nodiscard]] int lineNumber() const { return _taken + 1; }

    /// The empty text when no line is left.
    std::string_view nextLine();

private:
    Lines _rest;
    int _taken = 0;
};

/// The lines that are not empty.
[[nodiscard]] std::vector<std::string_view> nonEmpty(Lines lines);

/// Takes the first word off the line, which keeps the rest from the blank after it. Empty at the end.
inline std::string_view nextWord(std::string_view& line)
{
    std::size_t first = 0;
    while (first < line.size() && line[first] == ' ')
        ++first;
    std::size_t last = first;
    while (last < line.size() && line[last] != ' ')
        ++last;

    const std::string_view word(line.data() + first, last - first);
    line.remove_prefix(last);
    return word;
}

/// Whether the line holds a control character other than the tab, as a line damaged on its way does.
/// The values of such a line cannot be trusted.
[[nodiscard]] bool isDamaged(std::string_view line);

/// A text of the file as a reader keeps it, for its metadata and its remarks: every byte that is not
/// printable ASCII becomes a blank. The rows of values are read as they stand, so that a stray byte makes
/// its field no number rather than two.
[[nodiscard]] std::string printable(std::string_view text);

/// What follows the first `count` words, without blanks at either end.
[[nodiscard]] std::string_view afterWords(std::string_view line, int count);

/// The word with that number, counted from 1; empty when the line has fewer.
[[nodiscard]] std::string_view wordAt(std::string_view line, int number);

/// What stands before the first `separator`, as it is, and what follows it, trimmed of blanks.
/// Without a separator the first part is the whole text.
[[nodiscard]] std::pair<std::string_view, std::string_view> splitOnce(std::string_view text, char separator);

/// The item with that number, counted from 1 and trimmed of blanks; empty when the text has fewer.
[[nodiscard]] std::string_view itemAt(std::string_view text, char separator, std::size_t number);

/// The line without its last word, when that is a number cut short: every word before it ends in the same
/// column as in the line above, and this one ends earlier. Otherwise the whole line.
[[nodiscard]] std::string_view withoutCutNumber(std::string_view line, std::string_view lineAbove);

/// The integers that the parts between the separators begin with, up to the first part that has none.
[[nodiscard]] std::vector<int> leadingInts(std::string_view text, std::string_view separators);

/// A word read as a number: the number, or missing and why.
struct WordValue {
    enum class Fault { None, Empty, NotANumber, OutOfRange };

    double value = missingValue;
    Fault fault = Fault::None;

    /// Something stands where a number belongs, and the value is missing therefore.
    [[nodiscard]] bool unreadable() const { return fault == Fault::NotANumber || fault == Fault::OutOfRange; }
    /// The same, or the word is blank: in a format that writes a missing value as a number, a field that is
    /// blank is as damaged as one that holds a letter.
    [[nodiscard]] bool unreadableOrBlank() const { return fault != Fault::None; }
};

/// The number that the whole word is, apart from blanks around it: "12O" and "abc" are not numbers, and
/// "1e400" is one out of the range of a double, as "inf" and "nan" are.
[[nodiscard]] WordValue readWord(std::string_view word);
/// "is not a number", "is out of range".
[[nodiscard]] std::string_view describeFault(WordValue::Fault fault);

/// The number that the whole word is; missing when it is none, or not finite.
[[nodiscard]] double valueOf(std::string_view word);
/// Also missing when it equals the format's `sentinel`.
[[nodiscard]] double valueOf(std::string_view word, double sentinel);
/// The same for a launch value, except that "inf" and "nan" stand as written: quality control names such a
/// value as impossible before it takes it as missing.
[[nodiscard]] double launchValueOf(std::string_view word, double sentinel = missingValue);
/// The same of a number followed by its unit, as "835.2 hPa" or "40.5°S".
[[nodiscard]] double launchValueWithUnit(std::string_view text, double sentinel = missingValue);

/// The fraction of a second that the text begins with, as in ".25"; 0 when it has none.
[[nodiscard]] double leadingFraction(std::string_view text);

/// A date "YYMMDD" (1990 to 2089) and a time "HHMMSS". Nothing unless both begin with six digits;
/// what follows these is not read, and whether the date exists is not tested.
[[nodiscard]] std::optional<UtcTime> parseCompactTime(std::string_view date, std::string_view time);

/// The first field of a date and time that the calendar does not have, with its value: "month 13",
/// "day 31 of 2021-02", "hour 24", "minute 75". Nothing when every field exists: year 1 to 9999,
/// month 1 to 12, the days of that month (1 to 31 while the year or month is not known), hour to 23,
/// minute to 59 and second to 59, or 60 at 23:59 on the last day of June or December, where leap
/// seconds go. A field that holds `unknown` is passed over.
[[nodiscard]] std::optional<std::string> nonexistentField(const UtcTime& time, int unknown);

/// Every field of the date and time exists, as `nonexistentField` tells it.
[[nodiscard]] bool fieldsInRange(const UtcTime& time);

} // namespace veyra
