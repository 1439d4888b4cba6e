#pragma once

#include "core/readers/SoundingFile.h"

#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

// What the D-files of the Kortu, Nilp and Zorbe systems have in common. Every line begins with a tag, the
// system's name, a hyphen, a group letter and two more characters, and goes on with a code:
//
//     KORTU-T02 LAU 123456789 200203 123005.25
//     KORTU-D02 S00 123456789 200203 123005.50  412.31 -17.20 ...
//     KORTU-T02 COM Aircraft Type/ID:   Gulfstream, N49
namespace veyra {

/// How to know one kind of line, and what a reader calls it.
template <typename Type>
struct LineSignature {
    char group;             ///< 'D' for data, 'T' for text
    char kind;              ///< the first letter of the code
    std::string_view label; ///< what must follow the tag, from its blank on; may be empty
    Type type;
    int labelWords = 0; ///< the words before the value, the tag among them
};

/// The first of the signatures that the line fits, or null. `tagWidth` is 9 for "KORTU-T02".
template <typename Type, std::size_t N>
[[nodiscard]] const LineSignature<Type>* findSignature(std::string_view line, std::size_t tagWidth,
                                                       const LineSignature<Type> (&signatures)[N])
{
    if (line.size() < tagWidth + 2)
        return nullptr;
    for (const LineSignature<Type>& signature : signatures) {
        if (line[tagWidth - 3] == signature.group && line[tagWidth + 1] == signature.kind &&
            line.substr(tagWidth).starts_with(signature.label))
            return &signature;
    }
    return nullptr;
}

/// The words of a launch, data or aircraft line.
struct DFileLine {
    /// Where the values end: with the two sensor humidities (word 17), or with the GPS altitude (word 20).
    enum class Layout { Short, Long };

    explicit DFileLine(std::string_view line);

    /// The values, without a time. One that is absent, unreadable or its column's sentinel is missing.
    [[nodiscard]] Record values(Layout layout) const;
    /// Those of a launch or aircraft line, read by `launchValueOf`.
    [[nodiscard]] Record launchValues(Layout layout) const;

    /// The words of a data or aircraft line of the layout, the tag among them.
    [[nodiscard]] static std::size_t fieldsOf(Layout layout);
    /// Whether the line has as many words as the layout, no more and no fewer, or as the long layout where
    /// the short one leaves its last words unread; an aircraft line may also end with the altitude. Of a line
    /// that has not, there is no telling which of its values is missing or split in two.
    [[nodiscard]] bool fits(Layout layout) const;

    std::string_view code; ///< "LAU", "S00", "A00"
    std::string_view sondeId;
    std::string_view date; ///< YYMMDD
    std::string_view time; ///< HHMMSS.ss
    std::string_view valueWords;
    std::size_t fields = 0; ///< its words
};

/// Puts the times of a file's lines on their days. Some systems keep the launch date after midnight: where
/// the time of day falls back by more than half a day while the date stays, the line is of the next day; a
/// time of day that then jumps forward by more than half a day goes back to the day before.
class DayCarry {
public:
    /// The launch line's time (seconds since 1970, as stated), which the first record's is compared with,
    /// unless records came before it.
    void start(double statedLaunch);
    /// The stated time (seconds since 1970) of the next line, put on its day.
    [[nodiscard]] double place(double stated);
    /// The days that the last line placed was moved on.
    [[nodiscard]] int days() const { return _days; }
    /// The stated time of the last line placed, or of the launch before the first.
    [[nodiscard]] std::optional<double> lastStated() const { return _lastStated; }

private:
    std::optional<double> _lastStated;
    int _days = 0;
};

/// Which lines, with the stated times `stated` (seconds since 1970) in the order of the file, are out of
/// place after a line stated at `earlier`, if there is one: those of a run of lines that jump by more than
/// half a day from the line before the run, where the lines after the run go on from that one; and a last
/// line that so jumps. Where no line after a jump goes back, the day has changed.
[[nodiscard]] std::vector<bool> outOfPlace(std::optional<double> earlier, std::span<const double> stated);

/// The base of the three D-file readers. It registers the three humidity channels.
class DFile : public SoundingFile {
protected:
    enum class Resolution { Tenths, Full };

