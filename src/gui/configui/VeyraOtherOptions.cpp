#include "gui/configui/VeyraOtherOptions.h"

#include "core/config/VeyraConfigSet.h"
#include "gui/configui/OptionEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veyra {

namespace {

using namespace rule;

// clang-format off
constexpr Caption qcModeButtons[] = {
    {"_DoQCNone", "None", "Visualization mode, no QC processing is performed"},
    {"_DoQCNormal", "Normal", "Normal QC processing, with all procedures applied and all products generated"},
    {"_DoQCPassThrough", "Pass through", "QC products are generated, but with no QC processing applied"},
    {"_DoQCTDDryBias", "TD dry bias only", "TD dry bias is the only processing applied"},
};
constexpr OptionChoice qcModeChoice{"DoQC", {"_groupBox_DoQC", "QC Processing"}, qcModeButtons, 1};

constexpr OptionField productSwitches[] = {
    {"DoLevels", "_optionDoLevels", onOff, "Enable levels generation", "Levels"},
    {"DoWMO", "_optionDoWMO", onOff, "Enable WMO message generation", "WMO Message"},
};

constexpr LabelledField thresholds[] = {
    {{"_levelsThreshold_labelTEMP", "Temperature (degC)"},
     {"TdryLevelDelta", "_tdryThreshold", number(0.001, 100, "temperature threshold"),
      "GDL limit for temperature levels"}},
    {{"_levelsThreshold_labelRH", "RH (%)"},
     {"RHLevelDelta", "_rhThreshold", number(0.001, 100, "RH threshold"), "GDL limit for RH levels"}},
    {{"_levelsThreshold_labelWSPD", "Wind Speed (kts)"},
     {"WspdLevelDelta", "_wspdThreshold", number(0.001, 100, "wind speed threshold"),
      "GDL limit for wind speed levels"}},
    {{"_levelsThreshold_labelDIRECTION", "Wind direction (deg)"},
     {"WdirLevelDelta", "_wdirThreshold", number(0.001, 100, "wind direction threshold"),
      "GDL limit for wind direction levels"}},
    {{"_levelsThreshold_labelWSPBELOW", "Wspd below 850mb (kts)"},
     {"Wspd850LevelDelta", "_wspdSub850Threshold", number(0.001, 100, "wind speed below 850mb threshold"),
      "GDL limit for wind speed levels, dropsondes below 850mb"}},
};

constexpr LabelledField dropsonde[] = {
    {{"_dropsondeParam_labelMass", "Dropsonde mass"},
     {"DropSondeMass", "_dropSondeMass", number(1, 10000, "dropsonde mass"), "Dropsonde mass"},
     {"_dropsondeParam_labelGrams", "grams"}},
    {{"_dropsondeParam_labelChuteArea", "Parachute area"},
     {"ChuteArea", "_chuteArea", number(1, 1000000, "dropsonde parachute area"),
      "Dropsonde parachute cross-section area"},
     {"_dropsondeParam_labelSquareCM", "cm^2"}},
    {{"_dropsondeParam_labelBlendLength", "Blend length"},
     {"BlendLength", "_blendLength", number(1, 1000, "dropsonde blend length"),
      "Interval for blending less-smoothed near surface dropsonde data"},
     {"_dropsondeParam_labelSeconds", "seconds"}},
    {{"_dropsondeParam_labelCabinTemp", "Cabin temperature"},
     {"CabinTemp", "_cabinTemp", number(-100, 100, "dropsonde cabin temperature"),
      "Estimated ambient temperature prior to dropsonde launch (affects temperature equilibration)"},
     {"_dropsondeParam_labeldegC", "degC"}},
};

constexpr Caption rhChannelButtons[] = {
    {"_RHchannelKORTU", "KORTU Selected", "Use the RH selected by KORTU"},
    {"_RHchannel1", "Channel 1", "Use the KORTU channel one RH"},
    {"_RHchannel2", "Channel 2", "Use the KORTU channel 2 RH"},
};
constexpr OptionChoice rhChannel{"RHchoice", {"_groupBox_RHChannel", "RH Channel"}, rhChannelButtons, 2};

constexpr OptionField dropsondeSwitches[] = {
    {"DropsondeHitSfc", "_dropHitSfc", onOff,
     "Dropsonde hit the surface (required for upward altitude integration)", "Dropsonde hit surface"},
    {"SfcAltUnknown", "_sfcAltUnknown", onOff,
     "Surface altitude is unknown (prevents upward altitude integration)", "Surface altitude unknown"},
    {"DiscardBadCrcData", "_discardBadCrcData", onOff,
     "Automatically discard data frames containing CRC errors", "Discard frames with CRC errors"},
    {"DiscardBadSondeId", "_discardBadSondeId", onOff,
     "Automatically discard data frames containing the wrong sonde ID", "Discard frames with wrong sonde ID"},
    {"UseTheoryVentRate", "_useTheoryVentRate", onOff,
     "", "Use theoretical fall rate (instead of actual)\nfor sensor ventilation rate"},
};

constexpr LabelledField dragCoefficient[] = {
    {{"_dropsondeParam_labelDragCoef", "Parachute coefficient of Drag"},
     {"DragCoef", "_dragCoef", number(0.001, 1, "dropsonde drag coefficient"),
      "Dropsonde parachute coefficient of drag"}},
};

constexpr LabelledField tropopause[] = {
    {{"_TLD_mainLabel", "Lapse smoothing wavelength (s)"},
     {"TropSmoothWL", "_tropSmoothWL", number(1, 1000, "tropopause WL"),
      "Temperature smoothing wavelength for tropopause detection"}},
};

constexpr OptionField miscellaneousSwitches[] = {
    {"SetHtsMissing", "_setHtsMissing", onOff, "Set all heights as missing", "Set heights missing"},
    {"OpenMaximized", "_optionOpenMaximized", onOff,
     "Maximize the application at startup", "Open maximized\non startup"},
    {"descendingNILP", "_descendingNILP", onOff,
     "Enable detection and creation of a descending NILP sounding", "Descending NILP"},
    {"AutoFile", "_optionAutoFileChooser", onOff,
     "Automatically open the file browser at startup", "Open file browser \non startup"},
    {"ReportObservedPos", "_reportObservedPos", onOff,
     "Use the observed position, rather than integrating winds for position",
     "Report observed \nposition instead of \nintegrated winds position"},
    {"QcDiagFile", "_generateDiagnosticFile", onOff,
     "<html><head/><body><p>Generate a diagnostic file (for program debugging). "
     "The file path is listed in the summary.</p></body></html>",
     "Generate Q/C diagnostics\nfile (restart required)"},
    {"UseIgnoredLaunch", "_useIgnoredLau", onOff,
     "Use ignored launch data for calculations of geopotential height and equilibration time",
     "Use launch data for calculations\neven when ignored"},
};

constexpr LabelledField interpolation[] = {
    {{"_misc_labelPII", "Position interpolation (winds)\ninterval"},
     {"PosInterpSpan", "_posInterpSpan", number(1, 10000, "position interpolation interval"),
      "Maximum interval over which interpolated winds will be calculated"},
     {"_misc_labelSeconds", "(s)"}},
    {{"_misc_labelPII_3", "Geopotential alt interpolation\ninterval"},
     {"AltInterpSpan", "_altInterpSpan", number(1, 10000, "geopotential alt interpolation interval"),
      "Maximum interval over which interpolated winds will be calculated"},
     {"_misc_labelSeconds_3", "(s)"}},
};

constexpr LabelledField comment{
    {"label_2", "QC Comment (JOV File Only)"},
    {"QCDisclaimer", "_qcDisclaimer", anyText, "Disclaimer to be added to JOV format output files"}};

constexpr OptionField fixedDirEnabled{"FixedSrcEnabled", "_fixedDirEnabled", onOff,
    "Enable a preset directory for the data source and output product files", "Enabled"};
constexpr OptionField fixedDir{"FixedSrcDir", "_fixedDir", path,
    "Preset directory for data source and output product files"};
constexpr OptionField kermitDisabled{"DisableKermit", "_disableKermit", onOff,
    "Enable Kermit file transfer to the RODE station", "Disabled"};
constexpr OptionField kermitPath{"KermitPath", "_kermitPath", path, "Path to the Kermit application"};

constexpr LabelledField metadata[] = {
    {{"_metadataOverride_labelAgency", "Agency"},
     {"Agency", "_agency", anyText, "Agency which performed the sounding (e.g. NOAA, Vosk, NASA)"}},
    {{"_metadataOverride_labelDOI", "Dataset DOI"},
     {"DatasetDOI", "_DOI", anyText, "DOI (Digital Object Identifier) of dataset"}},
    {{"_metadataOverride_labelPlatformType", "Platform Type"},
     {"PlatformType", "_platformType", anyText,
      "Platform or aircraft used to launch the sounding (e.g. G-V, C130)"}},
    {{"_metadataOverride_labelPlatformId", "Platform ID"},
     {"PlatformId", "_platformId", anyText, "Platform or aircraft identifier (e.g. NOAA42, N07QZ)"}},
    {{"_metadataOverride_labelProject", "Project"},
     {"Project", "_project", anyText, "Name of project or mission"}},
    {{"_metadataOverride_labelFlight", "Flight/IOP"},
     {"Flight", "_flight", anyText, "Name of flight or IOP within a project or mission"}},
};
// clang-format on

constexpr int narrowestField = 65;

} // namespace

