#include "apps/veyraqt/mainwindow/VeyraViewController.h"

#include "apps/veyraqt/mainwindow/BusyState.h"
#include "apps/veyraqt/views/CommView.h"
#include "apps/veyraqt/views/DocumentController.h"
#include "apps/veyraqt/views/LevelsView.h"
#include "apps/veyraqt/views/MainView.h"
#include "apps/veyraqt/views/MessageEdits.h"
#include "apps/veyraqt/views/QCView.h"
#include "apps/veyraqt/views/RawView.h"
#include "apps/veyraqt/views/SkewTView.h"
#include "apps/veyraqt/views/SummaryView.h"
#include "apps/veyraqt/views/WMOView.h"
#include "apps/veyraqt/views/XYgraphView.h"
#include "core/control/EditorControl.h"
#include "core/control/MessageCompletion.h"
#include "db/LevelsDB.h"
#include "db/SoundingDB.h"
#include "gui/configui/VeyraAdvConfigController.h"
#include "gui/qtutil/ConfigStatus.h"
#include "gui/qtutil/Logging.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/UserSettings.h"
#include "gui/qtutil/WaitCursor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QTabWidget>
#include <QTextCodec>
#include <QVBoxLayout>

#include <filesystem>
#include <new>

namespace veyra {

namespace {

/// Also when the user opens it by hand, a descent must not take the product names of its ascent.
bool liesBesideItsAscent(const QString& path)
{
    return path.endsWith('d') && QFileInfo(path.chopped(1)).isFile();
}

/// The bytes of a name, those that are no printable ASCII as "\xE9".
QString escapedBytes(const std::string& name)
{
    QString escaped;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        escaped += byte >= 0x20 && byte < 0x7f
                       ? QString(QChar(byte))
                       : QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, '0');
    }
    return escaped;
}

/// Qt reads a file name whose bytes are no text in the encoding of file names with replacement characters,
/// and no file has the name that it then gives: the file in the folder that is read as `name`, its bytes
/// shown; empty when there is none.
QString unreadableName(const QString& name)
{
    if (!name.contains(QChar::ReplacementCharacter))
        return {};
    const QFileInfo info(name);
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(QFile::encodeName(info.absolutePath()).toStdString(), error)) {
        const std::string bytes = entry.path().filename().string();
        if (QFile::decodeName(QByteArray::fromStdString(bytes)) == info.fileName())
            return escapedBytes(bytes);
    }
    return {};
}

} // namespace

VeyraViewController::VeyraViewController(QPrinter* printer, SoundingDB* db, StatusAgent& status,
                                         BusyState& busy, QWidget* parent)
    : QWidget(parent), _printer(printer), _db(db), _status(status), _busy(busy),
      _registry(UserSettings(editorSettingsName).configPath().toStdString()),
      _viewWidget(named<QTabWidget>("_viewWidget"))
{
    setObjectName("VeyraViewController");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(819, 649);

    _viewWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    _viewWidget->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(_viewWidget);
}

VeyraViewController::~VeyraViewController()
{
    // The pages use the document, so they cannot wait for QWidget to delete them.
    _viewWidget->disconnect(this);
    for (VeyraView* page : _pages)
        if (page)
            page->disconnect(this);
    delete _viewWidget;
}

bool VeyraViewController::openFile(const QString& name, QString& message, const std::string& derivedSet)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString unreadable = unreadableName(name);
        message = tr("Unable to open sounding file %1: %2")
                      .arg(name, unreadable.isEmpty()
                                     ? file.errorString()
                                     : tr("its name holds bytes that are not %1 (%2), and VeyraQt cannot "
                                          "open a file by such a name: rename it, or process it with VeyraQC")
                                           .arg(QTextCodec::codecForLocale()->name(), unreadable));
        return false;
    }
    if (file.atEnd()) {
        message = tr("Sounding file %1 is empty!").arg(name);
        return false;
    }
    if (!loadConfiguration(derivedSet, message))
        return false;

    _fullPath = QFileInfo(name).canonicalFilePath();
    setWindowTitle(getStrippedFileName());

    const BusyState::Scope busy(_busy);
    const WaitCursor cursor;
    _doc = std::make_unique<DocumentController>(_fullPath.toStdString(), _configSet.get(),
                                                !derivedSet.empty() || liesBesideItsAscent(_fullPath));
    std::string text;
    const bool valid = _doc->initializeDocument(_status, text);
    message = QString::fromStdString(text);
    if (valid)
        createTabs();
    return valid;
}

