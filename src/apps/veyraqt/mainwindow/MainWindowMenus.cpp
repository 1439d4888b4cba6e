#include "apps/veyraqt/mainwindow/RecentFiles.h"
#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "apps/veyraqt/mainwindow/VeyraViewController.h"
#include "gui/qtutil/Logging.h"
#include "gui/synoptic/SynopticWidget.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace veyra {

namespace {

/// Null when the window is null or holds something else.
template <typename T>
T* contentsOf(const QMdiSubWindow* window)
{
    return window ? qobject_cast<T*>(window->widget()) : nullptr;
}

QString numberedEntry(int index, QString name)
{
    return QString("&%1 %2").arg(QString::number(index + 1), name.replace('&', "&&"));
}

} // namespace

void VeyraMainWindow::connectSignals()
{
    using Self = VeyraMainWindow;
    const std::pair<QAction*, void (Self::*)()> commands[] = {
        {_form.open, &Self::open},
        {_form.configuration, &Self::configuration},
        {_form.save, &Self::save},
        {_form.saveAll, &Self::saveAll},
        {_form.close, &Self::closeFile},
        {_form.closeAll, &Self::closeAll},
        {_form.printPreview, &Self::printPreview},
        {_form.print, &Self::print},
        {_form.options, &Self::options},
        {_form.restoreDefaults, &Self::restoreDefaults},
        {_form.recompute, &Self::recompute},
        {_form.synoptic, &Self::synoptic},
        {_form.cascade, &Self::cascade},
        {_form.tile, &Self::tile},
        {_form.arrangeIcons, &Self::arrangeIcons},
        {_form.about, &Self::about},
        {_form.userManual, &Self::UserManual},
        {_form.veyraDocs, &Self::VeyraDocs},
        {_form.configLog, &Self::ConfigLog},
    };
    for (const auto& [action, command] : commands) {
        connect(action, &QAction::triggered, this, [this, run = command] {
            if (!_busy.isBusy())
                (this->*run)();
        });
    }
    for (QAction* action : _form.recentFiles)
        connect(action, &QAction::triggered, this,
                [this, action] { processFile(action->data().toString()); });

    connect(_form.quit, &QAction::triggered, this, &QWidget::close);
    connect(_form.toolbar, &QAction::triggered, _form.toolBar, &QWidget::setVisible);
    connect(_form.statusbar, &QAction::triggered, _form.statusBar, &QWidget::setVisible);
    // The toolbar can also be hidden from its context menu.
    connect(_form.toolBar->toggleViewAction(), &QAction::triggered, _form.toolbar, &QAction::setChecked);

    connect(_form.mdiArea, &QMdiArea::subWindowActivated, this, &Self::updateMenus);
    connect(_form.menuFile, &QMenu::aboutToShow, this, &Self::updateMenuFile);
    connect(_form.menuWindow, &QMenu::aboutToShow, this, &Self::updateMenuWindow);
}

void VeyraMainWindow::updateMenus()
{
    qCDebug(mwlog) << "updateMenus()";
    const VeyraViewController* view = activeVeyraView();
    const bool map = activeMap() != nullptr;

    _form.configuration->setEnabled(!view);
    for (QAction* action : {_form.closeAll, _form.options, _form.restoreDefaults, _form.cascade, _form.tile,
                            _form.arrangeIcons})
        action->setEnabled(view != nullptr);
    _form.close->setEnabled(view || map);
    _form.save->setEnabled(view ? view->saveEnabled() : map);
    _form.saveAll->setVisible(map);
    for (QAction* action : {_form.print, _form.printPreview})
        action->setEnabled(view ? view->printEnabled() : map);
    _form.recompute->setEnabled(view && view->recomputeEnabled());
    _form.labelForMap(map);
    showConfigStatus();
}

void VeyraMainWindow::updateMenuFile()
{
    recentFiles::prune();
    updateRecentFileActions();
}

void VeyraMainWindow::updateRecentFileActions()
{
    const QStringList paths = recentFiles::list();
    for (int i = 0; i < recentFiles::maxCount; ++i) {
        QAction* action = _form.recentFiles[i];
        action->setText(numberedEntry(i, QFileInfo(paths.value(i)).fileName()));
        action->setData(paths.value(i));
        action->setVisible(i < paths.size());
    }
    _form.recentSeparator->setVisible(!paths.isEmpty());
}

void VeyraMainWindow::updateMenuWindow()
{
    _form.resetWindowMenu();
    int index = 0;
    for (QMdiSubWindow* window : _form.mdiArea->subWindowList()) {
        const auto* view = contentsOf<VeyraViewController>(window);
        QAction* entry = _form.menuWindow->addAction(
            numberedEntry(index++, view ? view->getStrippedFileName() : tr("Synoptic")));
        entry->setCheckable(true);
        entry->setChecked(view && view == activeVeyraView());
        connect(entry, &QAction::triggered, window, [this, window] { setActiveSubWindow(window); });
    }
}

std::vector<VeyraViewController*> VeyraMainWindow::soundingWindows() const
{
    std::vector<VeyraViewController*> views;
    for (const QMdiSubWindow* window : _form.mdiArea->subWindowList())
        if (auto* view = contentsOf<VeyraViewController>(window))
            views.push_back(view);
    return views;
}

// Not activeSubWindow(), which is null whenever the program does not have the focus.
VeyraViewController* VeyraMainWindow::activeVeyraView() const
{
    return contentsOf<VeyraViewController>(_form.mdiArea->currentSubWindow());
}

SynopticWidget* VeyraMainWindow::activeMap() const
{
    return contentsOf<SynopticWidget>(_form.mdiArea->currentSubWindow());
}

void VeyraMainWindow::setActiveSubWindow(QMdiSubWindow* window)
{
    _form.mdiArea->setActiveSubWindow(window);
    if (window->isMinimized())
        window->showMaximized();
    updateStatusBar();
}

void VeyraMainWindow::showNormalWindows()
{
    QMdiSubWindow* current = _form.mdiArea->currentSubWindow();
    for (QMdiSubWindow* window : _form.mdiArea->subWindowList())
        window->showNormal();
    _form.mdiArea->setActiveSubWindow(current);
}

void VeyraMainWindow::cascade()
{
    showNormalWindows();
    _form.mdiArea->cascadeSubWindows();
}

void VeyraMainWindow::tile()
{
    showNormalWindows();
    _form.mdiArea->tileSubWindows();
}

void VeyraMainWindow::arrangeIcons()
{
    for (QMdiSubWindow* window : _form.mdiArea->subWindowList())
        if (!window->isMinimized())
            window->showMinimized();
}

void VeyraMainWindow::save()
{
    if (VeyraViewController* view = activeVeyraView())
        view->save();
    else if (SynopticWidget* map = activeMap())
        map->save();
}

void VeyraMainWindow::saveAll()
{
    if (SynopticWidget* map = activeMap())
        map->saveAll();
}

void VeyraMainWindow::print()
{
    if (VeyraViewController* view = activeVeyraView())
        view->print();
    else if (SynopticWidget* map = activeMap())
        map->print();
}

void VeyraMainWindow::printPreview()
{
    if (VeyraViewController* view = activeVeyraView())
        view->printPreview();
    else if (SynopticWidget* map = activeMap())
        map->printPreview();
}

void VeyraMainWindow::closeFile()
{
    if (QMdiSubWindow* window = _form.mdiArea->currentSubWindow())
        window->close();
    updateMenus();
}

void VeyraMainWindow::closeAll()
{
    _form.mdiArea->closeAllSubWindows();
    updateMenus();
}

} // namespace veyra