VeyraOtherOptions::VeyraOtherOptions(QWidget* parent, VeyraConfigSet& set, int openWindows)
    : VeyraAdvConfig(parent, set, "_otherOptionsTab", "_otherOptions_topLabel")
{
    // Three columns, so that the page fits a screen 768 pixels high.
    auto* left = new QVBoxLayout;
    left->addWidget(processingGroup());
    left->addWidget(groupBox({"_groupBox_levelsThreshold", "Levels Threshold"}, labelsBehind(thresholds)));
    left->addWidget(groupBox({"_groupBox_TLD", "Tropopause Levels Detection"}, labelsBehind(tropopause)));
    left->addWidget(groupBox({"groupBox_MetadataOverride", "Metadata Add/Override"}, labelsBehind(metadata)));
    auto* middle = new QVBoxLayout;
    middle->addWidget(dropsondeGroup());
    for (QWidget* group : pathGroups())
        middle->addWidget(group);
    auto* right = new QVBoxLayout;
    right->addWidget(miscellaneousGroup());
    auto* columns = new QHBoxLayout;
    for (QVBoxLayout* column : {left, middle, right}) {
        column->addStretch();
        columns->addLayout(column);
    }
    setContents(columns);

    updateFormFromConfig();
    connect(&choiceOf("DoQC"), &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            syncQcOptions();
    });
    if (openWindows > 0)
        lockQcMode();
}

