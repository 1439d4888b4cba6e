#include "apps/batchveyra/BatchVeyra.h"

#include "apps/batchveyra/BatchSummary.h"
#include "apps/batchveyra/FileTableWidget.h"
#include "core/util/RevisionInfo.h"
#include "gui/configui/VeyraConfigMgt.h"
#include "gui/qtutil/AboutMsgBox.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/ScreenRoom.h"
#include "gui/qtutil/StatusAgentQLabel.h"
#include "gui/qtutil/TextStyle.h"
#include "gui/qtutil/UserSettings.h"
#include "gui/synoptic/DbUtils.h"
#include "gui/synoptic/SynopticWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QPushButton>
#include <QStatusBar>

namespace veyra {

namespace {

constexpr const char* programPicture = ":/veyra_icons/batchveyra.png";

} // namespace

bool BatchVeyra::prepareUserFiles()
{
    const InitVeyraFiles installer(batchSettingsName, true);
    const QString problem = configFileProblem(UserSettings(batchSettingsName).configPath());
    if (!problem.isEmpty())
        showCritical(nullptr, "VEYRA", problem);
    return problem.isEmpty();
}

BatchVeyra::BatchVeyra(QWidget* parent)
    : QMainWindow(parent), _ui(*this), _statusLabel(named<StatusAgentQLabel>("statusLabel")),
      _configLabels(*statusBar(), batchSettingsName), _summaryDialog(new BatchSummary(this))
{
    setWindowTitle("BatchVeyra " + QString::fromStdString(RevisionInfo::revision()));
    setWindowIcon(QIcon(programPicture));
    initializeStatusBar();
    connectSignals();

    initConfigSet();
    applyTextStyle();
    _soundingDB = openSoundingDBOrReport(this, *_configSet);
    initializeSynopticMap();
    updateStatusBar(tr("Ready"), 0);
}

BatchVeyra::~BatchVeyra() = default;

void BatchVeyra::initializeStatusBar()
{
    // Its messages hold whole paths, which must not widen the window.
    _statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(_statusLabel, 1);
}

void BatchVeyra::connectSignals()
{
    const std::pair<QAction*, void (BatchVeyra::*)()> commands[] = {
        {_ui.addFiles, &BatchVeyra::addFiles},
        {_ui.process, &BatchVeyra::process},
        {_ui.configuration, &BatchVeyra::configuration},
        {_ui.summary, &BatchVeyra::summary},
        {_ui.toggleSynoptic, &BatchVeyra::toggleSynopticMap},
        {_ui.saveSynoptic, &BatchVeyra::saveSynoptic},
        {_ui.saveAllSynoptic, &BatchVeyra::saveAllSynoptic},
        {_ui.about, &BatchVeyra::about},
    };
    for (const auto& [action, slot] : commands)
        connect(action, &QAction::triggered, this, slot);
    connect(_ui.quit, &QAction::triggered, this, &BatchVeyra::close);

    connect(_ui.showPath, &QPushButton::clicked, this, &BatchVeyra::showPath);
    connect(_ui.remove, &QPushButton::clicked, _ui.fileTable, &FileTableWidget::removeSelected);
    connect(_ui.removeAll, &QPushButton::clicked, this, &BatchVeyra::removeAll);
    connect(_ui.changeFolder, &QPushButton::clicked, this, &BatchVeyra::changeSaveFolder);
    connect(_ui.fileTable, &FileTableWidget::tblUpdated, this, &BatchVeyra::updateFileCnt);
    connect(_ui.fileTable, &FileTableWidget::filesChanged, this, &BatchVeyra::filesChanged);
}

void BatchVeyra::initConfigSet()
{
    auto registry = std::make_unique<RegistryXML>(UserSettings(batchSettingsName).configPath().toStdString());
    // A file that was spoilt meanwhile would put the built-in defaults in place of the user's.
    tellConfigProblem(registry->problem());
    if (_registry && registry->status() != 0)
        return;
    _configSet = std::make_unique<BatchVeyraConfigSet>(*registry);
    _registry = std::move(registry);
    updateProdsFromConfig();
}

void BatchVeyra::applyTextStyle()
{
    TextStyle::ofApplication().choose(_configSet->intValue("TextSizePt"),
                                      QString::fromStdString(_configSet->text("FontFamily")));
}

void BatchVeyra::updateProdsFromConfig()
{
    const QString folder = QString::fromStdString(_configSet->text("BatchSaveDir"));
    _ui.saveFolder->setText(folder);
    if (!QDir(folder).exists()) {
        _ui.saveFolder->setText(QDir::homePath() + QDir::separator());
        showInformation(this, tr("Invalid BatchSave Directory"),
                        tr("Configured BatchSaveDir directory \"%1\" does not exist. "
                           "Veyra will set it to the home directory \"%2\".")
                            .arg(folder, _ui.saveFolder->text()));
    }
    for (const BatchForm::ProductBox& product : _ui.products)
        product.box->setChecked(_configSet->boolValue(product.option));
}

void BatchVeyra::updateConfigFromProds()
{
    _configSet->set("BatchSaveDir", _ui.saveFolder->text().toStdString());
    for (const BatchForm::ProductBox& product : _ui.products)
        _configSet->set(product.option, product.box->isChecked() ? 1.0 : 0.0);
    if (!_configSet->save(false))
        if (const std::string problem = RegistryXML::problemOf(_registry->path()); !problem.empty())
            tellConfigProblem(problem);
}

void BatchVeyra::tellConfigProblem(const std::string& problem)
{
    const QString path = UserSettings(batchSettingsName).configPath();
    if (const QString text = unusableConfigNews(path, problem); !text.isEmpty())
        showWarning(this, tr(unusableConfigTitle), text);
}

void BatchVeyra::updateStatusBar(const QString& message, int timeout)
{
    statusBar()->showMessage(message, timeout);

    const QString first = QString::fromStdString(_registry->getActive1SetName());
    if (_configSet->boolValue("descendingNILP"))
        _configLabels.showActiveSets(first, QString::fromStdString(_registry->getActive2SetName()));
    else
        _configLabels.showActiveSet(first);

    _configLabels.showMode(qcMode(*_configSet) != QcMode::None);
    updateQCoptions();
}

void BatchVeyra::updateQCoptions()
{
    const bool doesQc = qcMode(*_configSet) != QcMode::None;
    for (const BatchForm::ProductBox& product : _ui.products)
        product.box->setEnabled(doesQc || !product.needsQc);
}

void BatchVeyra::configuration()
{
    // The manager has a store of its own, and can write the file although it is cancelled in the end.
    updateConfigFromProds();
    VeyraConfigMgt(batchSettingsName, this, _soundingDB.get()).exec();
    initConfigSet();
    // The editor restyles the program with the set that it edited, which need not be the active one.
    applyTextStyle();
    showMapTitle();
    updateStatusBar();
}

void BatchVeyra::addFiles()
{
    std::vector<std::string> paths;
    for (const QString& path : QFileDialog::getOpenFileNames(this, tr("Select one or more files to process")))
        paths.push_back(path.toStdString());
    if (!paths.empty())
        _ui.fileTable->add(paths);
}

void BatchVeyra::showPath()
{
    _showFullPath = !_showFullPath;
    _ui.showPath->setText(_showFullPath ? tr("Hide File Path") : tr("Show File Path"));
    _ui.fileTable->showPath(_showFullPath);
}

void BatchVeyra::changeSaveFolder()
{
    FilePathDialog dialog(tr("Change Save Folder"), tr("Enter or select an existing directory"), true, this);
    dialog.setSubTitle(tr("BatchVeyra - Browse for Save Folder"));
    dialog.setFilePath(_ui.saveFolder->text());
    dialog.setPixmap(QPixmap(programPicture), 50, 50);
    if (dialog.exec() != QDialog::Accepted)
        return;

    if (const QString folder = dialog.getFilePath(); QFileInfo(folder).isDir())
        _ui.saveFolder->setText(folder);
    else
        showInformation(this, tr("Invalid BatchSave Directory"),
                        tr("\"%1\" does not exist.\nPlease select an existing directory.").arg(folder));
}

void BatchVeyra::summary()
{
    _summaryDialog->exec();
}

void BatchVeyra::about()
{
    const AboutMsgBox box(this, programPicture, _soundingDB.get(), _geoDB.get());
}

void BatchVeyra::initializeSynopticMap()
{
    _geoDB = openGeoDBOrReport(this, *_configSet);
    if (!_geoDB || !_soundingDB)
        return;

    _printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    _synopticMap = std::make_unique<SynopticWidget>(*_geoDB, _soundingDB.get(), _printer.get(), this);
    _synopticMap->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowMaximizeButtonHint);
    resizeWithinScreen(*_synopticMap, _synopticMap->size());
    // A run goes on, and plots its soundings, after this window or the map has been closed.
    _synopticMap->setAttribute(Qt::WA_DeleteOnClose, false);
    _synopticMap->installEventFilter(this);
    // It can cover the tool bar, and has no buttons of its own for these: their keys must work in it too.
    _synopticMap->addActions({_ui.toggleSynoptic, _ui.saveSynoptic, _ui.saveAllSynoptic});
    connect(_synopticMap.get(), &SynopticWidget::changeSoundingDB, this, &BatchVeyra::changeSoundingDB);
    showMapTitle();
}

