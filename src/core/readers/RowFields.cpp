#include "core/readers/RowFields.h"

#include "core/readers/InputText.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

FieldLayout FieldLayout::separated(std::size_t count)
{
    FieldLayout layout;
    layout._count = count;
    return layout;
}

FieldLayout FieldLayout::underRule(std::string_view rule)
{
    FieldLayout layout;
    for (std::size_t first = rule.find('-'); first != std::string_view::npos; first = rule.find('-', first)) {
        const std::size_t last = std::min(rule.find_first_not_of('-', first), rule.size());
        layout._columns.emplace_back(first, last);
        first = last;
    }
    layout._count = layout._columns.size();
    return layout;
}

RowFields::RowFields(std::string_view row, const FieldLayout& layout) : _row(row)
{
    const auto blank = [](std::string_view text) { return std::ranges::all_of(text, isSpace); };
    if (isDamaged(row)) {
        _fault = Fault::Damaged;
        return;
    }
    for (std::string_view rest = row, word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        if (_count < mostFields)
            _fields[_count] = word;
        ++_count;
    }
    // A row with a word for each field is read by its words, as one with a number too wide for its
    // columns must be.
    if (_count == layout.count())
        return;
    if (layout.columns().empty()) {
        _fault = Fault::FieldCount;
        return;
    }
    _count = 0;
    std::size_t end = 0; // of the field before
    for (const auto& [first, last] : layout.columns()) {
        if (!blank(slice(row, end, first - end)) || _count == mostFields)
            _fault = Fault::OffTheColumns;
        else
            _fields[_count++] = slice(row, first, last - first);
        end = last;
    }
    if (!blank(slice(row, end)))
        _fault = Fault::OffTheColumns;
}

std::string_view RowFields::operator[](std::size_t number) const
{
    return _fault == Fault::None && number >= 1 && number <= std::min(_count, mostFields)
               ? _fields[number - 1]
               : std::string_view();
}

bool RowFields::holdsANumber() const
{
    std::string_view rest = _row;
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        if (parseNumber(word))
            return true;
    }
    return false;
}

} // namespace veyra