void VeyraOtherOptions::updateFormFromConfig()
{
    VeyraAdvConfig::updateFormFromConfig();
    if (config().boolValue(fixedDirEnabled.option))
        replaceMissingFolder(fixedDir.option, tr("Invalid Fixed Data Source and Destination Directory"),
                             tr("fixed data source and destination"));
}

QWidget* VeyraOtherOptions::processingGroup()
{
    auto* products = new QVBoxLayout;
    for (const OptionField& field : productSwitches)
        products->addWidget(bind(field));
    products->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(bind(qcModeChoice, Qt::Vertical));
    row->addLayout(products);
    return groupBox({"_groupBox_processing", "Processing"}, row);
}

QWidget* VeyraOtherOptions::dropsondeGroup()
{
    auto* row = new QHBoxLayout;
    row->addLayout(labelsBefore(dropsonde));
    row->addSpacing(6);
    row->addWidget(bind(rhChannel, Qt::Vertical));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addLayout(row);
    for (const OptionField& field : dropsondeSwitches)
        column->addWidget(bind(field));
    column->addLayout(labelsBefore(dragCoefficient));
    return groupBox({"_groupBox_dropsondeParam", "Dropsonde Parameters"}, column);
}

QWidget* VeyraOtherOptions::miscellaneousGroup()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    for (const OptionField& field : miscellaneousSwitches)
        column->addWidget(bind(field));
    column->addLayout(labelsBefore(interpolation));
    column->addWidget(label(comment.label));
    column->addWidget(bind(comment.field));
    return groupBox({"_groupBox_misc", "Miscellaneous"}, column);
}

