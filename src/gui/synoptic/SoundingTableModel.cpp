#include "gui/synoptic/SoundingTableModel.h"

#include <algorithm>

namespace veyra {

QString getRelativeFileName(const QString& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

void SoundingTableModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

void SoundingTableModel::setRow(int row, Row contents)
{
    contents.checked = _rows.at(row).checked;
    _rows[row] = std::move(contents);
    emit dataChanged(index(row, 0), index(row, columns - 1));
}

int SoundingTableModel::rowOf(const QString& path) const
{
    const auto found = std::ranges::find(_rows, path, &Row::path);
    return found == _rows.end() ? -1 : static_cast<int>(found - _rows.begin());
}

int SoundingTableModel::rowCount(const QModelIndex& /*parent*/) const
{
    return static_cast<int>(_rows.size());
}

int SoundingTableModel::columnCount(const QModelIndex& /*parent*/) const
{
    return columns;
}

QVariant SoundingTableModel::data(const QModelIndex& index, int role) const
{
    if (!hasIndex(index.row(), index.column()))
        return {};
    const Row& row = _rows[index.row()];
    if (role == Qt::CheckStateRole && index.column() == checkColumn)
        return int{row.checked ? Qt::Checked : Qt::Unchecked};
    if (role == Qt::DisplayRole)
        return row.cells[index.column()];
    return {};
}

bool SoundingTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!hasIndex(index.row(), index.column()))
        return false;
    Row& row = _rows[index.row()];
    if (role == Qt::CheckStateRole && index.column() == checkColumn)
        row.checked = !row.checked;
    else if (role == Qt::DisplayRole)
        row.cells[index.column()] = value.toString();
    else
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant SoundingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columns)
        return {};
    const QString titles[columns] = {"", tr("Name"), tr("Date/Time"), tr("Platform"), tr("Project")};
    return titles[section];
}

bool SoundingTableModel::insertRows(int row, int count, const QModelIndex& /*parent*/)
{
    if (row < 0 || row > rowCount() || count < 1)
        return false;
    beginInsertRows({}, row, row + count - 1);
    _rows.insert(_rows.begin() + row, count, Row());
    endInsertRows();
    return true;
}

bool SoundingTableModel::removeRows(int row, int count, const QModelIndex& /*parent*/)
{
    if (row < 0 || count < 1 || count > rowCount() - row)
        return false;
    beginRemoveRows({}, row, row + count - 1);
    _rows.erase(_rows.begin() + row, _rows.begin() + row + count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags SoundingTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index) |
           (index.column() == checkColumn ? Qt::ItemIsUserCheckable : Qt::ItemIsSelectable);
}

void SoundingProxyModel::sort(int column, Qt::SortOrder order)
{
    if (column != SoundingTableModel::checkColumn)
        QSortFilterProxyModel::sort(column, order);
}

} // namespace veyra
