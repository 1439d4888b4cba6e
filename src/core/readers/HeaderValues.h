#pragma once

#include "core/util/Missing.h"
#include "core/util/UtcTime.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The values of a file's header, held to the rule of its rows: a value is read whole, or it is none and the
// reader names it. A number that a comma or a letter cuts short, a time of day read as far as its figures
// go, or a time in another zone taken for UTC, would put every product of the flight out without a word.
namespace veyra {

/// A number of a header, alone or followed by one of the words that may follow it, as "1010.86 hPa" or
/// "16.25 N".
struct HeaderNumber {
    /// Missing where the text is empty or unreadable; "inf" and "nan" stand as written, for quality
    /// control to name.
    double value = missingValue;
    /// The word after the number as written, one of those allowed; empty without one.
    std::string_view suffix;
    /// Something other than a number and an allowed word: "1010,86 hPa", "12O", "300 K" where "C" is allowed.
    bool unreadable = false;
};

/// Reads the whole text, apart from blanks around it, as a number followed by nothing or by one of the
/// suffixes, with or without a blank between them. The unit may be written after a number for which
/// `suffixes` is empty only where it is empty too.
[[nodiscard]] HeaderNumber readHeaderNumber(std::string_view text,
                                            std::span<const std::string_view> suffixes = {});

/// A warning that the launch value of the line is missing, for `fault`, as "is not a number":
/// "- Line 9 gives Surface pressure \"1010,86 hPa\", which is not a number: the launch value is taken as
/// missing."
[[nodiscard]] std::string unreadableLaunchValue(int line, std::string_view label, std::string_view value,
                                                std::string_view fault);

/// The number of the first word of the value, read whole; `fallback` where the value has none, and where
/// it is not wholly a number, with `warning` set to a sentence that names it: "- The time offset \"0,5\" is
/// not a number, and is taken as 0 s."
[[nodiscard]] double firstWordNumber(std::string_view value, std::string_view what, double fallback,
                                     std::string_view unit, std::string& warning);

/// A date and time as a header writes it, before it is put into UTC.
struct WrittenTime {
    UtcTime fields;      ///< as written, in the zone of the offset
    double fraction = 0; ///< of the second
    int utcOffset = 0;   ///< s east of UTC, as "+02:00" gives 7200

    /// Seconds since 1970 in UTC, with the fraction. Only of fields that exist.
    [[nodiscard]] double unixTime() const;
};

/// A time read whole, or why it cannot be.
struct TimeReading {
    std::optional<WrittenTime> time;
    /// What follows the value in a sentence that names it: "is not a date and time".
    std::string fault;
};

/// A date and a time of day in one text, in every form that the files of the formats use:
/// "2024-09-12T11:00:00" with a "T" or a blank between them, without seconds or with a fraction of them;
/// "20240912T110000", the basic form; "12.09.2024 11:00:00"; "2024, 09, 12, 11:00:00". Each may end in "Z",
/// "UTC" or an offset from UTC ("+02:00", "+0200", "+02"), which is taken off. A year must have four
/// figures: "24-09-12" could be of any century.
[[nodiscard]] TimeReading readDateAndTime(std::string_view text);

/// A date alone: "2024-09-12", "12.09.2024", or "12/09/24" and "12/09/2024", where a year of two figures is
/// of this century, as the files that write it so mean.
[[nodiscard]] TimeReading readDate(std::string_view text);

/// A time of day alone, as in `readDateAndTime`: "11:00:00", "11:00", "110000", with a fraction and a zone.
[[nodiscard]] TimeReading readTimeOfDay(std::string_view text);

/// The date "YYMMDD" (1990 to 2089) and the time "HHMMSS" of a line of the D-files and of FRD, which may have
/// a fraction, as "174210.25": each wholly of figures.
[[nodiscard]] TimeReading readCompactDateAndTime(std::string_view date, std::string_view time);

/// The date of the one and the time of day of the other.
[[nodiscard]] WrittenTime combined(const WrittenTime& date, const WrittenTime& timeOfDay);

} // namespace veyra
