#pragma once

#include "apps/veyraqt/views/Highlight.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

namespace veyra {

/// How a quantity is shown, the same on every page.
struct ColumnFormat {
    const char* title;
    const char* unit = "";
    int width = 0; ///< characters
    int decimals = 0;
};

// clang-format off
namespace columnFormat {
inline constexpr ColumnFormat time   {"Time",    "s",    7, 2};
inline constexpr ColumnFormat pres   {"Pres",    "mb",   7, 2};
inline constexpr ColumnFormat tdry   {"Temp",    "°C",   6, 2};
inline constexpr ColumnFormat rh     {"RH",      "%",    5, 1};
inline constexpr ColumnFormat dp     {"Dew Pt",  "°C",   7, 2};
inline constexpr ColumnFormat wspd   {"Speed",   "m/s",  6, 2};
inline constexpr ColumnFormat wdir   {"Dir",     "deg",  5, 1};
inline constexpr ColumnFormat lat    {"Lat",     "deg",  8, 4};
inline constexpr ColumnFormat lon    {"Lon",     "deg",  9, 4};
inline constexpr ColumnFormat alt    {"Alt",     "m",    7, 1};
inline constexpr ColumnFormat gpsAlt {"GPS Alt", "m",    7, 1};
inline constexpr ColumnFormat dz     {"dz/dt",   "m/s",  6, 2};
inline constexpr ColumnFormat sats   {"Sats",    "",     4, 0};
} // namespace columnFormat
// clang-format on

/// A column of numbers or, when it has `texts`, of words.
struct DataColumn {
    ColumnFormat format;
    std::vector<double> values = {};
    QStringList texts = {};
    std::vector<Highlight> highlights = {}; ///< one for each row, or none

    [[nodiscard]] int size() const;
    /// Empty for a missing value.
    [[nodiscard]] QString text(int row) const;
    [[nodiscard]] Highlight highlight(int row) const;
    [[nodiscard]] bool hasValues() const;
};

/// Columns of equal length, formatted only when a cell is asked for. They are copies of the series, which
/// processing destroys while the window still repaints.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    /// A table of the same size leaves the selection of its views as it is.
    void setColumns(std::vector<DataColumn> columns);
    [[nodiscard]] const std::vector<DataColumn>& columns() const { return _columns; }

    /// The table in fixed columns, as many as fit on a sheet. A "*" follows a highlighted cell.
    [[nodiscard]] QString listing() const;
    [[nodiscard]] QString listingHeader() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<DataColumn> _columns;
};

/// The read-only table of the Raw, QC and Levels pages.
class DataTable : public QTableView {
    Q_OBJECT

public:
    struct Cell {
        int row;
        int column;
    };

    explicit DataTable(QWidget* parent = nullptr);

    [[nodiscard]] DataTableModel& contents() { return _model; }
    [[nodiscard]] const DataTableModel& contents() const { return _model; }
    [[nodiscard]] std::vector<Cell> selectedCells() const;

protected:
    /// From the column's format, so that it neither visits the rows nor changes with scrolling.
    [[nodiscard]] int sizeHintForColumn(int column) const override;
    void changeEvent(QEvent* event) override;

private:
    void fitRowsToFont();

    DataTableModel _model;
};

} // namespace veyra
