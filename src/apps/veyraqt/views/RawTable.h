#pragma once

#include "apps/veyraqt/views/DataTable.h"

#include <string_view>
#include <vector>

namespace veyra {

class EditorControl;

/// The raw series side by side: the time, the quantities that the file holds, and each record's flags
/// in words.
struct RawTable {
    std::vector<DataColumn> columns;
    /// For each column, the series that take a Keep or Ignore set in it: none, its own, or also the other
    /// half of a wind or a position.
    std::vector<std::vector<std::string_view>> markedSeries;

    [[nodiscard]] static RawTable of(const EditorControl& control);
};

} // namespace veyra
