#pragma once

#include <QCoreApplication>

#include <vector>

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;

namespace veyra {

/// The widgets and the commands of the main window, which owns them.
struct MainWindowForm {
    Q_DECLARE_TR_FUNCTIONS(VeyraMainWindow)

public:
    explicit MainWindowForm(QMainWindow& window);

    /// Save and Close speak of the map while that is the active window.
    void labelForMap(bool map) const;
    /// Empties the Window menu but for its commands.
    void resetWindowMenu() const;

    QAction* open = nullptr;
    QAction* close = nullptr;
    QAction* quit = nullptr;
    QAction* toolbar = nullptr;
    QAction* statusbar = nullptr;
    QAction* about = nullptr;
    QAction* userManual = nullptr;
    QAction* veyraDocs = nullptr;
    QAction* save = nullptr;
    QAction* recompute = nullptr;
    QAction* options = nullptr;
    QAction* restoreDefaults = nullptr;
    QAction* cascade = nullptr;
    QAction* tile = nullptr;
    QAction* arrangeIcons = nullptr;
    QAction* print = nullptr;
    QAction* printPreview = nullptr;
    QAction* closeAll = nullptr;
    QAction* configuration = nullptr;
    QAction* configLog = nullptr;
    QAction* synoptic = nullptr;
    QAction* saveAll = nullptr;
    std::vector<QAction*> recentFiles;
    QAction* recentSeparator = nullptr;

    QMdiArea* mdiArea;
    QMenuBar* menuBar;
    QMenu* menuFile = nullptr;
    QMenu* menuWindow = nullptr;
    QStatusBar* statusBar;
    QToolBar* toolBar;

private:
    void createActions(QMainWindow& window);
    void createMenus();
};

} // namespace veyra
