#include "gui/configui/ConfigMgtForm.h"

#include "gui/configui/Scrolling.h"
#include "gui/qtutil/Named.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veyra {

namespace {

constexpr std::pair<const char*, const char*> setDescriptions[] = {
    {"operational-dropsonde",
     "Intended for operational dropsonde data (often used in modeling). The parameters are more conservative than other dropsonde configuration options."},
    {"mini-dropsonde",
     "Intended for mini dropsonde processing. Identical to operational-dropsonde except for parameters related to sonde size and mass. "},
    {"kestrovane",
     "Intended for kestrovane processing. The system uses a miniaturized version of the dropsonde (QOLT sonde) with thin RS92 temp sensor."},
    {"research-dropsonde",
     "Produces research quality data with finer detail. The QC parameters are slightly more relaxed than for operational-dropsonde and therefore allow more data through."},
    {"upsonde-10s", "Used for lower resolution ten-second radiosonde data."},
    {"upsonde-1s", "Developed for high resolution one-second radiosonde data."},
    {"descending-NILP", "Used for descending radiosonde data."},
};

QString descriptionOf(const QString& setName)
{
    for (const auto& [name, description] : setDescriptions)
        if (setName == name)
            return QString("[ %1 ]:  %2").arg(name, description);
    return {};
}

QLabel* wrappedLabel(const QString& name, const QString& text)
{
    auto* label = named<QLabel>(name, text);
    label->setWordWrap(true);
    return label;
}

QGroupBox* groupBox(const QString& name, const QString& title, QLayout* contents)
{
    auto* group = named<QGroupBox>(name, title);
    QFont font;
    font.setPointSize(10);
    group->setFont(font);
    group->setLayout(contents);
    return group;
}

QWidget* separator(const QString& name)
{
    auto* line = named<QFrame>(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

/// In a plain layout, wrapped labels that lack room would be cut off.
QWidget* scrollingColumn(std::initializer_list<QWidget*> widgets)
{
    auto* contents = new QWidget;
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins({});
    column->setSpacing(4);
    for (QWidget* widget : widgets)
        column->addWidget(widget);
    column->addStretch(1);
    return scrolling(contents);
}

/// Follows the box's current entry, and the highlighted one while its list is open.
QLabel* descriptionLabel(const QString& name, QComboBox* select)
{
    QLabel* label = wrappedLabel(name, {});
    label->setStyleSheet("font-style: italic; color : #480607; background-color : #DDDDDD");
    label->setMargin(4);
    for (const auto signal : {&QComboBox::currentTextChanged, &QComboBox::textHighlighted})
        QObject::connect(select, signal, label,
                         [label](const QString& set) { label->setText(descriptionOf(set)); });
    return label;
}

ConfigMgtForm::ActiveSetGroup activeSetGroup(const QString& number, const QString& explanation)
{
    auto* prompt = named<QLabel>("_lblSelectActive" + number, "Select Active Configuration Set " + number);
    prompt->setStyleSheet("font-weight: bold");
    auto* select = named<QComboBox>("_selectActive" + number);
    auto* edit = named<QPushButton>("_editActive" + number, "Edit");
    edit->setToolTip("Edit options within the selected configuration set");
    auto* restore = named<QPushButton>("_restoreActive" + number, "Restore Defaults");
    restore->setToolTip("Restore the default values");

    auto* grid = new QGridLayout;
    grid->addWidget(wrappedLabel("_lblActive" + number, explanation), 0, 0, 1, 4);
    grid->addWidget(prompt, 1, 0, 1, 2);
    grid->addWidget(select, 2, 0, 1, 2);
    grid->addWidget(edit, 3, 0);
    grid->addWidget(restore, 3, 1);
    grid->setColumnMinimumWidth(2, 6);
    grid->addWidget(descriptionLabel("_despActive" + number, select), 1, 3, 3, 1);
    grid->setColumnStretch(3, 1);
    return {groupBox("_gbxActive" + number, "Active Configuration Set " + number, grid), select, edit,
            restore};
}

ConfigMgtForm::CommandGroup deletionGroup()
{
    auto* select = named<QComboBox>("_selectDelete");
    auto* button = named<QPushButton>("_delete", "Delete");
    auto* row = new QHBoxLayout;
    row->addWidget(
        wrappedLabel("_lblDelete",
                     "Delete the selected configuration set.  It cannot be the currently active set."),
        5);
    row->addWidget(select, 4);
    row->addWidget(button, 1);
    return {groupBox("_gbxDelete", "Delete Configuration Set", row), select, button};
}

ConfigMgtForm::CommandGroup cloningGroup()
{
    auto* select = named<QComboBox>("_selectClone");
    auto* button = named<QPushButton>("_clone", "Clone");
    auto* row = new QHBoxLayout;
    row->addWidget(wrappedLabel("_lblSelectClone", "Select the Configuration Set to Clone"), 5);
    row->addWidget(select, 4);
    row->addWidget(button, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(wrappedLabel(
        "_lblNew",
        "Create a new configuration set, cloned from the selected set. Enter the new set name when prompted."));
    column->addLayout(row);
    return {groupBox("_gbxNew", "Create Configuration Set", column), select, button};
}

} // namespace

ConfigMgtForm::ConfigMgtForm(QDialog& dialog)
    : active1(activeSetGroup(
          "1", "This is the configuration set that Veyra uses to process the loaded sounding files.")),
      lineAboveActive2(separator("_sepLine1")),
      active2(activeSetGroup(
          "2",
          "If \"descendingNILP\" option is enabled in Active Configuration Set 1, this is the configuration set that Veyra uses to process the descending part of the loaded NILP sounding file.")),
      deletion(deletionGroup()), cloning(cloningGroup()),
      buttons(named<QDialogButtonBox>("_configButtonBox", QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    dialog.setObjectName("VeyraConfigMgtWidget");
    dialog.setWindowTitle("Configuration Management");
    dialog.setWindowIcon(QIcon(":/veyra_icons/settings.png"));
    dialog.setSizeGripEnabled(true);
    buttons->setCenterButtons(true);

    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(scrollingColumn({active1.group, lineAboveActive2, active2.group, separator("_sepLine2"),
                                       deletion.group, separator("_sepLine3"), cloning.group}));
    column->addWidget(buttons);
    // So wide that a screen 768 pixels high shows all four groups in a 12-point font.
    dialog.resize(960, 720);
}

} // namespace veyra
