#pragma once

#include "core/readers/SoundingFile.h"

#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace veyra {

/// The base of the formats that have a fixed number of header lines and then rows of numbers separated by
/// blanks: Dresk, JOV, FRD and Thorv.
class TableFile : public SoundingFile {
public:
    /// A text that a header line must contain. Lines and words count from 1.
    struct Keyword {
        std::size_t line;
        std::string_view text;
    };

    struct Column {
        int word;
        Quantity quantity;
        /// A greater value is missing.
        double limit = std::numeric_limits<double>::infinity();
    };

    /// Nothing when the header line states no launch.
    using LaunchReader = std::optional<UtcTime> (*)(std::string_view headerLine);

    struct Layout {
        /// In order; the last is on the last line of the header.
        std::span<const Keyword> keywords;
        /// In order.
        std::span<const Column> columns;
        /// The header line that states the launch, and how it does.
        std::size_t launchLine;
        LaunchReader readLaunch;
        /// Rows before this time come before the launch.
        double firstTime = 0;
        /// What the format writes for a missing time.
        double missingTime = missingValue;
    };

protected:
    /// For the formats whose error text would otherwise hold only the pass-through notice.
    static constexpr std::string_view invalidFileError = "Sounding file is invalid";

    TableFile(std::string fileName, Lines lines, ConfigSet& config, const Layout& layout);

    /// Whether the header has all its keywords and a line follows it. Nothing below may be used otherwise.
    [[nodiscard]] bool hasLayout() const;

    /// A line that is not empty, and its number in the file.
    struct Row {
        std::string_view text;
        int line;
    };

    /// Its number counts the lines that are not empty.
    [[nodiscard]] std::string_view headerLine(std::size_t number) const { return _lines[number - 1].text; }
    /// What follows the label, which has so many words, without blanks at either end.
    [[nodiscard]] std::string_view headerValue(std::size_t number, int labelWords) const;
    /// The lines after the header.
    [[nodiscard]] std::span<const Row> rows() const
    {
        return std::span(_lines).subspan(_layout.keywords.back().line);
    }

    /// The row of the launch values, before those of the records, in a file whose rows run in the order of
    /// time, as a rule the first, or, in one whose rows run back in time from the end of the flight, the
    /// last.
    struct LaunchRow {
        const Row& launch;
        std::span<const Row> records;
        bool backwards;
    };
    [[nodiscard]] LaunchRow launchRow() const;

    /// The launch as "YYYY, MM, DD, hh:mm:ss" after a label of four words.
    [[nodiscard]] static std::optional<UtcTime> launchAfterLabel(std::string_view headerLine);
    /// Sets the launch time from the header; false when it states none, or one that does not exist.
    [[nodiscard]] bool readLaunchTime();

    [[nodiscard]] virtual Record readRow(std::string_view row) const;
    /// The same for the launch values: "inf" and "nan" stand as written, for quality control to name.
    [[nodiscard]] Record readLaunchRow(std::string_view row) const;
    /// The rows that hold a value, in the order of the file, each with its line. A time that the format
    /// writes for a missing one is missing.
    [[nodiscard]] std::vector<Record> readRows(std::span<const Row> rows) const;
    /// Whether the record's time is one that `store` can keep: one from the format's first time on.
    [[nodiscard]] bool isTimed(const Record& record) const;
    /// Leaves out, and names, the records without such a time. False when no record is left.
    [[nodiscard]] bool store(std::vector<Record> records);
    /// For the formats that cannot do without the pressure of the launch row: false, and the reader invalid
    /// with the pressure and its line named, when the word `word` of the row is no pressure.
    bool acceptLaunchPressure(const Row& launchRow, int word, bool usable);

private:
    /// A row holds numbers, so the next sounding begins with the line of its header that holds the first
    /// keyword: the index in `_lines` of the first line of that header.
    [[nodiscard]] std::optional<std::size_t> nextHeader() const;
    /// Seconds since 1970 of the launch that the header from that index states, or missing.
    [[nodiscard]] double launchTimeAt(std::size_t header) const;

    using ValueReader = double (*)(std::string_view word);
    [[nodiscard]] Record readColumns(std::string_view row, ValueReader read) const;

    std::vector<Row> _lines; ///< their texts dangle once the reader is constructed
    Layout _layout;
};

} // namespace veyra
