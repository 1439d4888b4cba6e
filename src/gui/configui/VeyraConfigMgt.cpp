#include "gui/configui/VeyraConfigMgt.h"

#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "gui/configui/ConfigMgtForm.h"
#include "gui/configui/VeyraAdvConfigController.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/qtutil/MessageBoxes.h"
#include "gui/qtutil/TextStyleSheet.h"
#include "gui/qtutil/UserSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <functional>
#include <tuple>

namespace veyra {

namespace {

constexpr char descendingSet[] = "descending-NILP";
constexpr char sampleSet[] = "sample";

/// Lends the options of any set of the store, without changing which sets are active.
void withSet(Registry& store, const std::string& name, const std::function<void(VeyraConfigSet&)>& work)
{
    const std::string previous = store.workingSetName();
    if (!store.useSet(name))
        return;
    VeyraConfigSet set(store);
    work(set);
    std::ignore = store.useSet(previous);
}

void fill(QComboBox& box, const QStringList& names, int current)
{
    box.clear();
    box.addItems(names);
    box.setCurrentIndex(current);
}

} // namespace

VeyraConfigMgt::VeyraConfigMgt(const QString& appName, QWidget* parent, SoundingDB* db)
    : QDialog(parent), _path(UserSettings(appName).configPath()), _db(db),
      _form(std::make_unique<ConfigMgtForm>(*this))
{
    connectSignals();
    initConfigSet();
}

VeyraConfigMgt::~VeyraConfigMgt() = default;

void VeyraConfigMgt::connectSignals()
{
    connect(_form->active1.select, &QComboBox::currentTextChanged, this, &VeyraConfigMgt::setActive1Config);
    connect(_form->active2.select, &QComboBox::currentTextChanged, this, &VeyraConfigMgt::setActive2Config);
    for (const ActiveSet which : {ActiveSet::First, ActiveSet::Second}) {
        const auto& group = which == ActiveSet::First ? _form->active1 : _form->active2;
        connect(group.edit, &QPushButton::clicked, this, [this, which] { displayAdvConfig(which); });
        connect(group.restore, &QPushButton::clicked, this, [this, which] { restoreDefaults(which); });
    }
    connect(_form->deletion.button, &QPushButton::clicked, this, &VeyraConfigMgt::deleteConfig);
    connect(_form->cloning.button, &QPushButton::clicked, this, &VeyraConfigMgt::cloneConfig);
    connect(_form->buttons, &QDialogButtonBox::accepted, this, &VeyraConfigMgt::okSelected);
    connect(_form->buttons, &QDialogButtonBox::rejected, this, &VeyraConfigMgt::cancelSelected);
}

void VeyraConfigMgt::initConfigSet()
{
    _store = std::make_unique<RegistryXML>(_path.toStdString());
    if (_store->status() != 0) {
        for (QWidget* group :
             {_form->active1.group, _form->active2.group, _form->deletion.group, _form->cloning.group})
            group->setEnabled(false);
        _form->buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
        return displayErrorMessage(tr("Unable to use the configuration file:\n\n'%1'").arg(_path), true);
    }

    const VeyraConfigSet active(*_store);
    _editorStyleSheet =
        textStyleSheet(active.intValue("TextSizePt"), QString::fromStdString(active.text("FontFamily")));
    _form->active2.group->setVisible(active.boolValue("descendingNILP"));
    _form->lineAboveActive2->setVisible(active.boolValue("descendingNILP"));
    updateConfigCombo();
}

void VeyraConfigMgt::updateConfigCombo()
{
    QStringList names;
    for (const std::string& name : _store->getSetNames())
        if (name != sampleSet && name != descendingSet)
            names << QString::fromStdString(name);

    const QScopedValueRollback refilling(_refilling, true);
    fill(*_form->active1.select, names, names.indexOf(QString::fromStdString(nameOf(ActiveSet::First))));
    fill(*_form->active2.select, {descendingSet}, nameOf(ActiveSet::Second) == descendingSet ? 0 : -1);
    fill(*_form->deletion.select, names, 0);
    fill(*_form->cloning.select, names, 0);
    enableSecondSetButtons();
}

void VeyraConfigMgt::enableSecondSetButtons()
{
    for (QPushButton* button : {_form->active2.edit, _form->active2.restore})
        button->setEnabled(_store->hasSet(nameOf(ActiveSet::Second)));
}

void VeyraConfigMgt::setActive1Config(const QString& setName)
{
    if (_refilling)
        return;
    _store->setActive1SetName(setName.toStdString());
    _changed = true;
}

void VeyraConfigMgt::setActive2Config(const QString& setName)
{
    if (_refilling)
        return;
    _store->setActive2SetName(setName.toStdString());
    _changed = true;
    enableSecondSetButtons();
}

void VeyraConfigMgt::displayAdvConfig(ActiveSet which)
{
    bool accepted = false;
    withSet(*_store, nameOf(which), [&](VeyraConfigSet& set) {
        VeyraAdvConfigController editor(this, set, _db, 0);
        editor.setStyleSheet(_editorStyleSheet);
        accepted = editor.exec() == QDialog::Accepted;
        // Even a cancelled editor may have changed options that are saved immediately.
        _changed |= set.changed();
    });
    if (accepted)
        keepChanges(which);
}

void VeyraConfigMgt::restoreDefaults(ActiveSet which)
{
    const std::string name = nameOf(which);
    if (!getUserSelection(
            tr("Are you sure that you want to restore the defaults\nfor the configuration '%1'?")
                .arg(QString::fromStdString(name))))
        return;
    withSet(*_store, name, [](VeyraConfigSet& set) { set.restoreDefault(); });
    keepChanges(which);
}

void VeyraConfigMgt::keepChanges(ActiveSet which)
{
    _changed = true;
    if (which == ActiveSet::First && save())
        initConfigSet();
}

bool VeyraConfigMgt::save()
{
    if (!_store->save(false)) {
        displayErrorMessage(tr("Unable to write the configuration file:\n\n'%1'").arg(_path), true);
        return false;
    }
    _written = true;
    return true;
}

void VeyraConfigMgt::deleteConfig()
{
    const QString shown = _form->deletion.select->currentText();
    const std::string name = shown.toStdString();
    if (name == nameOf(ActiveSet::First) || name == nameOf(ActiveSet::Second))
        return displayErrorMessage(
            tr("You cannot delete the currently active configuration set.\nChange the active configuration set before deleting this one!"),
            false);
    if (!getUserSelection(tr("Are you sure that you want to delete the configuration '%1'?").arg(shown)))
        return;
    if (!_store->deleteSet(name))
        displayErrorMessage(tr("Internal error: unable to delete the configuration '%1'!").arg(shown), true);
    updateConfigCombo();
    _changed = true;
}

void VeyraConfigMgt::cloneConfig()
{
    // Escape, or OK with nothing typed, is how a user changes his mind.
    const QString name = askForSetName();
    if (name.isEmpty())
        return;
    if (const QString objection = objectionTo(name); !objection.isEmpty())
        return displayErrorMessage(objection, false);
    const QString original = _form->cloning.select->currentText();
    if (!getUserSelection(tr("Are you sure that you want to create a new configuration named '%1' from '%2'?")
                              .arg(name, original)))
        return;
    if (!_store->cloneSet(original.toStdString(), name.toStdString()))
        displayErrorMessage("Internal error: unable to create the named configuration set.", true);
    updateConfigCombo();
    _changed = true;
}

QString VeyraConfigMgt::askForSetName()
{
    FilePathDialog prompt(tr("New Configuration Set Name"),
                          tr("Enter the name for the new configuration set."), false, this);
    prompt.hideBrowse();
    prompt.setPixmap(QPixmap(":/veyra_icons/veyra.png"), 20, 20);
    return prompt.exec() == QDialog::Accepted ? prompt.getFilePath() : QString();
}

QString VeyraConfigMgt::objectionTo(const QString& newName) const
{
    if (!QRegularExpression(QRegularExpression::anchoredPattern("[a-zA-Z0-9]{1,20}"))
             .match(newName)
             .hasMatch())
        return tr("'%1' is an invalid name. The name must begin with a\nletter or number and the maximum length is 20.")
            .arg(newName);
    if (_store->hasSet(newName.toStdString()))
        return tr("'%1' is already an existing configuration set.\nPlease choose a unique name.")
            .arg(newName);
    return {};
}

void VeyraConfigMgt::okSelected()
{
    if (!_changed || save())
        accept();
}

void VeyraConfigMgt::cancelSelected()
{
    reject();
}

void VeyraConfigMgt::done(int result)
{
    QDialog::done(result);
    if (std::exchange(_written, false))
        emit configChanged();
}

std::string VeyraConfigMgt::nameOf(ActiveSet which) const
{
    return which == ActiveSet::First ? _store->getActive1SetName() : _store->getActive2SetName();
}

bool VeyraConfigMgt::getUserSelection(const QString& question)
{
    return showMessage(this, QMessageBox::Warning, tr("Configuration Management"), question,
                       QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void VeyraConfigMgt::displayErrorMessage(const QString& text, bool critical)
{
    showMessage(this, critical ? QMessageBox::Critical : QMessageBox::Warning, tr("ERROR"), text);
}

} // namespace veyra
