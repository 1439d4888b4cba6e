#include "apps/veyraqt/mainwindow/RecentFiles.h"
#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "apps/veyraqt/mainwindow/VeyraViewController.h"
#include "core/util/Files.h"
#include "gui/qtutil/Logging.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/StatusAgentQLabel.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>

#include <filesystem>

namespace veyra {

namespace {

constexpr char openFilters[] = "KORTU D files (D*.?);;KORTU P files (D*_P.?);;KORTU P1 files (D*_P1.?);;"
                               "All D files (D*);;X files (X*.*);;All files (*)";
constexpr int progressBarWidth = 160;

/// Qt reads a name whose bytes are no text in the encoding of file names with replacement characters, under
/// which no file exists, and QDir passes over such a name: the files of the folder with such names, under
/// the names that Qt reads, so that opening them says why it cannot be done.
QStringList undecodableFiles(const QString& folder)
{
    QStringList files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString(), error)) {
        const QByteArray name = QByteArray::fromStdString(entry.path().filename().string());
        const QString read = QFile::decodeName(name);
        if (QFile::encodeName(read) != name && !name.startsWith('.') && entry.is_regular_file(error))
            files << QDir(folder).absoluteFilePath(read);
    }
    return files;
}

/// A directory stands for the regular files directly inside it. Anything else that is there is kept, to
/// be refused by name.
QStringList localFiles(const QList<QUrl>& urls)
{
    QStringList files;
    for (const QUrl& url : urls) {
        const QFileInfo dropped(url.toLocalFile());
        if (dropped.isDir()) {
            for (const QFileInfo& entry : QDir(dropped.filePath()).entryInfoList(QDir::Files))
                files << entry.absoluteFilePath();
            files << undecodableFiles(dropped.filePath());
        } else if (dropped.exists() || dropped.fileName().contains(QChar::ReplacementCharacter)) {
            files << dropped.filePath();
        }
    }
    return files;
}

} // namespace

void VeyraMainWindow::open()
{
    initConfigSet();
    const QFileInfo wanted(optionText(_configSet->boolValue("FixedSrcEnabled") ? "FixedSrcDir" : "DataDir"));
    QString filter = optionText("OpenFileSeleFilter");
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Veyra - Open Sounding File"), wanted.isDir() ? wanted.absoluteFilePath() : QDir::homePath(),
        tr(openFilters), &filter);

    _configSet->set("OpenFileSeleFilter", filter.toStdString());
    if (!path.isEmpty()) {
        const QString directory = QFileInfo(path).absolutePath();
        _configSet->set("DataDir", (directory.endsWith('/') ? directory : directory + '/').toStdString());
    }
    _configSet->save(false);
    if (!path.isEmpty())
        processFile(path);
}

void VeyraMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat("text/uri-list"))
        event->acceptProposedAction();
}

void VeyraMainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->accept();
    _busy.whenIdle(this, [this, urls] { openDropped(localFiles(urls)); });
}

void VeyraMainWindow::openDropped(const QStringList& files)
{
    const BusyState::Scope busy(_busy);
    QProgressBar progress;
    progress.setFixedWidth(progressBarWidth);
    progress.setRange(0, files.size());
    _form.statusBar->insertPermanentWidget(1, &progress);
    for (int i = 0; i < files.size(); ++i) {
        progress.setValue(i);
        progress.setFormat(tr("Opening %1 of %2").arg(i + 1).arg(files.size()));
        if (!openOrActivate(files[i]))
            break;
    }
    _form.statusBar->removeWidget(&progress);
}

void VeyraMainWindow::processFile(const QString& filename)
{
    _busy.whenIdle(this, [this, filename] { openOrActivate(filename); });
}