std::array<QWidget*, 2> VeyraOtherOptions::pathGroups()
{
    QPushButton* changeDir =
        pushButton({"_changeFixedDir", "Change", "Change the data source and output product directory"});
    connect(changeDir, &QPushButton::clicked, this, &VeyraOtherOptions::changeDirectory);
    QPushButton* changeKermit =
        pushButton({"_changeKermitPath", "Change", "Change the location of the Kermit application"});
    connect(changeKermit, &QPushButton::clicked, this, &VeyraOtherOptions::changeKermitPath);
    return {groupBox({"_groupBox_FSDD", "Fixed Data Source and Destination Directory"},
                     pathRows(fixedDirEnabled, changeDir, fixedDir)),
            groupBox({"groupBox", "Kermit Path (MS Windows RUDIZ 53rd Only)"},
                     pathRows(kermitDisabled, changeKermit, kermitPath))};
}

QLayout* VeyraOtherOptions::labelsBefore(std::span<const LabelledField> fields)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setColumnMinimumWidth(1, narrowestField);
    for (int row = 0; const LabelledField& field : fields) {
        grid->addWidget(label(field.label, Qt::AlignRight), row, 0);
        grid->addWidget(bind(field.field, Qt::AlignRight), row, 1);
        grid->addWidget(label(field.unit), row++, 2);
    }
    return grid;
}

QLayout* VeyraOtherOptions::labelsBehind(std::span<const LabelledField> fields)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int i = 0; const LabelledField& field : fields) {
        const bool aloneInRow = i % 2 == 0 && &field == &fields.back();
        QWidget* edit = bind(field.field, Qt::AlignRight);
        edit->setMinimumWidth(narrowestField);
        grid->addWidget(edit, i / 2, 2 * (i % 2));
        grid->addWidget(label(field.label), i / 2, 2 * (i % 2) + 1, 1, aloneInRow ? 3 : 1);
        ++i;
    }
    return grid;
}

QLayout* VeyraOtherOptions::pathRows(const OptionField& box, QPushButton* change, const OptionField& field)
{
    // One row, which keeps the column short enough for a screen 768 pixels high.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(bind(box));
    row->addWidget(bind(field), 1);
    row->addWidget(change);
    return row;
}

void VeyraOtherOptions::changeDirectory()
{
    browseForFolder(fixedDir.option);
}

void VeyraOtherOptions::changeKermitPath()
{
    QLineEdit& edit = editOf(kermitPath.option);
    const QString program =
        QFileDialog::getOpenFileName(this, tr("Veyra - Browse for Kermit Path"), edit.text());
    if (!program.isEmpty())
        edit.setText(program);
}

void VeyraOtherOptions::syncQcOptions()
{
    const auto mode = static_cast<QcMode>(choiceOf("DoQC").checkedId());
    if (mode == QcMode::None || mode == QcMode::Pass)
        for (const OptionField& product : productSwitches)
            boxOf(product.option).setChecked(false);
    emit qcMode(static_cast<int>(mode));
}

void VeyraOtherOptions::lockQcMode()
{
    const QButtonGroup& modes = choiceOf("DoQC");
    for (QAbstractButton* button : modes.buttons()) {
        button->setToolTip(tr("To change the QC processing you must close all soundings"));
        button->setEnabled(false);
    }
    for (const OptionField& product : productSwitches)
        boxOf(product.option).setEnabled(static_cast<QcMode>(modes.checkedId()) == QcMode::None);
}

} // namespace veyra
