#pragma once

#include <QDialog>

#include <vector>

class QTabWidget;

namespace veyra {

class SoundingDB;
class VeyraAdvConfig;
class VeyraConfigSet;

/// The option editor: six pages over one configuration set, run with `exec`. It changes the set in memory
/// only. An option that is saved immediately changes as soon as its field passes its check, and Cancel
/// does not undo that; all others change on OK.
class VeyraAdvConfigController : public QDialog {
    Q_OBJECT

public:
    /// The set and the database, which may be null, must outlive the editor. While `openWindows` is above 0
    /// the QC mode is locked. A configured folder that does not exist is reported from here, in a box.
    VeyraAdvConfigController(QWidget* parent, VeyraConfigSet& set, SoundingDB* db, int openWindows);

public slots:
    void setVisible(bool visible) override;
    void okSelected();
    /// Writes every page into the set.
    void applySelected();
    void cancelSelected();

signals:
    /// Emitted with true by every OK, after the pages have been written.
    void saveConfiguration(bool immediateItemsOnly);

private:
    void initializeTabs(VeyraConfigSet& set, SoundingDB* db, int openWindows);
    void addPage(VeyraAdvConfig* page, const QString& title);
    void fitToPages();

    QTabWidget* _tabs;
    std::vector<VeyraAdvConfig*> _pages;
};

} // namespace veyra