    DFile(std::string fileName, Lines lines, ConfigSet& config);

    /// A D-file goes on with another sounding at the first line after sounding data of a kind that the file
    /// had before it, a second header or a second launch line, when a launch line follows before further
    /// sounding data. `kindOf` gives the kind of a line, or nothing for a line that the reader passes over.
    template <typename Kind, typename KindOf>
    [[nodiscard]] static std::optional<NextSounding> nextSounding(Lines lines, KindOf kindOf, Kind data,
                                                                  Kind launch, Resolution resolution);

    /// Seconds since 1970; nothing when `parseCompactTime` cannot read the words.
    [[nodiscard]] static std::optional<double> timeTag(std::string_view date, std::string_view time,
                                                       Resolution resolution);

    /// See `DayCarry::start`.
    void startDays(double statedLaunch) { _days.start(statedLaunch); }
    /// See `DayCarry::lastStated`.
    [[nodiscard]] std::optional<double> lastStatedDay() const { return _days.lastStated(); }
    /// Puts the times of the records, as their lines state them (seconds since 1970), on their days, in the
    /// order of the file. A record whose time jumps by more than half a day from the one before is out of
    /// place, and is left out with its line in `outOfPlace`, unless the record after it goes on in order
    /// from it: only there does the next day begin.
    void placeOnDays(std::vector<Record>& records, std::vector<int>& outOfPlace);
    /// The time (seconds since 1970) of the line's date and time, put on its day by `DayCarry`; the first
    /// line that goes on to the next day is named. Takes the lines in order.
    [[nodiscard]] double onItsDay(double stated, int lineNumber);
    /// Names a line whose date or time cannot be read, and which is left out therefore.
    void warnUnreadableTime(int lineNumber);
    /// Whether the values of the data or aircraft line can be read by their words, as `DFileLine::fits` has
    /// it; names the line otherwise, which is left out therefore.
    bool acceptFields(const DFileLine& words, DFileLine::Layout layout, int lineNumber);

    // These take the value of a COM line: `afterWords(line, signature.labelWords)`.

    /// Sets `first` and `second` to the first two comma-separated items, as far as there are any.
    static void readPair(std::string_view value, std::string& first, std::string& second);
    /// The source and the time of the launch observation.
    void readPreLaunchObs(std::string_view value);
    /// Adds to the comments, after ", " when there are some.
    void appendComment(std::string_view value);
    /// Adds the value and a blank to the description.
    void appendDescription(std::string_view value);

    /// Trims the description and puts the sonde id in front of it.
    void finishDescription();

private:
    /// Seconds since 1970 of the launch that the line states, or missing.
    [[nodiscard]] static double statedLaunch(std::string_view launchLine, Resolution resolution);
    void warnNextDay(double earlier, double stated, int lineNumber);

    DayCarry _days;
    bool _carryTold = false;
};

template <typename Kind, typename KindOf>
std::optional<SoundingFile::NextSounding> DFile::nextSounding(Lines lines, KindOf kindOf, Kind data,
                                                              Kind launch, Resolution resolution)
{
    std::set<Kind> seen;
    bool dataRead = false;
    std::size_t start = lines.size(); // none yet
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<Kind> kind = kindOf(lines[i]);
        if (!kind)
            continue;
        if (*kind == data) {
            dataRead = true;
            start = lines.size();
            continue;
        }
        if (dataRead && start == lines.size() && seen.contains(*kind))
            start = i;
        if (start != lines.size() && *kind == launch)
            return NextSounding{static_cast<int>(start) + 1, statedLaunch(lines[i], resolution)};
        seen.insert(*kind);
    }
    return std::nullopt;
}

} // namespace veyra
