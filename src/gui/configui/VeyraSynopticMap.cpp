#include "gui/configui/VeyraSynopticMap.h"

#include "db/SoundingDB.h"
#include "db/SpatiaLiteDB.h"
#include "gui/configui/OptionEdit.h"
#include "gui/qtutil/FilePathDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace veyra {

namespace {

using namespace rule;

constexpr LabelledField geoDb{{"_GeoDB", "Geographical Database:"}, {"GeoDBPath", "_GeoDB_le", path}};
constexpr LabelledField soundingDb{{"_SoundingDB", "Sounding Database:"},
                                   {"SoundingDBPath", "_SoundingDB_le", path}};
constexpr LabelledField mapTitle{{"_MapTitle", "Synoptic Map Title: "},
                                 {"SynopticMapTitle", "_MapTitle_le", anyText}};

/// Where the option names no file, the program uses another in its place, if it has one: the field shows
/// that one, and the option keeps what it names unless the user chooses a file.
void showFileInUse(OptionEdit& edit, const std::string& inUse)
{
    if (!QFileInfo(edit.text()).isFile() && !inUse.empty())
        edit.showInstead(QString::fromStdString(inUse));
}

} // namespace

VeyraSynopticMap::VeyraSynopticMap(QWidget* parent, VeyraConfigSet& set, SoundingDB* db)
    : VeyraAdvConfig(parent, set, "_SynopticMapParamsTab", "_SynopticMapParam_topLabel"), _db(db)
{
    auto* grid = new QGridLayout;
    setContents(grid);
    const auto addField = [&](int row, const LabelledField& field) {
        QWidget* edit = bind(field.field);
        if (field.field.rule.kind == FieldRule::Kind::Path)
            edit->setStyleSheet("color: black; background-color: #e6e6e6");
        grid->addWidget(label(field.label, Qt::AlignRight), row, 0);
        grid->addWidget(edit, row, 1);
    };
    const auto addButton = [&](int row, int column, const Caption& caption,
                               void (VeyraSynopticMap::*slot)()) {
        QPushButton* button = pushButton(caption);
        connect(button, &QPushButton::clicked, this, slot);
        grid->addWidget(button, row, column, Qt::AlignLeft);
    };

    addField(0, geoDb);
    addButton(0, 2, {"_GeoDB_btn", "Change"}, &VeyraSynopticMap::changeGeoDBPath);
    addField(1, soundingDb);
    addButton(1, 2, {"_SoundingDB_btn", "Change"}, &VeyraSynopticMap::changeSoundingDBPath);
    grid->addWidget(label({"_clearSoundingDB", "Clear Sounding Database:"}, Qt::AlignRight), 2, 0);
    addButton(2, 1, {"_clearSoundingDB_btn", "Clear"}, &VeyraSynopticMap::clearSoundingDB);
    grid->setRowMinimumHeight(3, 12);
    addField(4, mapTitle);
    grid->setColumnStretch(1, 1);

    updateFormFromConfig();
}

void VeyraSynopticMap::updateFormFromConfig()
{
    VeyraAdvConfig::updateFormFromConfig();
    showFileInUse(editOf(geoDb.field.option), SpatiaLiteDB::shippedPath());
    showFileInUse(editOf(soundingDb.field.option), _db ? _db->dbPath() : std::string());
}

void VeyraSynopticMap::changeGeoDBPath()
{
    QLineEdit& edit = editOf(geoDb.field.option);
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Veyra - Browse for Geo Database"),
                                                        edit.text(), tr("SQLite Database (*.sqlite)"));
    if (!chosen.isEmpty())
        edit.setText(chosen);
}

void VeyraSynopticMap::changeSoundingDBPath()
{
    const QString chosen = FilePathDialog::browse(this, tr("Veyra - Browse for Sounding Database"), false);
    if (!chosen.isEmpty())
        editOf(soundingDb.field.option).setText(chosen);
}

void VeyraSynopticMap::clearSoundingDB()
{
    if (_db)
        _db->clear();
}

} // namespace veyra
