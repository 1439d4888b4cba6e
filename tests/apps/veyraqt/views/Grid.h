#pragma once

#include <QModelIndex>
#include <QString>

class QTableView;
class QWidget;

namespace veyra::test {

/// The table of a page, read and selected by what it shows. What cannot be found throws.
class Grid {
public:
    /// Shows the page.
    explicit Grid(QWidget& page);

    [[nodiscard]] QTableView& view() const { return _view; }
    [[nodiscard]] int rows() const;

    /// The first cell, column by column, with that text.
    [[nodiscard]] QModelIndex find(const QString& text) const;
    /// The cell under that title, in the row where `find` finds the key.
    [[nodiscard]] QModelIndex cell(const QString& key, const QString& title) const;
    [[nodiscard]] QString text(const QString& key, const QString& title) const;

    /// With the mouse.
    void select(const QModelIndex& cell, Qt::KeyboardModifiers modifiers = {}) const;
    void select(const QString& key, const QString& title, Qt::KeyboardModifiers modifiers = {}) const;

private:
    QTableView& _view;
};

[[nodiscard]] bool isColoured(const QModelIndex& cell);

} // namespace veyra::test
