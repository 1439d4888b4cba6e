#include "gui/configui/VeyraGraphConfig.h"

#include "core/config/VeyraConfigSet.h"
#include "gui/configui/OptionEdit.h"
#include "gui/qtutil/TextStyle.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veyra {

namespace {

using namespace rule;

/// Stands for the three options "xyGraph<variable>Min", "...Max" and "...Auto".
struct Scale {
    const char* variable;
    const char* label;
    FieldRule::Range range;
    int maxLength = 0;
};

// clang-format off
constexpr Scale scales[] = {
    {"Pres", "Pres (mb)",   {10, 1100}},
    {"Alt",  "Alt (m)",     {-100, 20000}},
    {"Tdry", "Tdry (degC)", {-1000, 1000}, 10},
    {"RH",   "RH (%)",      {-1, 110},     10},
    {"Wspd", "Wspd (m/s)",  {-500, 500},   10},
    {"Wdir", "Wdir (deg)",  {0, 360},      10},
    {"DzDt", "Dz/Dt (m/s)", {-500, 500}},
    {"Lat",  "Latitude",    {-90, 90}},
    {"Lon",  "Longitude",   {-180, 180}},
};

constexpr Caption scaleColumns[] = {
    {"_xyGraphMin", "Min"}, {"_xyGraphMax", "Max"}, {"_xyGraphAuto", "AutoScale"}};

constexpr Caption scaleExplanation{"_xyGraphLimits",
    "Set the min/max scale limits for XY graph. If \"AutoScale\" is selected (default), Veyra will set the "
    "scale limits based on the data range. Unselect AutoScale to specify the desired limits for the graph.  "};

constexpr LabelledField textFields[] = {
    {{"label_4", "Default Size (pt)"}, {"TextSizePt", "_textSizePt", integer(5, 61, "Text size (pt)")}},
    {{"label_5", "Font"}, {"FontFamily", "_fontFamily", anyText}},
};

constexpr Caption skewtRows[] = {
    {"_skewtDimension", "Graph Dimensions (pixels)"},
    {"_skewtTemp", "Temperature (degC)"},
    {"_skewtPres", "Pressure (mb)"},
    {"_skewtNumWindBarbs", "Number of Wind Barbs"},
};

/// Two to a row.
constexpr LabelledField skewtFields[] = {
    {{"_skewtDimensionX", "X"},
     {"PlotPixelsX", "_skewtDimensionXval", integer(32, 2000, "Skew-T dimension X")}},
    {{"_skewtDimensionY", "Y"},
     {"PlotPixelsY", "_skewtDimensionYval", integer(32, 2000, "Skew-T dimension Y"), "", "", 10}},
    {{"_skewtTempMin", "min"},
     {"SkewTtmin", "_skewtTempMinVal", number(-1000, 1000, "Skew-T Temp min"), "", "", 10}},
    {{"_skewtTempMax", "max"},
     {"SkewTtmax", "_skewtTempMaxVal", number(-1000, 1000, "Skew-T Temp max")}},
    {{"_skewtPresMin", "min"},
     {"SkewTpmin", "_skewtPresMinVal", number(1, 2000, "Skew-T Pres min"), "", "", 10}},
    {{"_skewtPresMax", "max"},
     {"SkewTpmax", "_skewtPresMaxVal", number(1, 2000, "Skew-T Pres max")}},
    {{},
     {"NumberSkewTWinds", "_skewtNumWindBarbsVal", integer(0, 500, "Skew-T Wind Bards"), "", "", 10}},
};
// clang-format on

struct Preset {
    Caption button;
    double tmin; ///< °C
    double pmin; ///< hPa
};

constexpr Preset presets[] = {
    {{"_skewtPreset_2km", "2km (7000 ft)"}, 10, 600},
    {{"_skewtPreset_3km", "3km (10,000 ft)"}, 10, 500},
    {{"_skewtPreset_6km", "6km"}, -10, 400},
    {{"_skewtPreset_12km", "12km"}, -40, 100},
};

} // namespace

