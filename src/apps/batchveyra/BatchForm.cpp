#include "apps/batchveyra/BatchForm.h"

#include "apps/batchveyra/FileTableWidget.h"
#include "gui/qtutil/Named.h"
#include "gui/qtutil/ScreenRoom.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

namespace veyra {

namespace {

struct ActionRow {
    QAction* BatchForm::*action;
    const char* name;
    const char* text;
    const char* shortcut;
    const char* icon;
    const char* toolTip; ///< when it is not the text
};

struct ProductRow {
    const char* name;
    const char* text;
    std::string_view option;
    bool needsQc;
    const char* toolTip;
};

// clang-format off
constexpr ActionRow actionRows[] = {
    {&BatchForm::addFiles,        "_actionAddFiles",        "Add &Files",                  "Ctrl+F",       ":/veyra_icons/open.png"},
    {&BatchForm::process,         "_actionProcess",         "Process",                     "Ctrl+P",       ":/veyra_icons/recompute1.png"},
    {&BatchForm::configuration,   "_actionConfiguration",   "QC &Configuration",           "Ctrl+C",       ":/veyra_icons/settings.png", "Settings"},
    {&BatchForm::summary,         "_actionSummary",         "QC &Summary",                 "Ctrl+Shift+S", ":/veyra_icons/summary.png"},
    {&BatchForm::toggleSynoptic,  "_actionToggleSynoptic",  "Show/Hide Synoptic &Map",     "Ctrl+M",       ":/Images/World.png"},
    {&BatchForm::saveSynoptic,    "_actionSaveSynoptic",    "Save Current Synoptic Level", "Ctrl+L",       ":/veyra_icons/save.png"},
    {&BatchForm::saveAllSynoptic, "_actionSaveAllSynoptic", "Save All Synoptic Levels",    "Ctrl+S",       ":/veyra_icons/saveAll.png"},
    {&BatchForm::quit,            "_actionQuit",            "&Quit",                       "Ctrl+Q"},
    {&BatchForm::about,           "_actionAbout",           "&About",                      "Ctrl+A",       ":/veyra_icons/about.png", "About Veyra"},
};

constexpr ProductRow productRows[] = {
    // name             text                   option               needsQc
    {"_rawNetCDF",      "Raw NetCDF",          "BatchSaveRawCDF",   false, "Save raw data in NetCDF format"},
    {"_rawDresk",       "Raw Dresk",           "BatchSaveRawXJD",   false, "Save raw data in Vosk/DRESK format"},
    {"_rawCsv",         "Raw CSV",             "BatchSaveRawCSV",   false},
    {"_rawJov",         "Raw JOV",             "BatchSaveRawJOV",   false, "Save raw data in Vosk/JOV format"},
    {"_qcNetCDF",       "QC netCDF",           "BatchSaveQCCDF",    true,  "Save QC data in NetCDF format"},
    {"_qcDresk",        "QC Dresk",            "BatchSaveQCXJD",    true,  "Save QC data in Vosk/DRESK format"},
    {"_qcCsv",          "QC CSV",              "BatchSaveQCCSV",    true,  "Save QC data in CSV format"},
    {"_qcJov",          "QC JOV",              "BatchSaveQCJOV",    true,  "Save QC data in Vosk/JOV format"},
    {"_qcFrd",          "QC FRD",              "BatchSaveQCFRD",    true,  "Save QC data in NOAA/HRD FRD format"},
    {"_qcBufr",         "QC BUFR",             "BatchSaveQCBUFR",   true,  "Save QC data in BUFR format"},
    {"_wmo",            "WMO",                 "BatchSaveWMO",      true,  "Save WMO message"},
    {"_dererADU",       "Skew-T (svg)",        "BatchSaveDereRAdu", true,  "Save the Skew-T in SVG format"},
    {"_skewtPNG",       "Skew-T (png)",        "BatchSaveSkewTPng", true,  "Save the Skew-T in PNG format"},
    {"_synopticLevels", "Synoptic Map Levels", "BatchSaveLevels",   false, "Save levels to the synoptic map database"},
};
// clang-format on

/// With `points` 0 the size stays.
QLabel* makeLabel(const char* name, const QString& text, bool bold, int points = 0)
{
    auto* label = named<QLabel>(name, text);
    label->setTextFormat(Qt::PlainText);
    QFont font;
    font.setBold(bold);
    if (points > 0)
        font.setPointSize(points);
    label->setFont(font);
    return label;
}

} // namespace

BatchForm::BatchForm(QMainWindow& window)
{
    window.setObjectName("BatchVeyra");
    resizeWithinScreen(window, {971, 775});
    window.setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    window.setStatusBar(named<QStatusBar>("_statusBar"));
    buildActions(window);
    buildMenus(window);

    auto* central = named<QWidget>("centralwidget");
    auto* columns = new QHBoxLayout(central);
    columns->addLayout(buildLeftColumn());
    columns->addLayout(buildRightColumn(), 1);
    window.setCentralWidget(central);
}

void BatchForm::buildActions(QMainWindow& window)
{
    for (const ActionRow& row : actionRows) {
        auto* action = named<QAction>(row.name, QIcon(row.icon), tr(row.text), &window);
        action->setShortcut(QKeySequence(row.shortcut));
        action->setToolTip(tr(row.toolTip));
        this->*row.action = action;
    }
    toggleSynoptic->setCheckable(true);
}

void BatchForm::buildMenus(QMainWindow& window) const
{
    auto* menuBar = named<QMenuBar>("menubar");
    auto* fileMenu = named<QMenu>("_menuFile", tr("&File"), menuBar);
    auto* helpMenu = named<QMenu>("menuHelp", tr("&Help"), menuBar);
    auto* toolBar = named<QToolBar>("toolBar", tr("toolBar"));

    const QList<QAction*> groups[] = {
        {addFiles, process}, {configuration}, {summary}, {toggleSynoptic, saveSynoptic, saveAllSynoptic}};
    for (const QList<QAction*>& group : groups) {
        fileMenu->addActions(group);
        fileMenu->addSeparator();
        toolBar->addActions(group);
        toolBar->addSeparator();
    }
    fileMenu->addAction(quit);
    helpMenu->addAction(about);
    toolBar->addAction(about);

    menuBar->addMenu(fileMenu);
    menuBar->addMenu(helpMenu);
    window.setMenuBar(menuBar);
    window.addToolBar(toolBar);
}

QWidget* BatchForm::buildProducts()
{
    auto* group = named<QGroupBox>("groupBox", tr("Products"));
    auto* column = new QVBoxLayout(group);
    for (const ProductRow& row : productRows) {
        auto* box = named<QCheckBox>(row.name, tr(row.text));
        box->setToolTip(tr(row.toolTip));
        column->addWidget(box);
        products.push_back({box, row.option, row.needsQc});
    }
    return group;
}

QLayout* BatchForm::buildLeftColumn()
{
    auto* column = new QVBoxLayout;
    column->addWidget(buildProducts());
    column->addStretch();
    return column;
}

QLayout* BatchForm::buildListRow()
{
    auto* row = new QHBoxLayout;
    const auto addButton = [row](const char* name, const QString& text, const QString& toolTip) {
        auto* button = named<QPushButton>(name, text);
        button->setToolTip(toolTip);
        row->addWidget(button);
        return button;
    };

    showPath = addButton("_showPath", tr("Hide File Path"), tr("Show/Hide file path"));
    remove = addButton("_remove", tr("Remove"), tr("Remove selected file(s)"));
    removeAll = addButton("_removeAll", tr("Remove All"), tr("Remove all files"));
    row->addStretch();

    fileNumberStatus = makeLabel("_fileNumberStatus", tr("Total: 0"), true);
    errorStatus = makeLabel("_ErrorStatus", tr("Error"), false, 9);
    for (QLabel* label : {fileNumberStatus, errorStatus}) {
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
    }
    // Until a batch meets its first error.
    errorStatus->hide();
    return row;
}

QLayout* BatchForm::buildRightColumn()
{
    saveFolder = makeLabel("_saveFolder", {}, true);
    saveFolder->setIndent(10);
    changeFolder = named<QPushButton>("_changeFolder", tr("Change Save Folder"));
    fileTable = named<FileTableWidget>("_fileTable");

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(makeLabel("_label", tr(" Save Folder: "), true, 10));
    folderRow->addWidget(saveFolder, 1);
    folderRow->addWidget(changeFolder);

    auto* column = new QVBoxLayout;
    column->addLayout(folderRow);
    column->addWidget(fileTable);
    column->addLayout(buildListRow());
    return column;
}

} // namespace veyra