void VeyraViewController::fallBackOn(const RegistryXML& lastGood)
{
    if (_registry.status() == 0 || lastGood.status() != 0 || lastGood.path() != _registry.path())
        return;
    const QString path = QString::fromStdString(_registry.path());
    if (const QString notice = unusableConfigNews(path, _registry.problem()); !notice.isEmpty())
        emit errorMessage(notice, false, tr(unusableConfigTitle));
    _registry = lastGood;
}

bool VeyraViewController::loadConfiguration(const std::string& setName, QString& message)
{
    if (_registry.status() != 0 || !(setName.empty() || _registry.useSet(setName))) {
        message =
            tr("Unable to use the configuration file:\n\n'%1'").arg(QString::fromStdString(_registry.path()));
        if (!_registry.problem().empty())
            message += "\n\n" + QString::fromStdString(_registry.problem());
        return false;
    }
    _configSet = std::make_unique<VeyraConfigSet>(_registry);
    return true;
}

void VeyraViewController::createTabs()
{
    const std::time_t start = std::time(nullptr);
    const bool qc = _configSet->boolValue("DoQC");
    DocumentController* doc = _doc.get();

    addTab(Main, new MainView(doc, _printer, this), tr("&Main"));
    addTab(Raw, new RawView(doc, _printer, this), tr("&Raw"));
    if (qc)
        addTab(QC, new QCView(doc, _printer, this), tr("&QC"));
    addTab(XY, new XYgraphView(doc, _printer, this), tr("&XY Graph"));
    addTab(SkewT, new SkewTView(doc, _printer, this), tr("Skew-&T"));
    if (qc) {
        auto* levels = new LevelsView(doc->path(), _db, doc, _printer, this);
        connect(levels, &LevelsView::levelsChanged, this, &VeyraViewController::levelsChanged);
        addTab(Levels, levels, tr("&Levels"));
        addTab(WMO, new WMOView(doc, _printer, this), tr("&WMO"));
        if (doc->getEditor()->soundingType() == SoundingType::Kortu)
            addTab(Comm, new CommView(doc, _printer, this), tr("&Comm"));
        addTab(Summary, new SummaryView(doc, _printer, this), tr("&Summary"));
    }

    _enteredPage = _pages[Main];
    connect(_viewWidget, &QTabWidget::currentChanged, this,
            [this] { _busy.whenIdle(this, [this] { tabChanged(); }); });
    _doc->getEditor()->noteDuration("Tabs created", start);
}

void VeyraViewController::addTab(PageId id, VeyraView* page, const QString& text)
{
    _pages[id] = page;
    _viewWidget->addTab(page, text);
    connect(page, &VeyraView::processRequest, this, &VeyraViewController::processRequest);
    connect(page, &VeyraView::errorMessage, this, &VeyraViewController::errorMessage);
}

QString VeyraViewController::getStrippedFileName() const
{
    return QFileInfo(_fullPath).fileName();
}

QString VeyraViewController::derivedSndFile() const
{
    return QString::fromStdString(_doc->derivedSndFile());
}

QString VeyraViewController::activeConfigSet() const
{
    return QString::fromStdString(_configSet->getSetName());
}

VeyraView* VeyraViewController::activeView() const
{
    return static_cast<VeyraView*>(_viewWidget->currentWidget());
}

bool VeyraViewController::saveEnabled() const
{
    return activeView()->getSave();
}

bool VeyraViewController::printEnabled() const
{
    return activeView()->getPrint();
}

bool VeyraViewController::recomputeEnabled() const
{
    return activeView()->getRecompute();
}

void VeyraViewController::save()
{
    activeView()->save();
}

void VeyraViewController::print()
{
    activeView()->print();
}

void VeyraViewController::printPreview()
{
    activeView()->printPreview();
}

void VeyraViewController::setSoundingDB(SoundingDB* db)
{
    _db = db;
    if (_pages[Levels])
        static_cast<LevelsView*>(_pages[Levels])->setSoundingDB(db);
}

