#pragma once

#include "db/SoundingDB.h"

#include <QSet>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QGraphicsItemGroup;
class QItemSelection;
class QPrinter;

namespace veyra {

class SoundingProxyModel;
class SoundingTableModel;
class SpatiaLiteDB;
struct StationLevel;
struct SynopticForm;

/// The synoptic window: the list of stored soundings, and a map with a station model for each one that
/// is selected. It deletes itself when closed (`Qt::WA_DeleteOnClose`).
class SynopticWidget : public QWidget {
    Q_OBJECT

public:
    /// `geoDB` is read here and not used afterwards. `soundingDB` may be null; it and the printer stay
    /// the caller's.
    SynopticWidget(SpatiaLiteDB& geoDB, SoundingDB* soundingDB, QPrinter* printer, QWidget* parent = nullptr);
    ~SynopticWidget() override;

    /// Clears the map and its title and lists the soundings of `db`. Pass null before closing the old one.
    void setSoundingDB(SoundingDB* db);

    /// Shown at the top left, above the path of the database.
    void setMapTitle(const std::string& title);

    /// Switch it off while something else, such as a running batch, relies on the open database.
    void setChangeDBEnabled(bool enabled);

public slots:
    /// The sounding was just stored or updated: reads the list again, and plots the sounding if it is new.
    void addNewSounding(const QString& path);

    /// Writes the map as a picture.
    void save();
    /// Writes one picture for each level that has data.
    void saveAll();
    void print();
    void printPreview();
    void mapPreview(QPrinter* printer);

signals:
    /// Asks the owner to open, and so reprocess, the file.
    void openSounding(const QString& filename);
    /// Asks the owner to let the user choose another database, and to answer with `setSoundingDB`.
    void changeSoundingDB(const QString& openedDB);

private:
    void connectControls();
    void connectList();
    [[nodiscard]] QString databasePath() const;
    void readSoundings();

    // The list: SynopticList.cpp
    void showSoundings();
    bool dropDeletedRows();
    [[nodiscard]] QString nameAt(int shownRow) const;
    void selectedSoundings(const QItemSelection& selected, const QItemSelection& deselected);
    void selectAllSoundings();
    void selectPlottedRows();
    void showPlotted(const QString& onlyName = {});
    void offerPlotAll(bool plot);
    void removeStationModel(const QString& path);
    void setProcess();
    void processSounding(const QString& path);
    void deleteSoundings();
    void deleteSounding(const QString& path);

    // The station models
    void levelChanged();
    /// Builds the models of all plotted soundings anew, or only of those with the name.
    void updateStationModel(const QString& onlyName = {});
    void addStationModel(const SoundingDB::Sounding& sounding);
    void showModelPart(unsigned long part, bool shown);

    // Pictures: SynopticPictures.cpp
    [[nodiscard]] QPixmap grabMap();

    std::unique_ptr<SynopticForm> _form;
    SoundingDB* _soundingDB = nullptr;
    QPrinter* _printer;
    SoundingTableModel* _tableModel;
    SoundingProxyModel* _proxyModel;
    QGraphicsItemGroup* _stationGroup;
    QString _processText = tr("Reprocess this sounding with Veyra");
    QString _removeText = tr("Remove this sounding from synoptic map");

    std::vector<SoundingDB::Sounding> _soundings; ///< as last read
    QSet<QString> _plotted;                       ///< file names without their folders
    const StationLevel* _stationLevel = nullptr;
    unsigned long _modelParts = 0xff;
    bool _levelHasData = false;
    bool _offersPlotAll = true;
    bool _changingSelection = false; ///< set while the change is not the user's
};

} // namespace veyra
