#include "apps/veyraqt/mainwindow/MainWindowForm.h"

#include "apps/veyraqt/mainwindow/RecentFiles.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/ScreenRoom.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace veyra {

namespace {

using Form = MainWindowForm;

struct ActionRow {
    QAction* Form::*action;
    const char* name;
    const char* text;
    const char* statusTip;
    const char* shortcut = "";
    const char* icon = "";
    const char* shortText = ""; ///< under the icon, and as its tool tip
};

// clang-format off
constexpr ActionRow actionRows[] = {
    {&Form::open, "_actionOpen", "&Open...", "Open an existing sounding file",
        "Ctrl+O", ":/veyra_icons/open.png", "Open"},
    {&Form::close, "_actionClose", "&Close...", "Close the active sounding file", "Ctrl+F4"},
    {&Form::quit, "_actionQuit", "&Quit", "Quit the application", "Ctrl+Q"},
    {&Form::toolbar, "_actionToolbar", "&Toolbar", "Show or hide the toolbar"},
    {&Form::statusbar, "_actionStatusbar", "&Status Bar", "Show or hide the status bar", "", "", "Status"},
    {&Form::about, "_actionAbout", "&About Veyra...", "Display program information, version number and copyright",
        "", ":/veyra_icons/about.png", "About Veyra"},
    {&Form::userManual, "_actionUserManual", "Veyra &User Manual...", "Open Veyra User Manual (PDF)",
        "", ":/veyra_icons/pdf.png", "Veyra User Manual"},
    {&Form::veyraDocs, "_actionVeyraDocs", "VeyraDocs", "Open Veyra documentation site",
        "", ":/veyra_icons/veyra.ico", "Veyra online documentation"},
    {&Form::save, "_actionSave", "&Save...", "Save the active document",
        "Ctrl+S", ":/veyra_icons/save.png", "Save"},
    {&Form::recompute, "_actionRecompute", "&Recompute", "Reprocess the sounding file",
        "", ":/veyra_icons/recompute1.png", "Recompute"},
    {&Form::options, "_actionOptions", "&Options", "Change advanced processing options",
        "", ":/veyra_icons/settings.png"},
    {&Form::restoreDefaults, "_actionRestoreDefaults", "Restore &Defaults", "Reset QC processing options to default"},
    {&Form::cascade, "_actionCascade", "&Cascade", "Arrange windows so they overlap"},
    {&Form::tile, "_actionTile", "&Tile", "Arrange windows as non-overlapping tiles"},
    {&Form::arrangeIcons, "_actionArrangeIcons", "&Arrange Icons", "Arrange icons at the bottom of the window"},
    {&Form::print, "_actionPrint", "&Print...", "Change the printing options or print the current view",
        "Ctrl+P", ":/veyra_icons/print.png"},
    {&Form::printPreview, "_actionPrintPreview", "Print Pre&view...", "Display full pages"},
    {&Form::closeAll, "_actionCloseAll", "Close &All", "Close all open sounding files", "Ctrl+Shift+F4"},
    {&Form::configuration, "_actionConfiguration", "Config&uration...", "Manage the Veyra configuration sets",
        "Ctrl+U", ":/veyra_icons/settings.png"},
    {&Form::configLog, "_actionConfigLog", "Veyra &Config Log", "Open Veyra Configuration Log (txt)",
        "", ":/veyra_icons/document.png"},
    {&Form::synoptic, "_actionSynoptic", "Synoptic &Map", "Open the synoptic map", "Ctrl+M", ":/Images/World.png"},
    {&Form::saveAll, "_actionSaveAll", "Save All Synoptic &Levels", "Save all synoptic levels",
        "Ctrl+L", ":/veyra_icons/saveAll.png"},
};
// clang-format on

constexpr QAction* separator = nullptr;

template <typename Container>
void fill(Container& container, const std::vector<QAction*>& entries)
{
    for (QAction* entry : entries) {
        if (entry == separator)
            container.addSeparator();
        else
            container.addAction(entry);
    }
}

} // namespace

MainWindowForm::MainWindowForm(QMainWindow& window)
    : mdiArea(named<QMdiArea>("_veyraMdiArea")), menuBar(named<QMenuBar>("_menuBar")),
      statusBar(named<QStatusBar>("_statusBar")), toolBar(named<QToolBar>("_toolBar", tr("toolBar")))
{
    window.setObjectName("VeyraMainWindow");
    resizeWithinScreen(window, {1000, 800});
    window.setWindowIcon(QIcon(":/veyra_icons/veyra.png"));

    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* frame = named<QWidget>("_centralFrame");
    (new QVBoxLayout(frame))->addWidget(mdiArea);
    window.setCentralWidget(frame);
    window.setMenuBar(menuBar);
    window.setStatusBar(statusBar);
    toolBar->setMovable(false);
    window.addToolBar(Qt::TopToolBarArea, toolBar);

    createActions(window);
    createMenus();
    fill(*toolBar, {open, save, saveAll, print, separator, recompute, synoptic, separator, about});
}

void MainWindowForm::createActions(QMainWindow& window)
{
    for (const ActionRow& row : actionRows) {
        auto* action = named<QAction>(row.name, tr(row.text), &window);
        action->setStatusTip(tr(row.statusTip));
        action->setShortcut(QKeySequence(row.shortcut));
        action->setIconText(tr(row.shortText));
        action->setToolTip(tr(row.shortText));
        if (*row.icon)
            action->setIcon(QIcon(row.icon));
        this->*row.action = action;
    }
    for (QAction* action : {toolbar, statusbar}) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    for (QAction* action : {options, about})
        action->setMenuRole(QAction::NoRole);
    for (int i = 0; i < recentFiles::maxCount; ++i)
        recentFiles.push_back(new QAction(&window));
}

void MainWindowForm::createMenus()
{
    const auto addMenu = [this](const char* name, const QString& title,
                                const std::vector<QAction*>& entries) {
        auto* menu = named<QMenu>(name, title, menuBar);
        menuBar->addMenu(menu);
        fill(*menu, entries);
        return menu;
    };

    menuFile = addMenu("_menuFile", tr("&File"),
                       {open, configuration, separator, save, saveAll, close, closeAll, separator,
                        printPreview, print, separator});
    fill(*menuFile, recentFiles);
    recentSeparator = menuFile->addSeparator();
    menuFile->addAction(quit);

    addMenu("_menuTools", tr("&Tools"), {options, restoreDefaults, recompute, separator, synoptic});
    addMenu("_menuView", tr("&View"), {toolbar, statusbar});
    menuWindow = addMenu("_menuWindow", tr("&Window"), {});
    resetWindowMenu();
    addMenu("_menuHelp", tr("&Help"), {about, separator, userManual, veyraDocs, configLog});
}

void MainWindowForm::resetWindowMenu() const
{
    menuWindow->clear();
    fill(*menuWindow, {cascade, tile, arrangeIcons, separator});
}

void MainWindowForm::labelForMap(bool map) const
{
    save->setText(map ? tr("&Save Current Synoptic Level...") : tr("&Save..."));
    save->setStatusTip(map ? tr("Save current synoptic level") : tr("Save the active document"));
    close->setText(map ? tr("&Close Synoptic Plot") : tr("&Close..."));
    close->setStatusTip(map ? tr("Close synoptic plot") : tr("Close the active sounding file"));
}

} // namespace veyra
