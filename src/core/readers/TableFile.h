#pragma once

#include "core/readers/HeaderValues.h"
#include "core/readers/RowFields.h"
#include "core/readers/SoundingFile.h"

#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace veyra {

/// The base of the formats that have a fixed number of header lines and then rows of numbers: Dresk, in the
/// columns of the rule that ends its header, and JOV, FRD and Thorv, separated by blanks. A row is read by
/// its fields or not at all: one that cannot be cut into them is left out and named, and a field that is not
/// wholly a number is missing and named.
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

    /// The launch that the header line states, or why it states none.
    using LaunchReader = TimeReading (*)(std::string_view headerLine);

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
        /// The fields of a row: so many, separated by blanks; where 0, each in the columns of its dashes in
        /// the rule that the last keyword is.
        std::size_t fieldCount = 0;
    };

protected:
    /// For the formats whose error text would otherwise hold only the pass-through notice.
    static constexpr std::string_view invalidFileError = "Sounding file is invalid";

    TableFile(std::string fileName, Lines lines, ConfigSet& config, const Layout& layout);

    /// Whether the header has all its keywords and a line follows it; refuses the file otherwise, naming
    /// the line that lacks its keyword. Nothing below may be used otherwise.
    [[nodiscard]] bool acceptLayout();
    /// For a format whose rows are separated by blanks and may leave out their last columns: the rows hold
    /// `count` fields, and a column after those is absent, its value missing without a word.
    void useFieldCount(std::size_t count) { _fields = FieldLayout::separated(count); }

    /// A line that is not empty, and its number in the file.
    struct Row {
        std::string_view text;
        int line;
    };

    /// Its number counts the lines that are not empty. As `printable` keeps it.
    [[nodiscard]] std::string_view headerLine(std::size_t number) const { return _header[number - 1]; }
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

    /// The launch as "YYYY, MM, DD, hh:mm:ss" after a label of four words, or in another form of
    /// `readDateAndTime`.
    [[nodiscard]] static TimeReading launchAfterLabel(std::string_view headerLine);
    /// Sets the launch time from the header; false, and the reader invalid with the line named, when it
    /// states none, or one that does not exist.
    [[nodiscard]] bool readLaunchTime();

    /// The field with that number, counted from 1; empty when the row cannot be cut into its fields.
    [[nodiscard]] std::string_view field(const Row& row, std::size_t number) const;
    [[nodiscard]] virtual Record readRow(const RowFields& fields) const;
    /// The same for the launch values: "inf" and "nan" stand as written, for quality control to name. A row
    /// that cannot be cut into its fields gives none, and is named.
    [[nodiscard]] Record readLaunchRow(const Row& row);
    /// The rows that hold a value, in the order of the file, each with its line. A time that the format
    /// writes for a missing one is missing. Those that cannot be cut into their fields are named.
    [[nodiscard]] std::vector<Record> readRows(std::span<const Row> rows);
    /// The time of each row, or missing, as `readRows` would read it, without a word about any.
    [[nodiscard]] std::vector<double> rowTimes(std::span<const Row> rows) const;
    /// Whether a record's time is one that `store` can keep: one from the format's first time on.
    [[nodiscard]] bool isTimed(double time) const;
    /// Leaves out, and names, the records without such a time. False when no record is left.
    [[nodiscard]] bool store(std::vector<Record> records);
    /// For the formats that cannot do without the pressure of the launch row: false, and the reader invalid
    /// with the pressure and its line named, when the word `word` of the row is no pressure.
    bool acceptLaunchPressure(const Row& launchRow, int word, bool usable);

private:
    static inline const LineWarning offTheColumns{
        "- Line {} does not keep to the columns of the dashes above the rows, and was skipped\n",
        "- Lines {} do not keep to the columns of the dashes above the rows, and were skipped\n"};

    /// Why the header does not hold the keyword: which line lacks it, and which line above it, written
    /// twice, moved it there.
    [[nodiscard]] std::string lackingKeyword(const Keyword& keyword) const;
    /// A row holds numbers, so the next sounding begins with the line of its header that holds the first
    /// keyword: the index in `_lines` of the first line of that header.
    [[nodiscard]] std::optional<std::size_t> nextHeader() const;
    /// Seconds since 1970 of the launch that the header from that index states, or missing.
    [[nodiscard]] double launchTimeAt(std::size_t header) const;

    using ValueReader = double (*)(std::string_view word);
    [[nodiscard]] Record readColumns(const RowFields& fields, ValueReader read) const;
    /// The fields of the row, and whether they can be read; names the row that cannot.
    [[nodiscard]] std::optional<RowFields> cutRow(const Row& row);

    std::vector<Row> _lines; ///< their texts dangle once the reader is constructed
    std::vector<std::string> _header;
    Layout _layout;
    FieldLayout _fields;
};

} // namespace veyra