bool VeyraViewController::process()
{
    if (!mayDiscardEdits(this, _doc->messageEdits().count(), tr("Recomputing codes the message again")))
        return false;
    const BusyState::Scope busy(_busy);
    const WaitCursor cursor;
    try {
        processAndShow();
    } catch (const std::bad_alloc&) {
        closeHalfProcessed();
    }
    return true;
}

void VeyraViewController::processAndShow()
{
    if (const std::string alert = _doc->process(); !alert.empty())
        emit errorMessage(QString::fromStdString(alert), false, tr("Processing Alert"));
    completeMessageWithoutComm();
    addSoundingToDB();

    _status.SetStatus("Updating tabs...");
    updateTabs();
    emit processDone(_fullPath);

    if (_configSet->boolValue("QCAutoSaveEnable")) {
        _status.SetStatus("Autosaving...");
        autoSave();
    }
    _status.SetStatus("Ready");
}

void VeyraViewController::closeHalfProcessed()
{
    const QString fault = QString::fromStdString(_doc->outOfMemoryReason()) + tr(" The sounding is closed.");
    emit failed(fault, true, tr("Processing Error"));
    // Its pages would show a sounding half processed, or half of them the one before. The window closes
    // once it is no longer busy.
    QMetaObject::invokeMethod(parentWidget() ? parentWidget() : this, &QWidget::close, Qt::QueuedConnection);
}

void VeyraViewController::completeMessageWithoutComm()
{
    if (_pages[Comm])
        return;
    if (const std::string warning = completeMessage(*_doc->getEditor()); !warning.empty())
        emit errorMessage(QString::fromStdString(warning), false, tr("Processing Alert"));
}

void VeyraViewController::addSoundingToDB()
{
    if (!_db)
        return;
    const EditorControl& editor = *_doc->getEditor();
    // Only the Levels page has levels to store; without it, those stored before stay.
    const auto* levels = _pages[Levels] ? editor.levels() : nullptr;
    // In one transaction, so that a sounding on the map always has its levels.
    const std::string failure = storeSounding(*_db, _doc->path(), editor.stationMetaData(),
                                              SoundingTypeName(editor.soundingType()), levels);
    if (failure.empty())
        return;
    emit failed(QString::fromStdString(failure), false, tr("Sounding Database Error"));
}

void VeyraViewController::updateTabs()
{
    // Comm goes before WMO, which is to show the completed message.
    static constexpr std::pair<PageId, const char*> steps[] = {
        {Main, "Main "},     {Raw, "Raw "},   {QC, "QC "},   {XY, "XY "},           {SkewT, "SkewT "},
        {Levels, "levels "}, {Comm, "Comm "}, {WMO, "WMO "}, {Summary, "Summary "},
    };

    if (std::exchange(_rawChanged, false))
        _doc->getEditor()->changeRawVer();
    const std::time_t start = std::time(nullptr);
    for (const auto& [id, status] : steps) {
        if (_pages[id]) {
            _status.AppendStatus(status);
            _pages[id]->update();
        }
    }
    _doc->getEditor()->noteDuration("Tabs updated", start);
}

void VeyraViewController::autoSave()
{
    static constexpr std::pair<PageId, const char*> steps[] = {
        {QC, "QC autosaving"},         {SkewT, "SkewT autosaving"},     {WMO, "WMO autosaving"},
        {Levels, "Levels autosaving"}, {Summary, "Summary autosaving"},
    };

    const BusyState::Scope busy(_busy);
    reportFailedSavesTogether([&] {
        for (const auto& [id, status] : steps) {
            if (_pages[id]) {
                _status.AppendStatus(status);
                _pages[id]->autoSave();
            }
        }
    });
}

void VeyraViewController::reportFailedSavesTogether(const std::function<void()>& saving)
{
    SaveReport report;
    for (VeyraView* page : _pages)
        if (page)
            page->gatherSaveFailures(&report);
    saving();
    for (VeyraView* page : _pages)
        if (page)
            page->gatherSaveFailures(nullptr);
    for (const auto& [text, isCritical, title] : report.notices()) {
        if (isCritical)
            emit failed(text, isCritical, title);
        else
            emit errorMessage(text, isCritical, title);
    }
}

