#pragma once

#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QTabWidget;

namespace veyra {

class BusyState;
class DocumentController;
class SoundingDB;
class StatusAgent;
class VeyraView;

/// The window of one sounding file: its pages, its processing, and a copy of the configuration that is its
/// own. It deletes itself when closed.
class VeyraViewController : public QWidget {
    Q_OBJECT

public:
    /// The database may be null. All four are the main window's, and outlive this one.
    VeyraViewController(QPrinter* printer, SoundingDB* db, StatusAgent& status, BusyState& busy,
                        QWidget* parent);
    ~VeyraViewController() override;

    /// Reads the file and makes the pages; call it once, and what follows only when it was true. `message`
    /// receives the reason for a failure, or the reader's warnings. A derived descent names the set that it
    /// works with; any other file gets active set 1.
    [[nodiscard]] bool openFile(const QString& name, QString& message, const std::string& derivedSet = {});

    /// When veyra.xml could not be read as this window was made, as while a user is editing it, the window
    /// takes a copy of these options, the last that the program read well. Call it before `openFile`.
    void fallBackOn(const RegistryXML& lastGood);

    /// Canonical.
    [[nodiscard]] const QString& getFullFileName() const { return _fullPath; }
    [[nodiscard]] QString getStrippedFileName() const;
    /// The descent that the reader split off; empty when there is none.
    [[nodiscard]] QString derivedSndFile() const;
    [[nodiscard]] QString activeConfigSet() const;

    /// The texts of the tabs, in their order.
    [[nodiscard]] QStringList pageNames() const;
    /// The page of the current tab.
    [[nodiscard]] VeyraView* activeView() const;
    [[nodiscard]] bool saveEnabled() const;
    [[nodiscard]] bool printEnabled() const;
    [[nodiscard]] bool recomputeEnabled() const;
    void save();
    void print();
    void printPreview();

    /// Null for none.
    void setSoundingDB(SoundingDB* db);
    void restoreConfigDefaults();
    /// From now on it closes without asking about changed options.
    void discardChanges() { _askOnClose = false; }

public slots:
    /// Quality control, levels, message, database, pages and automatic saving. False when the operator
    /// chose to keep the groups of the message edited by hand, and nothing was done.
    bool process();
    void autoSave();
    /// Turns to the first tab whose text contains the name, in any case. False when there is none.
    bool activateView(const QString& viewName);
    /// Runs the option editor; `nSnds` is the number of windows in the main window.
    void options(int nSnds);

signals:
    /// True makes Recompute blink; false recomputes at once.
    void processRequested(bool flashIcon = true);
    void processDone(const QString& path);
    void errorMessage(const QString& message, bool isCritical, const QString& title);
    /// What processing, storing or saving was to do was not done. Told as `errorMessage` tells, which
    /// says nothing of it.
    void failed(const QString& fault, bool isCritical, const QString& title);
    /// Another tab has become the current one.
    void viewChanged();
    /// The user has answered No to All, which ends the program.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// In tab order.
    enum PageId { Main, Raw, QC, XY, SkewT, Levels, WMO, Comm, Summary, PageCount };

    [[nodiscard]] bool loadConfiguration(const std::string& setName, QString& message);
    void createTabs();
    void addTab(PageId id, VeyraView* page, const QString& text);
    void updateTabs();

    void processAndShow();
    /// Says that the memory ran out, and closes the window.
    void closeHalfProcessed();
    void completeMessageWithoutComm();
    void addSoundingToDB();

    void tabChanged();
    /// Runs `saving` and then tells in one message every file that the pages could not write, and in another
    /// every product that they left out.
    void reportFailedSavesTogether(const std::function<void()>& saving);
    void processRequest(bool flashIcon);
    void levelsChanged();

    void saveConfiguration(bool immediateItemsOnly);
    void writeConfiguration(bool immediateItemsOnly);
    void promptAndSaveConfig();

    QPrinter* _printer;
    SoundingDB* _db;
    StatusAgent& _status;
    BusyState& _busy;
    QString _fullPath;
    RegistryXML _registry;
    std::unique_ptr<VeyraConfigSet> _configSet;
    std::unique_ptr<DocumentController> _doc;

    QTabWidget* _viewWidget;
    VeyraView* _pages[PageCount] = {}; ///< null for those that this sounding does not have
    VeyraView* _enteredPage = nullptr; ///< the one to tell when the user leaves it
    bool _rawChanged = true;
    bool _askOnClose = true;
};

} // namespace veyra
