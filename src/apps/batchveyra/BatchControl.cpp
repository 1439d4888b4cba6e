// The batch window's side of a run. Between runs a batch is fresh (`_resumeIndex` is 0), stopped part-way,
// or complete.
#include "apps/batchveyra/BatchSummary.h"
#include "apps/batchveyra/BatchVeyra.h"
#include "apps/batchveyra/FileTableWidget.h"
#include "core/util/RevisionInfo.h"
#include "core/util/UtcTime.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/StatusAgentQLabel.h"
#include "gui/synoptic/SynopticWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <ctime>
#include <utility>

namespace veyra {

void BatchVeyra::process()
{
    updateConfigFromProds();
    statusBar()->clearMessage();
    if (_running) {
        _stopRequested = true;
        return;
    }
    if (!choosesAProduct()) {
        showInformation(this, tr("Process"),
                        tr("No product is chosen, so the batch would write nothing.\n"
                           "Tick at least one of the products."));
        return;
    }

    if (_batchComplete) {
        removeDerivedRows();
        resetStatus();
    }
    if (_resumeIndex == 0)
        _summaryDialog->createHeader(_configSet->getSetName(), RevisionInfo::revision(),
                                     formatUtc("%d %b %Y %H:%M UTC", std::time(nullptr)));
    runBatch();
    _summaryDialog->createSummary();
    if (_filesChangedInRun)
        filesChanged();
}

bool BatchVeyra::choosesAProduct() const
{
    // A box greyed out in this QC mode gives nothing, nor do the levels without a database.
    return std::ranges::any_of(_ui.products, [this](const BatchForm::ProductBox& product) {
        return product.box->isEnabled() && product.box->isChecked() &&
               (product.option != "BatchSaveLevels" || _soundingDB);
    });
}

void BatchVeyra::runBatch()
{
    Processor::Listeners listeners;
    listeners.onFile = [this](int number, const QcINFO& info) {
        _resumeIndex = number;
        statusChanged(number, info);
    };
    listeners.onDerived = [this](const std::vector<QcINFO>& infos) { derivedSnd(infos); };
    if (_synopticMap)
        listeners.onSounding = [this](const std::string& path) {
            _synopticMap->addNewSounding(QString::fromStdString(path));
        };

    const std::vector<std::string> paths = _ui.fileTable->filePaths();
    _stopRequested = false;
    _filesChangedInRun = false;
    setRunning(true);
    Processor(*_registry, *_statusLabel, _soundingDB.get(), _progress, std::move(listeners))
        .run(paths, _resumeIndex, _stopRequested);
    setRunning(false);
    _batchComplete = _resumeIndex == paths.size();
}

void BatchVeyra::setRunning(bool running)
{
    _running = running;
    _ui.process->setText(running ? tr("Stop") : tr("Process"));
    _ui.process->setIcon(QIcon(running ? ":/veyra_icons/stop.png" : ":/veyra_icons/recompute1.png"));
    updateBtnStates();
}

void BatchVeyra::updateBtnStates()
{
    for (QPushButton* button : {_ui.changeFolder, _ui.showPath, _ui.remove, _ui.removeAll})
        button->setEnabled(!_running);
    // Either would take the database from under the run, or empty it.
    _ui.configuration->setEnabled(!_running);
    if (_synopticMap)
        _synopticMap->setChangeDBEnabled(!_running);
}

void BatchVeyra::statusChanged(int number, const QcINFO& info)
{
    _ui.fileTable->setStatus(info);
    if (info.status == PATHSTATUS::Processing)
        return;

    _summaryDialog->updateSummary(info);
    const int files = _ui.fileTable->fileCount();
    const int errors =
        _summaryDialog->count(PATHSTATUS::FileError) + _summaryDialog->count(PATHSTATUS::QcError);
    _ui.fileNumberStatus->setText(tr("%1 of %2").arg(number).arg(files));
    _ui.errorStatus->setText(tr("(Error: %1 of %2)").arg(errors).arg(files));
    _ui.errorStatus->setVisible(errors > 0);
}

void BatchVeyra::derivedSnd(const std::vector<QcINFO>& infos)
{
    if (infos.front().status == PATHSTATUS::Unprocessed) {
        showInformation(
            this, tr("Descending NILP Sounding Processing"),
            tr("BatchVeyra will now process %1 descending NILP sounding(s) using configuration set '%2'.\n\n"
               "The descending NILP sounding(s) will be added to the table (with light blue background).")
                .arg(infos.size())
                .arg(QString::fromStdString(_registry->getActive2SetName())));
        return;
    }

    // The descents come after every file of the list, so the count goes on from there, whichever rows
    // they take among the others.
    const int done = _ui.fileTable->fileCount();
    for (const QcINFO& info : infos)
        _derivedPaths.push_back(info.path);
    _ui.fileTable->add(_derivedPaths);
    const int files = _ui.fileTable->fileCount();
    for (std::size_t i = 0; i < infos.size(); ++i)
        statusChanged(std::min(done + static_cast<int>(i) + 1, files), infos[i]);
}

void BatchVeyra::updateFileCnt()
{
    if (_running)
        return;
    _ui.fileNumberStatus->setText(tr("Total: %1").arg(_ui.fileTable->fileCount()));
    _ui.errorStatus->hide();
}

void BatchVeyra::filesChanged()
{
    // The point at which a stopped batch resumes is a position in the list as it was.
    if (_running)
        _filesChangedInRun = true;
    else if (_resumeIndex > 0 && !_batchComplete)
        resetStatus();
}

void BatchVeyra::removeAll()
{
    _ui.fileTable->removeAll();
    _derivedPaths.clear();
    resetStatus();
}

void BatchVeyra::removeDerivedRows()
{
    if (_derivedPaths.empty())
        return;
    for (const std::string& path : std::exchange(_derivedPaths, {}))
        _ui.fileTable->removePath(path, false);
    _ui.fileTable->updateTable();
}

void BatchVeyra::resetStatus()
{
    _resumeIndex = 0;
    _batchComplete = false;
    _summaryDialog->reset();

    // The status messages run events, among which Remove All can bring us here a second time.
    const bool couldProcess = _ui.process->isEnabled();
    _ui.process->setEnabled(false);
    const std::vector<std::string> paths = _ui.fileTable->filePaths();
    int number = 0;
    for (const std::string& path : paths) {
        _ui.fileTable->setStatus({path});
        _statusLabel->SetStatus(
            tr("Reset file status: %1 of %2").arg(++number).arg(paths.size()).toStdString());
    }
    _ui.process->setEnabled(couldProcess);
}

} // namespace veyra
