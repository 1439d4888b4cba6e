#include "apps/veyraqt/views/Grid.h"

#include "support/gui/Widgets.h"

#include <QTableView>
#include <QTest>

namespace veyra::test {

Grid::Grid(QWidget& page) : _view(child<QTableView>(page))
{
    focus(_view);
}

int Grid::rows() const
{
    return _view.model()->rowCount();
}

QModelIndex Grid::find(const QString& text) const
{
    const QAbstractItemModel& model = *_view.model();
    for (int column = 0; column < model.columnCount(); ++column)
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, column).data().toString() == text)
                return model.index(row, column);
    throwNotFound("cell", text);
}

QModelIndex Grid::cell(const QString& key, const QString& title) const
{
    const QAbstractItemModel& model = *_view.model();
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal).toString().section('\n', 0, 0) == title)
            return find(key).siblingAtColumn(column);
    throwNotFound("column", title);
}

QString Grid::text(const QString& key, const QString& title) const
{
    return cell(key, title).data().toString();
}

void Grid::select(const QModelIndex& cell, Qt::KeyboardModifiers modifiers) const
{
    _view.scrollTo(cell);
    QTest::mouseClick(_view.viewport(), Qt::LeftButton, modifiers, _view.visualRect(cell).center());
}

void Grid::select(const QString& key, const QString& title, Qt::KeyboardModifiers modifiers) const
{
    select(cell(key, title), modifiers);
}

bool isColoured(const QModelIndex& cell)
{
    return cell.data(Qt::BackgroundRole).isValid();
}

} // namespace veyra::test