bool VeyraMainWindow::openOrActivate(const QString& filename, const std::string& derivedSet)
{
    const BusyState::Scope busy(_busy);
    // Reading a pipe or a device could wait for ever, and would hold the whole window.
    if (const std::string kind = specialFileKind(filename.toStdString()); !kind.empty()) {
        const QString message = tr("Cannot open \"%1\": it is %2, not a regular file.")
                                    .arg(filename, QString::fromStdString(kind));
        reportFailedOpen(filename, message, tr("File Open Error"));
        return true;
    }
    initConfigSet();
    if (QMdiSubWindow* window = findView(filename)) {
        recentFiles::promote(filename);
        setActiveSubWindow(window);
        return true;
    }
    if (soundingWindows().size() >= maxSoundings) {
        const QString message = tr("Cannot open file \"%1\". Maximum of %2 soundings can be open at a time.\n"
                                   "You must close one before opening another.")
                                    .arg(filename, QString::number(maxSoundings));
        reportFailedOpen(filename, message, tr("ERROR"));
        return false;
    }

    const VeyraViewController* view = createViewsAndProcessFile(filename, derivedSet);
    // A descent derives no further one.
    if (view && derivedSet.empty() && _configSet->boolValue("descendingNILP") &&
        !view->derivedSndFile().isEmpty())
        return processDerivedFile(view->derivedSndFile());
    return true;
}

QMdiSubWindow* VeyraMainWindow::findView(const QString& filename) const
{
    const QString path = QFileInfo(filename).canonicalFilePath();
    for (const VeyraViewController* view : soundingWindows())
        if (view->getFullFileName() == path)
            return static_cast<QMdiSubWindow*>(view->parentWidget());
    return nullptr;
}

VeyraViewController* VeyraMainWindow::createViewsAndProcessFile(const QString& fileName,
                                                                const std::string& derivedSet)
{
    auto* view = new VeyraViewController(printer(), _soundingDB.get(), *_statusLabel, _busy, this);
    connect(view, &VeyraViewController::errorMessage, this, &VeyraMainWindow::displayErrorMessage);
    view->fallBackOn(*_registry);

    QString message;
    if (!view->openFile(fileName, message, derivedSet)) {
        delete view;
        _statusLabel->clear();
        reportFailedOpen(fileName, message, tr("File Open Error"));
        return nullptr;
    }
    if (!message.isEmpty())
        displayErrorMessage(message, false, tr("File Open Warning"));

    connect(view, &VeyraViewController::viewChanged, this, &VeyraMainWindow::updateMenus);
    connect(view, &VeyraViewController::processRequested, this, &VeyraMainWindow::processRequested);
    connect(view, &VeyraViewController::processDone, this, &VeyraMainWindow::updateSounding);
    connect(view, &VeyraViewController::failed, this, &VeyraMainWindow::reportFailedProcessing);
    connect(view, &VeyraViewController::processDone, this, [this] {
        if (!_soundingDB && !_soundingDBFault.isEmpty())
            emit processingFailed(_soundingDBFault);
    });
    connect(view, &VeyraViewController::quitRequested, this, &VeyraMainWindow::quitWithoutAsking);
    recentFiles::add(fileName);

    // First, or the window that is maximised now would be laid out at its normal size on the way.
    arrangeIcons();
    _form.mdiArea->addSubWindow(view)->showMaximized();
    updateMenus();
    updateStatusBar(tr("File '%1' loaded.").arg(QFileInfo(fileName).fileName()));
    view->process();
    return view;
}

bool VeyraMainWindow::processDerivedFile(const QString& path)
{
    const QString title = tr("Descending NILP Sounding Processing");
    const std::string set = _registry->getActive2SetName();
    if (set.empty() || !_registry->hasSet(set)) {
        displayErrorMessage(tr("Active2 set not available. Can not process descending NILP sounding."), false,
                            title);
        return true;
    }

    showInformation(
        this, title,
        tr("Veyra will now process the descending NILP sounding '%1' using configuration set '%2'.")
            .arg(path, QString::fromStdString(set)));
    return openOrActivate(path, set);
}

} // namespace veyra
