#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace veyra {

class GeoMapView;
class SpatiaLiteDB;

/// The widgets of the synoptic window, which owns them.
struct SynopticForm {
    SynopticForm(QWidget& window, SpatiaLiteDB& geoDB);

    QFrame* mapFrame;
    GeoMapView* map;

    QPushButton* reset;
    QRadioButton* modePan;
    QRadioButton* modeSelect;
    QRadioButton* modeZoom;
    QCheckBox* tdry;
    QCheckBox* dp;
    QCheckBox* wind;
    QCheckBox* presht;
    QCheckBox* time;
    QCheckBox* grid;
    QCheckBox* placeNames;

    QComboBox* levelSelect;
    QLabel* soundingCount;
    QPushButton* deleteChecked;
    QPushButton* selectAll;
    QPushButton* changeDB;
    QTableView* soundingView;

private:
    QWidget* buildMouseModes();
    QWidget* buildFeatures();
    QWidget* buildControls();
    QLayout* buildLevelRow();
    QLayout* buildCountRow();
    QLayout* buildButtonRow();
    QWidget* buildBrowser();

    Q_DECLARE_TR_FUNCTIONS(SynopticWidget)
};

} // namespace veyra