VeyraGraphConfig::VeyraGraphConfig(QWidget* parent, VeyraConfigSet& set)
    : VeyraAdvConfig(parent, set, "_graphicsParametersTab", "_graphSetting_topLabel")
{
    // The skew-T's groups beside the x-y graph's, so that the page fits a screen 768 pixels high.
    auto* right = new QVBoxLayout;
    for (QWidget* group : {textGroup(), skewtGroup(), presetGroup()})
        right->addWidget(group);
    right->addStretch();
    auto* groups = new QHBoxLayout;
    setContents(groups);
    groups->addWidget(scaleGroup(), 0, Qt::AlignTop);
    groups->addLayout(right);
    groups->addStretch(1);
    updateFormFromConfig();
}

void VeyraGraphConfig::updateConfigFromForm()
{
    dropUnlessAscending("SkewTtmin", "SkewTtmax");
    dropUnlessAscending("SkewTpmin", "SkewTpmax");
    VeyraAdvConfig::updateConfigFromForm();

    TextStyle::ofApplication().choose(config().intValue("TextSizePt"),
                                      QString::fromStdString(config().text("FontFamily")));
}

QWidget* VeyraGraphConfig::scaleGroup()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(4);
    QLabel* explanation = label(scaleExplanation);
    explanation->setWordWrap(true);
    grid->addWidget(explanation, 0, 0, 1, 4);
    for (int column = 1; const Caption& heading : scaleColumns)
        grid->addWidget(label(heading, Qt::AlignHCenter), 1, column++);

    for (const Scale& scale : scales) {
        const int row = grid->rowCount();
        const QByteArray stem = QByteArray("xyGraph") + scale.variable;
        grid->addWidget(label({'_' + stem, scale.label}, Qt::AlignRight), row, 0);
        for (int column = 1; const QByteArray end : {"Min", "Max"}) {
            const QByteArray subject = QByteArray("XY graph ") + scale.variable + ' ' + end.toLower();
            const FieldRule limits = number(scale.range.minimum, scale.range.maximum, subject);
            grid->addWidget(
                bind({stem + end, '_' + stem + end, limits, "", "", scale.maxLength}, Qt::AlignHCenter), row,
                column++);
        }
        grid->addWidget(bind({stem + "Auto", '_' + stem + "Auto", onOff}), row, 3, Qt::AlignHCenter);
        for (const int column : {1, 2})
            connect(&boxOf(stem.toStdString() + "Auto"), &QCheckBox::toggled,
                    grid->itemAtPosition(row, column)->widget(), &QWidget::setDisabled);
    }
    return groupBox({"_gbx_xyGraphLimits", "XY Graph Scale Limits"}, grid);
}

QWidget* VeyraGraphConfig::textGroup()
{
    auto* grid = new QGridLayout;
    for (int row = 0; const LabelledField& field : textFields) {
        grid->addWidget(label(field.label), row, 0);
        grid->addWidget(bind(field.field), row++, 1);
    }
    return groupBox({"groupBox", "Text Characteristics"}, grid);
}

QWidget* VeyraGraphConfig::skewtGroup()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (int row = 0; const Caption& name : skewtRows)
        grid->addWidget(label(name, Qt::AlignRight), row++, 0);
    for (int i = 0; const LabelledField& field : skewtFields) {
        grid->addWidget(label(field.label, Qt::AlignHCenter), i / 2, 1 + 2 * (i % 2));
        grid->addWidget(bind(field.field, Qt::AlignHCenter), i / 2, 2 + 2 * (i % 2));
        ++i;
    }
    return groupBox({"_gbx_skewtSettings", "Skew-T Graph Settings"}, grid);
}

QWidget* VeyraGraphConfig::presetGroup()
{
    auto* column = new QVBoxLayout;
    for (const Preset& preset : presets) {
        QPushButton* button = pushButton(preset.button);
        connect(button, &QPushButton::clicked, this,
                [this, &preset] { setSkewtPresets(preset.tmin, preset.pmin); });
        column->addWidget(button);
    }
    return groupBox({"gbx_skewtPresets", "Skew-T Presets"}, column);
}

void VeyraGraphConfig::setSkewtPresets(double tmin, double pmin)
{
    editOf("SkewTtmin").setText(QString::number(tmin));
    editOf("SkewTtmax").setText("40");
    editOf("SkewTpmin").setText(QString::number(pmin));
    editOf("SkewTpmax").setText("1050");
}

void VeyraGraphConfig::dropUnlessAscending(std::string_view minimum, std::string_view maximum)
{
    if (editOf(minimum).pendingValue() < editOf(maximum).pendingValue())
        return;
    editOf(minimum).showOption();
    editOf(maximum).showOption();
}

} // namespace veyra
