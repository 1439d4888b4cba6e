#pragma once

#include "apps/batchveyra/BatchForm.h"
#include "apps/batchveyra/Processor.h"
#include "gui/qtutil/ConfigStatus.h"

#include <QMainWindow>

#include <memory>

class QPrinter;

namespace veyra {

class BatchSummary;
class SpatiaLiteDB;
class StatusAgentQLabel;
class SynopticWidget;

/// The window of the batch processor. A run takes place inside `process`, and handles the pending events
/// with every status message, so any command that is enabled can arrive in the middle of it.
class BatchVeyra : public QMainWindow {
    Q_OBJECT

public:
    /// Installs the user's files, as is due before the window is made. False, after telling the user, when
    /// veyra.xml cannot be used.
    [[nodiscard]] static bool prepareUserFiles();

    /// May ask the user where the databases are.
    explicit BatchVeyra(QWidget* parent = nullptr);
    ~BatchVeyra() override;

public slots:
    void changeSoundingDB();
    void updateQCoptions();
    void updateStatusBar(const QString& message = {}, int timeout = 2500);
    void addFiles();
    void toggleSynopticMap();
    void saveSynoptic();
    void saveAllSynoptic();
    void configuration();
    void summary();
    void about();
    /// Starts or resumes the batch; during a run, stops it after the file in hand.
    void process();
    void removeAll();
    void showPath();
    void changeSaveFolder();
    void updateFileCnt();
    /// Stores the save folder and the product choices in veyra.xml.
    void updateConfigFromProds();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QcINFO = FileTableWidget::FileItem::QcINFO;
    using PATHSTATUS = FileTableWidget::FileItem::PATHSTATUS;

    void connectSignals();
    void initializeStatusBar();
    void initConfigSet();
    void tellConfigProblem(const std::string& problem);
    /// The text size and font of the active set, which the whole program shows from the start.
    void applyTextStyle();
    void updateProdsFromConfig();
    void initializeSynopticMap();
    void showMapTitle();

    // Running a batch: BatchControl.cpp
    [[nodiscard]] bool choosesAProduct() const;
    void runBatch();
    void setRunning(bool running);
    void updateBtnStates();
    void statusChanged(int number, const QcINFO& info);
    void derivedSnd(const std::vector<QcINFO>& infos);
    void filesChanged();
    void removeDerivedRows();
    void resetStatus();

    BatchForm _ui;
    StatusAgentQLabel* _statusLabel;
    ConfigStatusLabels _configLabels;
    BatchSummary* _summaryDialog;
    bool _showFullPath = true;

    std::unique_ptr<RegistryXML> _registry;
    std::unique_ptr<BatchVeyraConfigSet> _configSet;
    // Each of these may be null. The map comes last, since it uses the others.
    std::unique_ptr<SoundingDB> _soundingDB;
    std::unique_ptr<SpatiaLiteDB> _geoDB;
    std::unique_ptr<QPrinter> _printer;
    std::unique_ptr<SynopticWidget> _synopticMap;

    Processor::Progress _progress;
    std::vector<std::string> _derivedPaths; ///< the rows that the last batch added to the table
    std::size_t _resumeIndex = 0;           ///< how many files of the list are done
    bool _running = false;
    bool _stopRequested = false;
    bool _batchComplete = false;
    bool _filesChangedInRun = false;
};

} // namespace veyra
