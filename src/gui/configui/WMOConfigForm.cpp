#include "gui/configui/WMOConfigForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace veyra {

namespace {

using namespace rule;

// clang-format off
constexpr Caption messageTypes[] = {
    {"_optionTempMsgTypeTEMP", "TEMP"},
    {"_optionTempMsgTypeSHIP", "SHIP"},
    {"_optionTempMsgTypeMOBIL", "MOBIL"},
};
constexpr OptionChoice messageType{"TempMsgType", {"_groupBox_messageType", "Message Type"}, messageTypes, 2};

constexpr LabelledField identification[] = {
    {{.text = "Block station number (TEMP)"},
     {.option = "BSN", .widget = "_optionBSN",
      .rule = matching("[0-9]{5}", "WMO block station number"), .mask = "99999; "}},
    {{.text = "Call sign (SHIP/MOBIL)"},
     {.option = "CallSign", .widget = "_optionCallSign",
      .rule = matching("[a-zA-Z0-9]{0,5}", "WMO call sign"), .mask = ">nnnnnnnnnn; "}},
    {{.text = "Upsonde abbreviated header"},
     {.option = "UpsondeAbrHdr", .widget = "_upsondeAbrHdr",
      .rule = matching("[a-zA-Z0-9]{0,6}", "WMO upsonde abbreviated header"), .mask = ">NNNNNN; "}},
    {{.text = "Upsonde ICAO code"},
     {.option = "UpsondeICAO", .widget = "_upsondeICAO",
      .rule = matching("[a-zA-Z0-9]{0,4}", "WMO upsonde ICAO code"), .mask = ">NNNN; "}},
};

constexpr LabelledField emailAddress{
    {.text = "Email address for TEMP"},
    {.option = "TempEmailAddress", .widget = "_tempEmailAddress",
     .rule = matching(R"([a-zA-Z0-9._-]{1,31}@[a-zA-Z0-9.-]{1,30}\.[a-zA-Z]{2,4})", "TEMP email address"),
     .maxLength = 64}};
constexpr OptionField appendNnnn{"TempAppendNNNN", "_tempAppendNNNN", onOff, "", "Append NNNN terminator"};
constexpr OptionField noHeading{"ExcludeAbrHdr", "_excludeAbrHdr", onOff, "", "Disable abbreviated header"};

constexpr LabelledField bufrCentre{
    {.text = "BUFR originating center numeric"}, {"BufrOrigCenter", "_bufrOrigCenter", anyNumber}};
constexpr OptionField addBufrHeading{
    "BufrAddAbrHdr", "_BufrAddAbrHdr", onOff, "", "Prepend BUFR abbreviated header"};
constexpr LabelledField bufrHeading{
    {.text = "BUFR abbreviated header"}, {"BufrAbrHdr", "_bufrAbrHdr", anyText}};
constexpr LabelledField bufrIcao{
    {.text = "BUFR originating center ICAO"}, {"BufrOrigCenterICAO", "_bufrOrigCenterICAO", anyText}};
// clang-format on

} // namespace

WMOConfigForm::WMOConfigForm(QWidget* parent, VeyraConfigSet& set)
    : VeyraAdvConfig(parent, set, "_WMOTab", "_otherOptions_topLabel")
{
    auto* groups = new QGridLayout;
    groups->addWidget(identificationGroup(), 0, 0);
    groups->addWidget(tempGroup(), 1, 0);
    groups->addWidget(bufrGroup(), 2, 0);
    groups->setColumnStretch(1, 1);
    setContents(groups);
    updateFormFromConfig();
}

QWidget* WMOConfigForm::identificationGroup()
{
    auto* grid = new QGridLayout;
    grid->addWidget(label({.text = "These parameters apply only to upsonde messages:"}), 0, 0, 1, 2);
    grid->addWidget(bind(messageType, Qt::Horizontal), 1, 0, 1, 2);
    for (const LabelledField& field : identification)
        addRow(*grid, grid->rowCount(), field);
    return groupBox({"_groupBox_wmoID", "WMO identification"}, grid);
}

QWidget* WMOConfigForm::tempGroup()
{
    auto* grid = new QGridLayout;
    addRow(*grid, 0, emailAddress);
    grid->addWidget(bind(appendNnnn), 1, 0);
    grid->addWidget(bind(noHeading), 1, 1);
    return groupBox({"_groupBox_TMO", "Generic TEMP Msg Options"}, grid);
}

QWidget* WMOConfigForm::bufrGroup()
{
    auto* grid = new QGridLayout;
    addRow(*grid, 0, bufrCentre);
    grid->addWidget(bind(addBufrHeading), 1, 1);
    addRow(*grid, 2, bufrHeading);
    addRow(*grid, 3, bufrIcao);
    return groupBox({"groupBox", "WMO BUFR"}, grid);
}

void WMOConfigForm::addRow(QGridLayout& grid, int row, const LabelledField& field)
{
    QWidget* edit = bind(field.field, Qt::AlignRight);
    edit->setMinimumWidth(280);
    grid.addWidget(edit, row, 0, Qt::AlignLeft);
    grid.addWidget(label(field.label), row, 1);
    grid.setColumnStretch(1, 1);
}

} // namespace veyra
