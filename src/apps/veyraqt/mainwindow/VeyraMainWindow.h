#pragma once

#include "apps/veyraqt/mainwindow/BusyState.h"
#include "apps/veyraqt/mainwindow/MainWindowForm.h"
#include "gui/qtutil/ConfigStatus.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMdiSubWindow;
class QMetaMethod;
class QPrinter;

namespace veyra {

class RegistryXML;
class SoundingDB;
class SpatiaLiteDB;
class StatusAgentQLabel;
class SynopticWidget;
class VeyraConfigSet;
class VeyraViewController;

/// The editor's main window. It holds a window for each open sounding and at most one synoptic map, and
/// owns what they share: the printer, the databases and the status label.
class VeyraMainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int maxSoundings = 100;

    /// Installs the user's files, and ends the process with status 1 when veyra.xml cannot be used.
    /// With `noDialogs` errors, warnings and every message box go to the log alone, and nothing that
    /// would wait for an answer is shown.
    explicit VeyraMainWindow(bool noDialogs);
    ~VeyraMainWindow() override;

    /// Null when there is no window, or the map is the active one.
    [[nodiscard]] VeyraViewController* activeVeyraView() const;

    /// Of this window's own options. Sounding windows always read the file that the settings name.
    [[nodiscard]] QString getVeyraXMLPath() const;
    void setVeyraXMLPath(const QString& path) { _xmlPathOverride = path; }

public slots:
    /// Opens and processes the file, or brings forward the window that has it.
    void processFile(const QString& filename);
    /// Reprocesses the active sounding.
    void recompute();
    /// Reads veyra.xml again. False when it cannot be used; the options then stay as they were.
    bool initConfigSet();
    /// Lets the user choose another sounding database.
    void changeSoundingDB();
    void disableDialogs(bool disable);

signals:
    /// The sounding has been processed and stored.
    void updateSounding(const QString& path);
    /// The file was not opened, for the reason given. The window shows it in a box, but logs it only when
    /// nothing receives this, such as a script that says it itself.
    void openFailed(const QString& path, const QString& reason);
    /// What the processing of a sounding was to store or save was not done, for the reason given. The window
    /// shows it in a box, but logs it only when nothing receives this.
    void processingFailed(const QString& fault);
    /// The program is to end: the window was closed, or the user has answered No to All.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class TEXTCHANGE { None = 0, Larger = 1, Smaller = -1 };

    void initializeStatusBar();
    [[nodiscard]] bool checkConfigFile();
    void startUp();
    [[nodiscard]] QString optionText(std::string_view name) const;
    [[nodiscard]] QPrinter* printer();
    void updateStatusBar(const QString& status = {}, int timeout = 2500);
    void showConfigStatus();
    void setAppStyleSheet(TEXTCHANGE dir);
    void displayErrorMessage(const QString& errorMessage, bool isCritical, const QString& dialogTitle);
    void reportFailedOpen(const QString& path, const QString& reason, const QString& dialogTitle);
    void reportFailedProcessing(const QString& fault, bool isCritical, const QString& dialogTitle);
    /// In a box, and in the log unless the signal has a receiver, such as a script that says it itself.
    void tellUnlessReceived(const QMetaMethod& signal, const QString& text, bool isCritical,
                            const QString& dialogTitle);
    void processRequested(bool flashIcon);
    void showRecomputeIcon(bool alternate);
    void quitWithoutAsking();

    void configuration();
    void options();
    void restoreDefaults();
    void about();
    void UserManual();
    void VeyraDocs();
    void ConfigLog();
    void openDocument(const QString& path, const QString& failure);

    // Menus and sub-windows: MainWindowMenus.cpp
    void connectSignals();
    void updateMenus();
    void updateMenuFile();
    void updateRecentFileActions();
    void updateMenuWindow();
    [[nodiscard]] std::vector<VeyraViewController*> soundingWindows() const;
    [[nodiscard]] SynopticWidget* activeMap() const;
    void setActiveSubWindow(QMdiSubWindow* window);
    void showNormalWindows();
    void cascade();
    void tile();
    void arrangeIcons();
    void save();
    void saveAll();
    void print();
    void printPreview();
    void closeFile();
    void closeAll();

    // Opening files: MainWindowFiles.cpp
    void open();
    void openDropped(const QStringList& files);
    /// False when there is no room for another sounding. With a `derivedSet` the file is a descent derived
    /// from an ascent, and is processed with that set.
    bool openOrActivate(const QString& filename, const std::string& derivedSet = {});
    [[nodiscard]] QMdiSubWindow* findView(const QString& filename) const;
    /// Null when the file could not be opened.
    VeyraViewController* createViewsAndProcessFile(const QString& fileName,
                                                   const std::string& derivedSet = {});
    /// False when there is no room for it.
    bool processDerivedFile(const QString& path);

    // The map and the databases: MainWindowSynoptic.cpp
    void openSoundingDB();
    void handOutSoundingDB(SoundingDB* db);
    void synoptic();
    void synopticDestroyed();
    void updateSynopticMapTitle();

    MainWindowForm _form{*this};
    BusyState _busy{*this};
    StatusAgentQLabel* _statusLabel = nullptr;
    std::optional<ConfigStatusLabels> _configLabels;
    QTimer _startUpTimer;
    QTimer _blinkTimer;
    bool _alternateIcon = false;

    // Each may use those before it.
    std::unique_ptr<QPrinter> _printer;
    std::unique_ptr<RegistryXML> _registry;
    std::unique_ptr<VeyraConfigSet> _configSet;
    std::unique_ptr<SoundingDB> _soundingDB; ///< null when none could be opened
    QString _soundingDBFault;                ///< why not, when the file that veyra.xml names is unusable
    std::unique_ptr<SpatiaLiteDB> _geoDB;    ///< open while there is a map
    SynopticWidget* _synoptic = nullptr;

    int _textSize = 12;
    QString _fontFamily = "Arial";
    bool _noDialogs;
    QString _xmlPathOverride;
};

} // namespace veyra
