#include "apps/veyraqt/views/DataTable.h"

#include "core/util/Missing.h"
#include "core/util/Numbers.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>
#include <functional>
#include <span>

namespace veyra {

namespace {

/// Characters of 9-point Courier between the margins of an upright A4 sheet.
constexpr int sheetWidth = 90;

/// The first columns, as many as fit on a sheet.
std::span<const DataColumn> printable(std::span<const DataColumn> columns)
{
    int used = 0;
    const auto beyond = std::ranges::find_if(columns, [&used](const DataColumn& column) {
        return (used += column.format.width + 1) > sheetWidth;
    });
    return {columns.begin(), beyond};
}

/// One line of a listing; `cell` gives a column's text and the character after it.
QString listingLine(std::span<const DataColumn> columns,
                    const std::function<std::pair<QString, char>(const DataColumn&)>& cell)
{
    QString line;
    for (const DataColumn& column : printable(columns)) {
        const int width = column.format.width;
        const auto [text, after] = cell(column);
        line += column.texts.empty() ? text.rightJustified(width) + after
                                     : (text + after).leftJustified(width + 1);
    }
    return line;
}

int alignmentOf(const DataColumn& column)
{
    return (column.texts.empty() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

int DataColumn::size() const
{
    return texts.empty() ? static_cast<int>(values.size()) : texts.size();
}

QString DataColumn::text(int row) const
{
    if (!texts.empty())
        return texts[row];
    return isMissing(values[row]) ? QString()
                                  : QString::fromStdString(formatFixed(values[row], format.decimals));
}

Highlight DataColumn::highlight(int row) const
{
    return highlights.empty() ? Highlight::None : highlights[row];
}

bool DataColumn::hasValues() const
{
    return !std::ranges::all_of(values, isMissing);
}

void DataTableModel::setColumns(std::vector<DataColumn> columns)
{
    if (rowCount() > 0 && columns.size() == _columns.size() && columns.front().size() == rowCount()) {
        _columns = std::move(columns);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    _columns = std::move(columns);
    endResetModel();
}

QString DataTableModel::listing() const
{
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) {
        lines << listingLine(_columns, [row](const DataColumn& column) {
            return std::pair(column.text(row), column.highlight(row) == Highlight::None ? ' ' : '*');
        });
    }

    QStringList leftOut;
    for (const DataColumn& column : std::span(_columns).subspan(printable(_columns).size()))
        leftOut << column.format.title;
    if (!leftOut.empty())
        lines << QString() << tr("Columns that do not fit on the sheet: %1").arg(leftOut.join(", "));
    return lines.join('\n');
}

QString DataTableModel::listingHeader() const
{
    return listingLine(_columns,
                       [](const DataColumn& column) { return std::pair(QString(column.format.title), ' '); });
}

int DataTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || _columns.empty() ? 0 : _columns.front().size();
}

int DataTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_columns.size());
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const
{
    if (!hasIndex(index.row(), index.column()))
        return {};
    const DataColumn& column = _columns[index.column()];
    const Highlight highlight = column.highlight(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return column.text(index.row());
    case Qt::TextAlignmentRole:
        return alignmentOf(column);
    case Qt::ToolTipRole:
        // The last column explains a highlight, but may lie beyond the edge of the window.
        return highlight == Highlight::None ? QString() : _columns.back().texts.value(index.row());
    default:
        return highlightData(highlight, role);
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const DataColumn& column = _columns[section];
    if (role == Qt::DisplayRole)
        return QString(column.format.title) + '\n' + column.format.unit;
    if (role == Qt::TextAlignmentRole)
        return alignmentOf(column);
    return {};
}

DataTable::DataTable(QWidget* parent) : QTableView(parent)
{
    setObjectName("table");
    setModel(&_model);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitRowsToFont();
}

std::vector<DataTable::Cell> DataTable::selectedCells() const
{
    std::vector<Cell> cells;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            for (int column = range.left(); column <= range.right(); ++column)
                cells.push_back({row, column});
    return cells;
}

int DataTable::sizeHintForColumn(int column) const
{
    if (column < 0 || column >= _model.columnCount())
        return -1;
    const DataColumn& shown = _model.columns()[column];
    const QString widest = shown.texts.empty() ? QString(shown.format.width, '0')
                                               : std::ranges::max(shown.texts, {}, &QString::size);
    return fontMetrics().horizontalAdvance(widest + (shown.texts.empty() ? "0" : "000"));
}

void DataTable::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void DataTable::fitRowsToFont()
{
    constexpr int padding = 6;
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + padding);
}

} // namespace veyra
