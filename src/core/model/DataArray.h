#pragma once

#include "core/model/Series.h"

#include <deque>
#include <span>
#include <vector>

namespace veyra {

/// Series side by side on the union of their times, with the missing value where one has no sample.
class DataArray {
public:
    /// Copies the series as the next column.
    void addSeries(const Series& series);
    /// Takes the series itself as the next column, without a copy: it must outlive the table.
    void addBorrowedSeries(const Series& series) { _sources.push_back(&series); }
    /// Builds the table; earlier columns are no longer valid.
    void generate();

    [[nodiscard]] int nRows() const { return static_cast<int>(_times.size()); }
    [[nodiscard]] std::span<const double> rowTimes() const { return _times; }
    [[nodiscard]] std::span<const double> getColumn(int column) const;
    /// The first column of that name; empty when there is none.
    [[nodiscard]] std::span<const double> getColumn(const Id& id) const;
    /// Moves the column out of the table, which holds it empty from then on.
    [[nodiscard]] std::vector<double> takeColumn(int column);
    /// Whether the first row holds a launch value.
    [[nodiscard]] bool firstDataIsPrelaunch() const { return _firstDataIsPrelaunch; }

private:
    std::vector<const Series*> _sources;
    std::deque<Series> _copies; ///< of the series that were added by copy, or that were out of time order
    std::vector<Id> _ids;
    std::vector<double> _times;
    std::vector<std::vector<double>> _columns;
    bool _firstDataIsPrelaunch = false;
};

} // namespace veyra