QStringList VeyraViewController::pageNames() const
{
    QStringList names;
    for (int tab = 0; tab < _viewWidget->count(); ++tab)
        names << _viewWidget->tabText(tab).remove('&');
    return names;
}

bool VeyraViewController::activateView(const QString& viewName)
{
    const QStringList names = pageNames();
    for (int tab = 0; tab < names.size(); ++tab) {
        if (names[tab].toLower().contains(viewName.toLower())) {
            qCDebug(mwlog) << "activating view: " << names[tab];
            _viewWidget->setCurrentIndex(tab);
            return true;
        }
    }
    return false;
}

void VeyraViewController::tabChanged()
{
    qCDebug(mwlog) << "VeyraViewController::tabChanged(" << _viewWidget->currentIndex() << ")";
    const BusyState::Scope busy(_busy);
    // Leaving the Levels page saves its files and the message.
    reportFailedSavesTogether([this] { _enteredPage->leavingView(); });
    _enteredPage = activeView();
    _enteredPage->update();
    emit viewChanged();
}

void VeyraViewController::processRequest(bool flashIcon)
{
    _rawChanged = true;
    emit processRequested(flashIcon);
}

void VeyraViewController::levelsChanged()
{
    const BusyState::Scope busy(_busy);
    _doc->getEditor()->doWMO();
    completeMessageWithoutComm();
    if (_pages[Comm])
        _pages[Comm]->update();
}

void VeyraViewController::options(int nSnds)
{
    VeyraAdvConfigController editor(this, *_configSet, _db, nSnds);
    connect(&editor, &VeyraAdvConfigController::saveConfiguration, this,
            &VeyraViewController::saveConfiguration);
    editor.exec();
}

void VeyraViewController::saveConfiguration(bool immediateItemsOnly)
{
    if (!_configSet->changed())
        return;
    writeConfiguration(immediateItemsOnly);
    emit processRequested(true);
}

void VeyraViewController::writeConfiguration(bool immediateItemsOnly)
{
    if (_configSet->save(immediateItemsOnly))
        return;
    const QString path = QString::fromStdString(_registry.path());
    if (const QString text = configSaveFailure(path, tr("The options could not be saved in %1.").arg(path));
        !text.isEmpty())
        emit errorMessage(text, false, tr("Configuration Management"));
}

void VeyraViewController::restoreConfigDefaults()
{
    const QString question =
        tr("Are you sure that you want to restore the defaults for the configuration '%1'?")
            .arg(activeConfigSet());
    if (showMessage(this, QMessageBox::Warning, tr("Configuration Management"), question,
                    QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    _configSet->restoreDefault();
    showInformation(this, tr("Veyra"),
                    tr("QC Processing options have been set to default values."
                       "You can save them when you close this sounding."));
}

void VeyraViewController::closeEvent(QCloseEvent* event)
{
    if (_busy.isBusy())
        return event->ignore();
    promptAndSaveConfig();
    event->accept();
}

void VeyraViewController::promptAndSaveConfig()
{
    if (!_askOnClose || !_configSet->changed())
        return;
    const QString title = tr("Configuration Management");
    // Saving changes the options of every later sounding, so it is not what Enter does.
    const auto answer = askWithoutDefault(this, QMessageBox::Warning, title,
                                          tr("QC processing options were changed.\n"
                                             "Do you want to save them as the current processing\n"
                                             "options for the '%1' configuration set?")
                                              .arg(activeConfigSet()),
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll);
    if (answer == QMessageBox::Yes) {
        // Nothing may write over a file that cannot be read, so the changes go with the window.
        const QString path = QString::fromStdString(_registry.path());
        if (const std::string problem = RegistryXML::problemOf(_registry.path()); !problem.empty()) {
            showWarning(this, title,
                        tr("The options of the '%1' configuration set were not saved: the configuration "
                           "file '%2' cannot be used: %3.")
                            .arg(activeConfigSet(), path, QString::fromStdString(problem)));
            return;
        }
        showInformation(this, title, tr("The configuration '%1' is being saved...").arg(activeConfigSet()));
        writeConfiguration(false);
    } else if (answer == QMessageBox::NoToAll) {
        emit quitRequested();
    }
}

} // namespace veyra
