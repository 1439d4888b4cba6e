#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <array>
#include <vector>

namespace veyra {

/// The last component of a path: the name under which a sounding is listed and plotted.
[[nodiscard]] QString getRelativeFileName(const QString& path);

/// The list of stored soundings. The check box of a row marks it for deletion.
class SoundingTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { checkColumn, nameColumn, timeColumn, platformColumn, projectColumn, columns };

    struct Row {
        std::array<QString, columns> cells;
        QString path; ///< under which the sounding is stored; names and times need not be unique
        bool checked = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    [[nodiscard]] const std::vector<Row>& rows() const { return _rows; }
    void setRows(std::vector<Row> rows);
    /// Replaces texts and path; the check box stays as it is.
    void setRow(int row, Row contents);
    /// -1 when the path is not listed.
    [[nodiscard]] int rowOf(const QString& path) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    /// In the check-state role it toggles the box, whatever the value.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Row> _rows;
};

/// Sorts by any column but that of the check boxes.
class SoundingProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void sort(int column, Qt::SortOrder order) override;
};

} // namespace veyra
