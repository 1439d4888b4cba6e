#pragma once

#include "apps/veyraqt/views/Highlight.h"

#include <QAbstractTableModel>

#include <vector>

namespace veyra {

class WMO;

/// A copy of a message's code groups, laid out in lines like its text. A group that is a sentence, such as
/// the heading, has a row to itself. The model changes no message: it hands an edit on through `edited`.
class CodeGroupModel : public QAbstractTableModel {
    Q_OBJECT

public:
    /// Indices into the message.
    struct Place {
        int part;
        int section;
        int group;

        friend bool operator==(const Place&, const Place&) = default;
    };

    struct Cell {
        Place place;
        QString text;
        QString initialText;
        Highlight highlight;
        /// Of a long group, its lines as the message's text breaks them; empty for others.
        QString shownText = {};
    };

    static constexpr int groupsPerRow = 11;
    /// Characters that a cell has room for.
    static constexpr int longestGroup = 6;

    using QAbstractTableModel::QAbstractTableModel;

    /// Null for none. While every group keeps its cell, so does the selection of a view.
    void setMessage(const WMO* message);

    /// Null where a row has no more groups.
    [[nodiscard]] const Cell* cellAt(const QModelIndex& index) const;
    [[nodiscard]] QModelIndex indexOf(const Place& place) const;
    [[nodiscard]] bool isSentence(int row) const { return _rows[row].sentence; }
    [[nodiscard]] int count(Highlight highlight) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void edited(veyra::CodeGroupModel::Place place, const QString& text);

private:
    struct Row {
        QString label; ///< on the first row of a part
        bool sentence;
        std::vector<Cell> cells = {};
    };

    [[nodiscard]] static std::vector<Row> rowsOf(const WMO& message);

    std::vector<Row> _rows;
};

} // namespace veyra
