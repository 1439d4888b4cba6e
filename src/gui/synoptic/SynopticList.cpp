// The synoptic window's list of soundings. `_plotted` says what is on the map; the selection follows it.
#include "gui/qtutil/MessageBoxes.h"
#include "gui/synoptic/SoundingTableModel.h"
#include "gui/synoptic/SynopticForm.h"
#include "gui/synoptic/SynopticWidget.h"

#include <QAction>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>

namespace veyra {

namespace {

using enum SoundingTableModel::Column;
using Row = SoundingTableModel::Row;

Row listRow(const SoundingDB::Sounding& sounding)
{
    const QString path = QString::fromStdString(sounding.filename);
    return {{QString(), getRelativeFileName(path), QString::fromStdString(sounding.launchtime),
             QString::fromStdString(sounding.platform), QString::fromStdString(sounding.project)},
            path};
}

const Row& rowAt(const SoundingProxyModel& proxy, int shownRow)
{
    const auto* source = static_cast<const SoundingTableModel*>(proxy.sourceModel());
    return source->rows().at(proxy.mapToSource(proxy.index(shownRow, 0)).row());
}

/// The rows of the selection, without those of which it holds only the check box.
std::vector<int> chosenRows(const QItemSelection& selection)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        if (range.isValid() && range.right() != checkColumn)
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows.push_back(row);
    return rows;
}

} // namespace

void SynopticWidget::connectList()
{
    QTableView* view = _form->soundingView;
    _proxyModel->setSourceModel(_tableModel);
    view->setModel(_proxyModel);

    auto* reprocess = new QAction(_processText, this);
    view->addAction(reprocess);

    connect(reprocess, &QAction::triggered, this, &SynopticWidget::setProcess);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SynopticWidget::selectedSoundings);
    connect(_form->selectAll, &QPushButton::clicked, this, &SynopticWidget::selectAllSoundings);
    connect(_form->deleteChecked, &QPushButton::clicked, this, &SynopticWidget::deleteSoundings);
}

void SynopticWidget::showSoundings()
{
    readSoundings();
    std::vector<Row> rows;
    std::ranges::transform(_soundings, std::back_inserter(rows), listRow);
    _tableModel->setRows(std::move(rows));
    _form->soundingView->sortByColumn(nameColumn, Qt::AscendingOrder);
    _plotted.clear();
    offerPlotAll(true);
}

void SynopticWidget::addNewSounding(const QString& path)
{
    const QString name = getRelativeFileName(path);
    readSoundings();
    const bool dropped = dropDeletedRows();

    const auto sounding = std::ranges::find(_soundings, path.toStdString(), &SoundingDB::Sounding::filename);
    if (sounding != _soundings.end()) {
        const QScopedValueRollback changing(_changingSelection, true);
        if (const int row = _tableModel->rowOf(path); row >= 0) {
            _tableModel->setRow(row, listRow(*sounding));
        } else {
            _tableModel->insertRows(0, 1);
            _tableModel->setRow(0, listRow(*sounding));
            _plotted.insert(name);
            _form->soundingView->selectionModel()->setCurrentIndex(
                _proxyModel->mapFromSource(_tableModel->index(0, nameColumn)), QItemSelectionModel::NoUpdate);
        }
    }
    // A batch calls this for every file, so the other models are kept when they can be.
    showPlotted(dropped ? QString() : name);
}

bool SynopticWidget::dropDeletedRows()
{
    QSet<QString> stored;
    for (const SoundingDB::Sounding& sounding : _soundings)
        stored.insert(QString::fromStdString(sounding.filename));

    const QScopedValueRollback changing(_changingSelection, true);
    QSet<QString> names;
    const int before = _tableModel->rowCount();
    for (int row = before - 1; row >= 0; --row) {
        if (const Row& listed = _tableModel->rows()[row]; stored.contains(listed.path))
            names.insert(listed.cells[nameColumn]);
        else
            _tableModel->removeRows(row, 1);
    }
    _plotted.intersect(names);
    return _tableModel->rowCount() < before;
}

QString SynopticWidget::nameAt(int shownRow) const
{
    return rowAt(*_proxyModel, shownRow).cells[nameColumn];
}

