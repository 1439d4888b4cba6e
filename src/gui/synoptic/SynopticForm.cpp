#include "gui/synoptic/SynopticForm.h"

#include "gui/qtutil/Named.h"
#include "gui/synoptic/GeoMapView.h"
#include "gui/synoptic/StationLevels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>

namespace veyra {

namespace {

constexpr QRectF world(-180, -90, 360, 180);

/// Fits rows and columns to their contents, but only while it is shown: Qt measures every cell again
/// for each new row, which a long batch would wait for behind its hidden map.
class FittedTableView : public QTableView {
    void showEvent(QShowEvent* /*event*/) override { setResizeMode(QHeaderView::ResizeToContents); }
    void hideEvent(QHideEvent* /*event*/) override { setResizeMode(QHeaderView::Fixed); }

    void setResizeMode(QHeaderView::ResizeMode mode)
    {
        horizontalHeader()->setSectionResizeMode(mode);
        verticalHeader()->setSectionResizeMode(mode);
    }
};

QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return layout;
}

void setPointSize(QWidget& widget, int points)
{
    QFont font;
    font.setPointSize(points);
    widget.setFont(font);
}

} // namespace

SynopticForm::SynopticForm(QWidget& window, SpatiaLiteDB& geoDB)
{
    window.setObjectName("SynopticWidget");
    window.setWindowTitle(tr("Synoptic Map"));
    window.resize(1426, 732);

    mapFrame = named<QFrame>("_mapFrame");
    mapFrame->setFrameStyle(int{QFrame::StyledPanel} | QFrame::Raised);
    setPointSize(*mapFrame, 10);
    map = named<GeoMapView>("_map", geoDB, world, QColor("lightblue"));
    (new QVBoxLayout(mapFrame))->addWidget(map);

    auto* panel = new QVBoxLayout;
    panel->addWidget(buildControls());
    panel->addWidget(buildBrowser(), 1);

    auto* layout = new QGridLayout(&window);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(mapFrame, 0, 0);
    layout->addLayout(panel, 0, 1);
    layout->setColumnStretch(0, 5);
    layout->setColumnStretch(1, 2);
}

QWidget* SynopticForm::buildMouseModes()
{
    modePan = named<QRadioButton>("_modePan", tr("Pan"));
    modeSelect = named<QRadioButton>("_modeSelect", tr("Select"));
    modeZoom = named<QRadioButton>("_modeZoom", tr("Zoom"));
    modeZoom->setChecked(true);

    auto* box = named<QGroupBox>("_mouseModes", tr("Mouse Behavior"));
    box->setToolTip(
        tr("You can also cycle through \nthe mouse behavior choices by \n"
           "double clicking on the map. \n\nRight click on the map \nto back up one zoom level."));
    box->setLayout(row({modePan, modeSelect, modeZoom}));
    return box;
}

QWidget* SynopticForm::buildFeatures()
{
    auto* box = named<QGroupBox>("_features", tr("Features"));
    auto* layout = new QGridLayout(box);
    const auto add = [layout](const char* name, const QString& text, int line, int column, int span = 1) {
        auto* feature = named<QCheckBox>(name, text);
        feature->setChecked(true);
        layout->addWidget(feature, line, column, 1, span);
        return feature;
    };
    tdry = add("_tdry", tr("Tdry"), 0, 0);
    dp = add("_dp", tr("DP"), 0, 1);
    wind = add("_wind", tr("Wind"), 0, 2);
    presht = add("_presht", tr("Sfc Pres/Ht"), 1, 0, 2);
    time = add("_time", tr("Time"), 1, 2);
    grid = add("_grid", tr("Grid"), 2, 0);
    placeNames = add("_placeNames", tr("Place Names"), 2, 2);
    placeNames->setChecked(false);
    return box;
}

QWidget* SynopticForm::buildControls()
{
    reset = named<QPushButton>("_reset", tr("Reset"));

    auto* box = named<QGroupBox>("_controlsGroup");
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    layout->addWidget(reset);
    layout->addWidget(buildMouseModes());
    layout->addWidget(buildFeatures());
    return box;
}

QLayout* SynopticForm::buildLevelRow()
{
    auto* label = named<QLabel>("_levelLabel", tr("Station Level  "));
    QFont bold;
    bold.setBold(true);
    label->setFont(bold);

    levelSelect = named<QComboBox>("_levelSelect");
    levelSelect->setToolTip(tr("Select the pressure level"));
    for (const StationLevel& level : stationLevels) {
        levelSelect->addItem(tr(level.name));
        if (level.type == StationLevel::Surface)
            levelSelect->setCurrentIndex(levelSelect->count() - 1);
    }
    levelSelect->setMaxVisibleItems(levelSelect->count());
    return row({label, levelSelect});
}

QLayout* SynopticForm::buildCountRow()
{
    soundingCount = named<QLabel>("_soundingCount");
    QHBoxLayout* layout = row({named<QLabel>("_soundingLabel", tr("Soundings:")),
                               named<QLabel>("_soundingLabel1", tr("(plotted/total)")), soundingCount});
    layout->addStretch();
    return layout;
}

QLayout* SynopticForm::buildButtonRow()
{
    deleteChecked = named<QPushButton>("_delete", tr("Delete"));
    deleteChecked->setToolTip(tr("Delete the checked soundings\nfrom the soundings database"));
    selectAll = named<QPushButton>("_selectAll");
    changeDB = named<QPushButton>("_changeDB", tr("Change DB"));
    changeDB->setToolTip(tr("Change sounding\ndatabase"));
    return row({deleteChecked, selectAll, changeDB});
}

QWidget* SynopticForm::buildBrowser()
{
    soundingView = named<FittedTableView>("_soundingView");
    setPointSize(*soundingView, 9);
    soundingView->setSelectionMode(QAbstractItemView::MultiSelection);
    soundingView->setSortingEnabled(true);
    soundingView->setContextMenuPolicy(Qt::ActionsContextMenu);
    soundingView->horizontalHeader()->setDefaultSectionSize(50);
    soundingView->verticalHeader()->hide();
    soundingView->verticalHeader()->setMinimumSectionSize(15);

    auto* box = named<QGroupBox>("_browserBox");
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(buildLevelRow());
    layout->addLayout(buildCountRow());
    layout->addLayout(buildButtonRow());
    layout->addWidget(soundingView);
    return box;
}

} // namespace veyra
