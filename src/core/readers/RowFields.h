#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

// The fields of a row of a table in text. A row keeps each field to its place or is not read at all: a
// blank field or a stray byte must never move the fields after it into other columns.
namespace veyra {

/// Where the rows of a table put their fields.
class FieldLayout {
public:
    /// Words separated by blanks, exactly `count` of them in a row: a row of more or fewer cannot tell
    /// which of its fields is missing or split.
    [[nodiscard]] static FieldLayout separated(std::size_t count);
    /// Each field in the columns of one group of the rule ("------ ----- ..."), with blanks between them. A
    /// row of as many words as the rule has groups is read by its words, as one whose number is too wide for
    /// its columns must be; any other by the columns, where a field may be blank.
    [[nodiscard]] static FieldLayout underRule(std::string_view rule);

    /// The columns of each field, [first, last), for a layout in columns; empty otherwise.
    [[nodiscard]] const std::vector<std::pair<std::size_t, std::size_t>>& columns() const { return _columns; }
    [[nodiscard]] std::size_t count() const { return _count; }

private:
    std::size_t _count = 0;
    std::vector<std::pair<std::size_t, std::size_t>> _columns;
};

/// A row cut into its fields, or why it cannot be.
class RowFields {
public:
    enum class Fault {
        None,
        Damaged,       ///< it holds control characters, as a line damaged on its way does
        FieldCount,    ///< more or fewer fields than the layout has
        OffTheColumns, ///< something stands between the columns of two fields or after the last
    };

    RowFields(std::string_view row, const FieldLayout& layout);

    [[nodiscard]] Fault fault() const { return _fault; }
    /// The words that the row holds.
    [[nodiscard]] std::size_t count() const { return _count; }
    /// The field with that number, counted from 1, as it stands; empty when there is none or the row cannot
    /// be cut into its fields.
    [[nodiscard]] std::string_view operator[](std::size_t number) const;
    /// Whether any of the words is a number: a row with none is a line of text, such as one that ends the
    /// table, and no row of values.
    [[nodiscard]] bool holdsANumber() const;

private:
    /// More than any format's rows hold; a row of more is one of too many, whatever its layout.
    static constexpr std::size_t mostFields = 32;

    std::string_view _row;
    std::array<std::string_view, mostFields> _fields;
    std::size_t _count = 0;
    Fault _fault = Fault::None;
};

} // namespace veyra