void SynopticWidget::selectedSoundings(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (_changingSelection)
        return;
    const std::vector<int> added = chosenRows(selected);
    const std::vector<int> removed = chosenRows(deselected);
    if (added.empty() && removed.empty()) {
        selectPlottedRows();
        return;
    }

    for (const int row : added)
        _plotted.insert(nameAt(row));
    for (const int row : removed)
        _plotted.remove(nameAt(row));
    readSoundings();
    showPlotted();
}

void SynopticWidget::selectAllSoundings()
{
    const bool plot = _offersPlotAll;
    _plotted.clear();
    if (plot)
        for (const Row& row : _tableModel->rows())
            _plotted.insert(row.cells[nameColumn]);
    readSoundings();
    showPlotted();
    offerPlotAll(!plot);
}

void SynopticWidget::removeStationModel(const QString& path)
{
    if (!_plotted.remove(getRelativeFileName(path)))
        return;
    readSoundings();
    showPlotted();
}

void SynopticWidget::selectPlottedRows()
{
    // Neighbouring rows make one range, since Qt compares every range with every other.
    QItemSelection selection;
    const int rows = _proxyModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        const int first = row;
        while (row < rows && _plotted.contains(nameAt(row)))
            ++row;
        if (row > first)
            selection.select(_proxyModel->index(first, nameColumn),
                             _proxyModel->index(row - 1, projectColumn));
    }

    const QScopedValueRollback changing(_changingSelection, true);
    QItemSelectionModel* model = _form->soundingView->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect);
    // A drag in progress replaces the latest selection, which must not be the one above.
    model->select(QItemSelection(), QItemSelectionModel::Select);
}

void SynopticWidget::showPlotted(const QString& onlyName)
{
    selectPlottedRows();
    const auto isPlotted = [this](const Row& row) { return _plotted.contains(row.cells[nameColumn]); };
    if (_plotted.isEmpty())
        offerPlotAll(true);
    else if (std::ranges::all_of(_tableModel->rows(), isPlotted))
        offerPlotAll(false);
    updateStationModel(onlyName);
}

void SynopticWidget::offerPlotAll(bool plot)
{
    _offersPlotAll = plot;
    _form->selectAll->setText(plot ? tr("Plot All") : tr("Clear Plot"));
    _form->selectAll->setToolTip(plot ? tr("Plot all soundings\non synoptic map")
                                      : tr("Clear all soundings\non synoptic map"));
}

void SynopticWidget::setProcess()
{
    if (const QModelIndex current = _form->soundingView->currentIndex(); current.isValid())
        processSounding(QString(rowAt(*_proxyModel, current.row()).path));
}

void SynopticWidget::processSounding(const QString& path)
{
    if (QFileInfo::exists(path))
        emit openSounding(path);
    else
        showWarning(this, tr("File Open Error"),
                    tr("Veyra cannot open sounding\n\"%1\"\nFile not found!").arg(path));
}

void SynopticWidget::deleteSoundings()
{
    QStringList paths;
    for (int row = 0; row < _proxyModel->rowCount(); ++row)
        if (const Row& listed = rowAt(*_proxyModel, row); listed.checked)
            paths.append(listed.path);

    if (paths.isEmpty()) {
        showInformation(this, tr("Delete Sounding"),
                        tr("No sounding is selected.  \nCheck the checkbox to select ") +
                            tr("the sounding to be deleted."));
        return;
    }
    const QString question =
        tr("Are you sure you want to delete the %1 selected sounding(s) from database?").arg(paths.size());
    if (showMessage(this, QMessageBox::Warning, tr("Delete Sounding"), question,
                    QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;

    for (const QString& path : paths)
        deleteSounding(path);
    readSoundings();
    showPlotted();
}

void SynopticWidget::deleteSounding(const QString& path)
{
    if (!_soundingDB || _soundingDB->deleteSounding(path.toStdString()) == SoundingDB::noId) {
        showWarning(this, tr("Sounding Delete Error"),
                    tr("Cannot delete sounding\n\"%1\"\nSounding not found in database!").arg(path));
        return;
    }
    const QScopedValueRollback changing(_changingSelection, true);
    _plotted.remove(getRelativeFileName(path));
    _tableModel->removeRows(_tableModel->rowOf(path), 1);
}

} // namespace veyra
