#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"

#include "apps/veyraqt/mainwindow/VeyraViewController.h"
#include "core/util/RevisionInfo.h"
#include "db/SoundingDB.h"
#include "db/SpatiaLiteDB.h"
#include "gui/configui/VeyraConfigMgt.h"
#include "gui/qtutil/AboutMsgBox.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/Logging.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/StatusAgentQLabel.h"
#include "gui/qtutil/TextStyle.h"
#include "gui/qtutil/TextStyleSheet.h"
#include "gui/qtutil/UserSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace veyra {

namespace {

using namespace std::chrono_literals;

constexpr auto startUpDelay = 1000ms;
constexpr auto blinkInterval = 700ms;
constexpr int smallestText = 4;
constexpr int largestText = 60;

} // namespace

VeyraMainWindow::VeyraMainWindow(bool noDialogs) : _noDialogs(noDialogs)
{
    // Also the boxes of the parts that it uses, such as the databases and the map.
    disableDialogs(noDialogs);
    setWindowTitle(QString::fromStdString("Veyra " + RevisionInfo::revision()));
    setAcceptDrops(true);
    initializeStatusBar();
    InitVeyraFiles(editorSettingsName, !noDialogs);
    if (!checkConfigFile() || !initConfigSet())
        std::exit(EXIT_FAILURE);

    connectSignals();
    updateMenus();
    updateRecentFileActions();
    _form.statusBar->showMessage(tr("Ready"));
    openSoundingDB();
    if (_configSet->boolValue("OpenMaximized"))
        showMaximized();

    connect(&_blinkTimer, &QTimer::timeout, this, [this] { showRecomputeIcon(!_alternateIcon); });
    connect(&_startUpTimer, &QTimer::timeout, this, &VeyraMainWindow::startUp);
    _startUpTimer.start(startUpDelay);

    // The parts have style sheets of their own, which the application's does not reach.
    connect(&TextStyle::ofApplication(), &TextStyle::chosen, this, [this](int sizePt, const QString& family) {
        _textSize = sizePt;
        _fontFamily = family;
        setAppStyleSheet(TEXTCHANGE::None);
    });
    // As the options editor gives it at OK, so that dialogs too have it from the start.
    TextStyle::ofApplication().choose(_configSet->intValue("TextSizePt"), optionText("FontFamily"));
}

void VeyraMainWindow::disableDialogs(bool disable)
{
    _noDialogs = disable;
    setMessageBoxesShown(!disable);
}

VeyraMainWindow::~VeyraMainWindow()
{
    // The sub-windows use the members, so they go first, and without calling back.
    _form.mdiArea->disconnect(this);
    for (const QWidget* widget : _form.mdiArea->findChildren<QWidget*>())
        widget->disconnect(this);
    delete _form.mdiArea;
}

void VeyraMainWindow::initializeStatusBar()
{
    _statusLabel = named<StatusAgentQLabel>("statusLabel");
    // A long message is cut off; it must not widen the window.
    _statusLabel->setMinimumWidth(1);
    _form.statusBar->addWidget(_statusLabel);
    _configLabels.emplace(*_form.statusBar, editorSettingsName);
}

bool VeyraMainWindow::checkConfigFile()
{
    const QString problem = configFileProblem(getVeyraXMLPath());
    if (!problem.isEmpty())
        displayErrorMessage(problem, true, "VEYRA");
    return problem.isEmpty();
}

void VeyraMainWindow::startUp()
{
    // The timer comes again.
    if (_busy.isBusy() || QApplication::activeModalWidget())
        return;
    _startUpTimer.stop();
    if (_configSet->boolValue("AutoFile") && !_noDialogs)
        open();
}

QString VeyraMainWindow::getVeyraXMLPath() const
{
    return _xmlPathOverride.isEmpty() ? UserSettings(editorSettingsName).configPath() : _xmlPathOverride;
}

bool VeyraMainWindow::initConfigSet()
{
    const QString path = getVeyraXMLPath();
    qCDebug(mwlog) << "init config set:" << path;
    auto registry = std::make_unique<RegistryXML>(path.toStdString());
    if (const QString notice = unusableConfigNews(path, registry->problem()); !notice.isEmpty())
        displayErrorMessage(notice, false, tr(unusableConfigTitle));
    if (registry->status() != 0)
        return false;
    _configSet = std::make_unique<VeyraConfigSet>(*registry);
    _registry = std::move(registry);
    return true;
}

QString VeyraMainWindow::optionText(std::string_view name) const
{
    return QString::fromStdString(_configSet->text(name));
}

QPrinter* VeyraMainWindow::printer()
{
    if (!_printer)
        _printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return _printer.get();
}

void VeyraMainWindow::updateStatusBar(const QString& status, int timeout)
{
    initConfigSet();
    _form.statusBar->showMessage(status, timeout);
    showConfigStatus();
}

void VeyraMainWindow::showConfigStatus()
{
    const VeyraViewController* view = activeVeyraView();
    _configLabels->showActiveSet(view ? view->activeConfigSet()
                                      : QString::fromStdString(_registry->getActive1SetName()));
    _configLabels->showMode(_configSet->value("DoQC") == 1);
}

void VeyraMainWindow::keyPressEvent(QKeyEvent* event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier) || event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
        setAppStyleSheet(TEXTCHANGE::Larger);
    else if (event->key() == Qt::Key_Minus)
        setAppStyleSheet(TEXTCHANGE::Smaller);
}