void BatchVeyra::showMapTitle()
{
    if (_synopticMap)
        _synopticMap->setMapTitle(_configSet->text("SynopticMapTitle"));
}

void BatchVeyra::toggleSynopticMap()
{
    if (_synopticMap)
        _synopticMap->setVisible(_synopticMap->isHidden());
    _ui.toggleSynoptic->setChecked(_synopticMap && !_synopticMap->isHidden());
}

void BatchVeyra::saveSynoptic()
{
    if (_synopticMap)
        _synopticMap->save();
}

void BatchVeyra::saveAllSynoptic()
{
    if (_synopticMap)
        _synopticMap->saveAll();
}

void BatchVeyra::changeSoundingDB()
{
    _synopticMap->setSoundingDB(nullptr);
    _soundingDB = openSoundingDBOrReport(this, *_configSet, std::move(_soundingDB));
    _synopticMap->setSoundingDB(_soundingDB.get());
    showMapTitle();
}

bool BatchVeyra::eventFilter(QObject* watched, QEvent* event)
{
    // The map has no close button, but a window manager can still close it.
    if (event->type() == QEvent::Close && watched == _synopticMap.get())
        _ui.toggleSynoptic->setChecked(false);
    return QMainWindow::eventFilter(watched, event);
}

void BatchVeyra::closeEvent(QCloseEvent* event)
{
    updateConfigFromProds();
    if (_synopticMap)
        _synopticMap->close();
    event->accept();
}

} // namespace veyra
