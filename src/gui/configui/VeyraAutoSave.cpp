#include "gui/configui/VeyraAutoSave.h"

#include "core/config/VeyraConfigSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace veyra {

namespace {

using namespace rule;

constexpr char enableOption[] = "QCAutoSaveEnable";
constexpr char folderOption[] = "QCAutoSaveDir";

// clang-format off
constexpr LabelledField rows[] = {
    {{"_AutosaveEn", "Auto Save Enable:"},
         {enableOption, "_AutosaveEn_cbx", onOff}},
    {{"_AutosaveDir", "Auto Save Directory:"},
         {folderOption, "_AutosaveDir_le", path}},
    {{"_qcAutosaveFmt", "QC Output Formats:"},
         {"QCAutoSaveFmtJov", "_qcAutosaveFmt_jov", onOff, "", "  JOV ( .jov )"}},
    {{}, {"QCAutoSaveFmtXjd", "_qcAutosaveFmt_xjd", onOff, "", "  DRESK ( .xjd )"}},
    {{}, {"QCAutoSaveFmtNc", "_qcAutosaveFmt_nc", onOff, "", "  NetCDF ( .nc )"}},
    {{}, {"QCAutoSaveFmtFrd", "_qcAutosaveFmt_frd", onOff, "", "  NOAA FRD ( .frd )"}},
    {{}, {"QCAutoSaveFmtCsv", "_qcAutosaveFmt_csv", onOff, "", "  Comma Separated ( .csv )"}},
    {{}, {"QCAutoSaveFmtBufr", "_qcAutosaveFmt_bufr", onOff, "", "  WMO BUFR (.bfr)"}},
    {{"_skewtAutosaveFmt", "Skewt Output Formats:"},
         {"SkewtAutoSaveFmtPng", "_skewtAutosaveFmt_png", onOff, "", "  PNG ( .png )"}},
    {{}, {"SkewtAutoSaveFmtJpg", "_skewtAutosaveFmt_jpg", onOff, "", "  JPG ( .jpg )"}},
    {{}, {"SkewtAutoSaveFmtSvg", "_skewtAutosaveFmt_svg", onOff, "", "  SVG ( .svg )"}},
    {{"_wmoAutosaveFmt", "WMO Formats:"},
         {"WmoAutoSaveFmtTxt", "_wmoAutosaveFmt_txt", onOff, "", "  Text ( .txt )"}},
    {{}, {"WmoAutoSaveFmtCsv", "_wmoAutosaveFmt_csv", onOff, "", "  Levels ( .csv )"}},
    {{"_sumAutosaveFmt", "Summary Formats:"},
         {"SumAutoSaveFmtTxt", "_sumAutosaveFmt_txt", onOff, "", "  Summary text ( .txt )"}},
};
// clang-format on

} // namespace

VeyraAutoSave::VeyraAutoSave(QWidget* parent, VeyraConfigSet& set)
    : VeyraAdvConfig(parent, set, "_AutoSaveParamsTab", "_AutoSaveParam_topLabel")
{
    QPushButton* change = pushButton({"_AutosaveDir_btn", "Change"});
    connect(change, &QPushButton::clicked, this, &VeyraAutoSave::changeDirectory);

    auto* grid = new QGridLayout;
    setContents(grid);
    for (int row = 0; const LabelledField& field : rows) {
        grid->addWidget(label(field.label, Qt::AlignRight), row, 0);
        grid->addWidget(bind(field.field), row, 1);
        if (field.field.rule.kind == FieldRule::Kind::Path)
            grid->addWidget(change, row, 2);
        ++row;
    }

    updateFormFromConfig();
}

void VeyraAutoSave::updateFormFromConfig()
{
    VeyraAdvConfig::updateFormFromConfig();
    boxOf(enableOption).setEnabled(qcMode(config()) != QcMode::None);
    replaceMissingFolder(folderOption, tr("Invalid Autosave Directory"), tr("QC AutoSave"));
}

void VeyraAutoSave::enAutoSave(int mode)
{
    QCheckBox& box = boxOf(enableOption);
    const bool withQc = static_cast<QcMode>(mode) != QcMode::None;
    box.setEnabled(withQc);
    if (!withQc)
        box.setChecked(false);
}

void VeyraAutoSave::changeDirectory()
{
    browseForFolder(folderOption);
}

} // namespace veyra
