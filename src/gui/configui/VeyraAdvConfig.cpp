#include "gui/configui/VeyraAdvConfig.h"

#include "core/config/VeyraConfigSet.h"
#include "gui/configui/OptionEdit.h"
#include "gui/configui/VeyraWidgetValidator.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/Named.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

namespace veyra {

namespace {

constexpr int pagePoints = 12;

auto& widgetOf(const auto& bindings, std::string_view option)
{
    for (const auto& binding : bindings)
        if (binding.item->id() == option)
            return *binding.widget;
    throw std::logic_error("no such widget for the option " + std::string(option));
}

} // namespace

VeyraAdvConfig::VeyraAdvConfig(QWidget* parent, VeyraConfigSet& set, const char* name, const char* bannerName)
    : QWidget(parent), _set(set), _column(new QVBoxLayout(this)),
      _banner(label({bannerName}, Qt::AlignHCenter))
{
    setObjectName(name);
    QFont pageFont;
    pageFont.setPointSize(pagePoints);
    setFont(pageFont);

    // Unlike a palette, this survives the application's style sheet.
    _banner->setStyleSheet("color: black; background-color: yellow");
    _column->setContentsMargins(6, 4, 6, 0);
    _column->addWidget(_banner);
}

void VeyraAdvConfig::updateFormFromConfig()
{
    resetBanner();
    for (const auto& choice : _choices) {
        QAbstractButton* button = choice.widget->button(choice.item->intValue());
        (button ? button : choice.widget->button(choice.otherwise))->setChecked(true);
    }
    for (const auto& box : _boxes)
        box.widget->setChecked(box.item->boolValue());
    for (const auto& edit : _edits)
        edit.widget->showOption();
}

void VeyraAdvConfig::updateConfigFromForm()
{
    for (const auto& choice : _choices)
        choice.item->set(choice.widget->checkedId());
    for (const auto& box : _boxes)
        box.item->set(box.widget->isChecked() ? 1.0 : 0.0);
    for (const auto& edit : _edits)
        edit.widget->storeOption();
}

void VeyraAdvConfig::resetBanner()
{
    _banner->setText(tr("Configuration set name: %1").arg(QString::fromStdString(_set.getSetName())));
}

void VeyraAdvConfig::setContents(QLayout* contents)
{
    _column->addLayout(contents);
    _column->addStretch(1);
}

QWidget* VeyraAdvConfig::bind(const OptionField& field, Qt::Alignment alignment)
{
    ConfigItem& item = itemOf(field.option);
    QWidget* widget = nullptr;
    if (field.rule.kind == FieldRule::Kind::Switch) {
        _boxes.push_back({&item, new QCheckBox(field.text)});
        widget = _boxes.back().widget;
    } else {
        auto* edit = new OptionEdit(field, item);
        edit->setAlignment(alignment | Qt::AlignVCenter);
        if (field.rule.subject)
            new VeyraWidgetValidator(*edit, field.rule);
        _edits.push_back({&item, edit});
        widget = edit;
    }
    widget->setObjectName(field.widget);
    widget->setToolTip(field.toolTip);
    return widget;
}

QGroupBox* VeyraAdvConfig::bind(const OptionChoice& choice, Qt::Orientation orientation)
{
    auto* buttons = new QButtonGroup(this);
    auto* line =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    line->setSpacing(2);
    for (const Caption& caption : choice.buttons) {
        auto* button = named<QRadioButton>(caption.name, caption.text);
        button->setToolTip(caption.toolTip);
        buttons->addButton(button, line->count());
        line->addWidget(button);
    }
    _choices.push_back({&itemOf(choice.option), buttons, choice.otherwise});
    return groupBox(choice.group, line);
}

OptionEdit& VeyraAdvConfig::editOf(std::string_view option) const
{
    return widgetOf(_edits, option);
}

QCheckBox& VeyraAdvConfig::boxOf(std::string_view option) const
{
    return widgetOf(_boxes, option);
}

QButtonGroup& VeyraAdvConfig::choiceOf(std::string_view option) const
{
    return widgetOf(_choices, option);
}

ConfigItem& VeyraAdvConfig::itemOf(const char* option) const
{
    ConfigItem* item = _set.find(option);
    if (!item)
        throw std::logic_error(std::string("no such option: ") + option);
    return *item;
}

void VeyraAdvConfig::browseForFolder(std::string_view option)
{
    QLineEdit& edit = editOf(option);
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Veyra - Browse for Folder"), edit.text(),
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        edit.setText(folder);
}

void VeyraAdvConfig::replaceMissingFolder(std::string_view option, const QString& title,
                                          const QString& description)
{
    QLineEdit& edit = editOf(option);
    const QString missing = edit.text();
    if (QDir(missing).exists())
        return;
    edit.setText(QDir::homePath() + QDir::separator());
    showInformation(
        this, title,
        tr("The specified %1 folder \"%2\" does not exist. Veyra will set it to the home directory \"%3\".")
            .arg(description, QDir::toNativeSeparators(missing), QDir::toNativeSeparators(edit.text())));
}

QLabel* VeyraAdvConfig::label(const Caption& caption, Qt::Alignment alignment)
{
    auto* label = named<QLabel>(caption.name, caption.text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QPushButton* VeyraAdvConfig::pushButton(const Caption& caption)
{
    auto* button = named<QPushButton>(caption.name, caption.text);
    button->setToolTip(caption.toolTip);
    button->setAutoDefault(false);
    return button;
}

QGroupBox* VeyraAdvConfig::groupBox(const Caption& caption, QLayout* contents)
{
    auto* group = named<QGroupBox>(caption.name, caption.text);
    contents->setContentsMargins(6, 2, 6, 2);
    group->setLayout(contents);
    return group;
}

} // namespace veyra