void VeyraMainWindow::setAppStyleSheet(TEXTCHANGE dir)
{
    _textSize = std::clamp(_textSize + static_cast<int>(dir), smallestText, largestText);
    const QString sheet = textStyleSheet(_textSize, _fontFamily);
    for (QWidget* part :
         std::initializer_list<QWidget*>{_form.mdiArea, _form.statusBar, _form.menuBar, _form.toolBar})
        part->setStyleSheet(sheet);
    _form.statusBar->showMessage(
        QString("                 %1:%2").arg(_fontFamily, QString::number(_textSize)), 1000);
}

void VeyraMainWindow::displayErrorMessage(const QString& errorMessage, bool isCritical,
                                          const QString& dialogTitle)
{
    // Without boxes, the box's own path makes it a log line.
    if (!_noDialogs && isCritical)
        qCCritical(mwlog).noquote() << errorMessage;
    else if (!_noDialogs)
        qCWarning(mwlog).noquote() << errorMessage;
    showMessage(this, isCritical ? QMessageBox::Critical : QMessageBox::Warning, dialogTitle, errorMessage);
}

void VeyraMainWindow::reportFailedOpen(const QString& path, const QString& reason, const QString& dialogTitle)
{
    tellUnlessReceived(QMetaMethod::fromSignal(&VeyraMainWindow::openFailed), reason, true, dialogTitle);
    emit openFailed(path, reason);
}

void VeyraMainWindow::reportFailedProcessing(const QString& fault, bool isCritical,
                                             const QString& dialogTitle)
{
    tellUnlessReceived(QMetaMethod::fromSignal(&VeyraMainWindow::processingFailed), fault, isCritical,
                       dialogTitle);
    emit processingFailed(fault);
}

void VeyraMainWindow::tellUnlessReceived(const QMetaMethod& signal, const QString& text, bool isCritical,
                                         const QString& dialogTitle)
{
    // A script says it in a line of its own, and a log line would say it again.
    if (!isSignalConnected(signal))
        displayErrorMessage(text, isCritical, dialogTitle);
    else if (!_noDialogs)
        showMessage(this, isCritical ? QMessageBox::Critical : QMessageBox::Warning, dialogTitle, text);
}

void VeyraMainWindow::processRequested(bool flashIcon)
{
    if (!flashIcon)
        return recompute();
    if (!_blinkTimer.isActive())
        _blinkTimer.start(blinkInterval);
    _form.recompute->setToolTip(tr("Data or QC parameter(s) modified, recompute is needed."));
}

void VeyraMainWindow::recompute()
{
    if (_busy.isBusy())
        return;
    const bool pending = _blinkTimer.isActive();
    _blinkTimer.stop();
    showRecomputeIcon(false);
    _form.recompute->setToolTip(tr("Recompute"));
    VeyraViewController* view = activeVeyraView();
    // Kept edits leave the change that asked for recomputing undone.
    if (view && !view->process() && pending)
        processRequested(true);
}

void VeyraMainWindow::showRecomputeIcon(bool alternate)
{
    _alternateIcon = alternate;
    _form.recompute->setIcon(
        QIcon(alternate ? ":/veyra_icons/recompute2.png" : ":/veyra_icons/recompute1.png"));
}

void VeyraMainWindow::closeEvent(QCloseEvent* event)
{
    if (_busy.isBusy()) {
        _busy.whenIdle(this, [this] { close(); });
        return event->ignore();
    }
    _startUpTimer.stop();
    closeAll();
    event->accept();
    emit finished();
}

void VeyraMainWindow::quitWithoutAsking()
{
    for (VeyraViewController* view : soundingWindows())
        view->discardChanges();
    emit finished();
}

void VeyraMainWindow::configuration()
{
    VeyraConfigMgt manager(editorSettingsName, this, _soundingDB.get());
    manager.setStyleSheet(textStyleSheet(_textSize, _fontFamily));
    connect(&manager, &VeyraConfigMgt::configChanged, this, [this] {
        updateStatusBar();
        updateSynopticMapTitle();
        // The editor restyles the program with the set that it edited, which need not be the active one.
        TextStyle::ofApplication().choose(_configSet->intValue("TextSizePt"), optionText("FontFamily"));
    });
    manager.exec();
}

void VeyraMainWindow::options()
{
    if (VeyraViewController* view = activeVeyraView())
        view->options(_form.mdiArea->subWindowList().size());
}

void VeyraMainWindow::restoreDefaults()
{
    if (VeyraViewController* view = activeVeyraView())
        view->restoreConfigDefaults();
}

void VeyraMainWindow::about()
{
    AboutMsgBox(this, ":/veyra_icons/veyra.png", _soundingDB.get(), _geoDB.get());
}

void VeyraMainWindow::UserManual()
{
    openDocument(UserSettings(editorSettingsName).manualPath(), tr("Unable to open the Veyra User Manual!"));
}

/// The project has no site, so the manual stands in for it.
void VeyraMainWindow::VeyraDocs()
{
    openDocument(UserSettings(editorSettingsName).manualPath(), tr("Unable to open the VeyraDocs website!"));
}

void VeyraMainWindow::ConfigLog()
{
    openDocument(UserSettings(editorSettingsName).configLogPath(),
                 tr("Unable to open the Veyra Config Log!"));
}

void VeyraMainWindow::openDocument(const QString& path, const QString& failure)
{
    // The desktop reports only whether a viewer could be started.
    const QFileInfo file(path);
    if (!file.exists() || !QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        displayErrorMessage(failure, true, tr("ERROR"));
}

} // namespace veyra
