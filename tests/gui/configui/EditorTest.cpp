#include "core/config/DefaultConfig.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "core/model/SndMetaData.h"
#include "db/SoundingDB.h"
#include "gui/configui/OptionEdit.h"
#include "gui/configui/VeyraAdvConfig.h"
#include "gui/configui/VeyraAdvConfigController.h"
#include "gui/synoptic/DbUtils.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>

#include <set>
#include <variant>

namespace veyra::test {
namespace {

using namespace testing;

using Setting = std::variant<double, std::string>;
using Settings = std::map<std::string, Setting>;

/// The editor over a new installation whose paths all exist.
class Editor : public Test {
protected:
    Editor()
    {
        config.set("QCAutoSaveDir", dir.path());
        config.set("GeoDBPath", dir.write("geo.sqlite", ""));
        config.set("SoundingDBPath", dir.write("soundings.sqlite", ""));
    }

    void open(int openWindows = 0, SoundingDB* db = nullptr)
    {
        _atOpening = settings();
        editor = std::make_unique<VeyraAdvConfigController>(nullptr, config, db, openWindows);
        editor->show();
    }

    void ok() { click(*editor, QDialogButtonBox::Ok); }
    QLineEdit& field(const QString& name) { return child<QLineEdit>(*editor, name); }
    QAbstractButton& box(const QString& name) { return child<QAbstractButton>(*editor, name); }

    /// The options that differ from when the editor was opened, with their new values.
    [[nodiscard]] Settings changes() const
    {
        Settings now = settings();
        std::erase_if(now, [&](const auto& option) { return _atOpening.at(option.first) == option.second; });
        return now;
    }

    TempDir dir;
    RegistryXML store{dir.write("veyra.xml", defaultConfigXml())};
    VeyraConfigSet config{store};
    Dialogs dialogs;
    std::unique_ptr<VeyraAdvConfigController> editor;

private:
    [[nodiscard]] Settings settings() const
    {
        Settings all;
        for (const auto& [name, item] : config.items())
            all[name] = item.isNumeric() ? Setting(item.value()) : Setting(item.text());
        return all;
    }

    Settings _atOpening;
};

TEST_F(Editor, ShowsSixPagesThatNameTheSetAndFitsTheScreen)
{
    open();
    const auto& tabs = child<QTabWidget>(*editor);
    QStringList titles;
    for (int i = 0; i < tabs.count(); ++i) {
        titles << tabs.tabText(i);
        EXPECT_EQ(child<QLabel>(*tabs.widget(i)).text(), "Configuration set name: operational-dropsonde");
    }
    EXPECT_THAT(titles, ElementsAre("&QC Parameters", "&Processing", "&WMO", "&Auto Save", "&Synoptic Map",
                                    "&Visual"));
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_LE(editor->width(), editor->screen()->size().width());
    EXPECT_LE(editor->height(), editor->screen()->size().height());
}

TEST_F(Editor, EveryFieldAndBoxChangesAnOptionOfItsOwn)
{
    open();
    std::set<std::string> reached;
    for (VeyraAdvConfig* page : editor->findChildren<VeyraAdvConfig*>()) {
        for (QCheckBox* each : page->findChildren<QCheckBox*>()) {
            each->toggle();
            page->updateConfigFromForm();
            const Settings changed = changes();
            ASSERT_THAT(changed, ElementsAre(Pair(_, Setting(each->isChecked() ? 1.0 : 0.0))))
                << each->objectName();
            EXPECT_TRUE(reached.insert(changed.begin()->first).second) << each->objectName();
            each->toggle();
            page->updateConfigFromForm();
        }
        for (const OptionEdit* each : page->findChildren<OptionEdit*>())
            EXPECT_TRUE(reached.insert(each->item().id()).second) << each->objectName();
    }
    // Page by page, without the three groups of radio buttons.
    EXPECT_EQ(reached.size(), 52 + 38 + 11 + 14 + 3 + 36);
}

TEST_F(Editor, TheDefaultNumbersLieWithinTheirRanges)
{
    open();
    for (const OptionEdit* each : editor->findChildren<OptionEdit*>())
        EXPECT_TRUE(!each->item().isNumeric() || each->isAcceptable()) << each->item().id();
}

TEST_F(Editor, OkWithoutEditsChangesNothingHoweverAnOptionIsShown)
{
    const std::string longFolder = dir.file(std::string(150, 'a') + '/' + std::string(150, 'b'));
    const std::string longFile = dir.write(std::string(150, 'a') + '/' + std::string(150, 'b') + "/x", "");
    config.set("FixedSrcEnabled", 1);
    config.set("FixedSrcDir", longFolder);
    config.set("GeoDBPath", longFile);
    config.set("SoundingDBPath", longFile);
    config.set("TdryOffset", 0.123456789);
    config.set("GPSAltQCDev", 1234567);
    config.set("WindSats", 4.5);
    config.set("TextSizePt", 14.7);
    config.set("PresOutlier", 99);
    config.set("CallSign", "w-1/x");
    config.hold("DoQC", 2);
    open();
    std::vector<bool> saves;
    QObject::connect(editor.get(), &VeyraAdvConfigController::saveConfiguration,
                     [&](bool immediateOnly) { saves.push_back(immediateOnly); });

    EXPECT_EQ(field("_gpsAltQCdev").text(), "1.23457e+06");
    EXPECT_EQ(field("_fixedDir").text().toStdString(), longFolder);
    for (const char* name : {"_tempEmailAddress", "_textSizePt", "_presOutlier", "_tdryOffset"})
        focus(field(name));
    ok();

    EXPECT_THAT(changes(), IsEmpty());
    EXPECT_THAT(saves, ElementsAre(true));
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_THAT(qApp->styleSheet().toStdString(), HasSubstr("font-size:14pt"));
    config.release("DoQC");
    EXPECT_EQ(config.value("DoQC"), 1);
}

TEST_F(Editor, StoresAcceptableEntries)
{
    const struct {
        const char* field;
        const char* typed;
        const char* option;
        Setting stored;
    } cases[] = {
        {"_presQCWL", "600", "PresQCWL", 600.0},
        {"_tdryOutlier", "0.1", "TdryOutlier", 0.1},
        {"_rhOffset", "-2.5e1", "RHOffset", -25.0},
        {"_presEqOverride", "", "PresEquilTimeOverride", 0.0},
        {"_tdryEqOverride", "", "TdryEquilTimeOverride", 0.0},
        {"_rhEqOverride", "", "RHEquilTimeOverride", 0.0},
        {"_gpsPosQCdev", "0.1234567", "GPSPosQCDev", 0.1234567},
        {"_dragCoef", "0.001", "DragCoef", 0.001},
        {"_agency", "Météo", "Agency", "Météo"},
        {"_optionBSN", "01234", "BSN", "01234"},
        {"_optionCallSign", "ab12", "CallSign", "AB12"},
        {"_upsondeICAO", "", "UpsondeICAO", ""},
        {"_tempEmailAddress", "Ops@example.org", "TempEmailAddress", "Ops@example.org"},
        {"_bufrOrigCenter", "98", "BufrOrigCenter", 98.0},
        {"_MapTitle_le", "Flight 3", "SynopticMapTitle", "Flight 3"},
        {"_xyGraphWdirMax", "180", "xyGraphWdirMax", 180.0},
        {"_skewtDimensionXval", "2000", "PlotPixelsX", 2000.0},
    };
    for (const char* option : {"PresEquilTimeOverride", "TdryEquilTimeOverride", "RHEquilTimeOverride"})
        config.set(option, 8);
    config.set("UpsondeICAO", "KDEN");
    open();
    Settings expected;
    for (const auto& each : cases) {
        enter(field(each.field), each.typed);
        expected[each.option] = each.stored;
    }
    ok();
    EXPECT_EQ(changes(), expected);
}

TEST_F(Editor, RefusesABadNumberAndShowsTheOptionAgain)
{
    const struct {
        const char* field;
        const char* typed;
        const char* warning; ///< between "The " and "!"
    } cases[] = {
        {"_presQCWL", "600.5", "pressure QC filter wavelength must be greater than 1 and less than 600"},
        {"_presOutlier", "0.05", "pressure outlier check must be greater than 0.1 and less than 20"},
        {"_tdryOutlier", "-5", "temperature outlier check must be greater than 0.1 and less than 20"},
        {"_tdryOffset", "1,5", "temperature offset to add must be greater than -100 and less than 100"},
        {"_tdryOffset", "nan", "temperature offset to add must be greater than -100 and less than 100"},
        {"_rhEqOverride", "abc",
         "RH dropsonde equilibration time override must be greater than 0 and less than 100"},
        {"_windSatsLimit", "4.5", "winds number of satellites limit must be greater than 0 and less than 24"},
        {"_dragCoef", "0", "dropsonde drag coefficient must be greater than 0.001 and less than 1"},
        {"_chuteArea", "inf", "dropsonde parachute area must be greater than 1 and less than 1000000"},
        {"_xyGraphWdirMin", "x", "XY graph Wdir min must be greater than 0 and less than 360"},
        {"_textSizePt", "12.5", "Text size (pt) must be greater than 5 and less than 61"},
        {"_presSmoothWL", "", nullptr},
        {"_dropSondeMass", " ", nullptr},
        {"_skewtPresMinVal", "", nullptr},
    };
    config.set("WindDisableSatsCheck", 0);
    open();
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.field) + '=' + each.typed);
        Dialogs warnings;
        warnings.acknowledgeNotices();
        const QString before = field(each.field).text();
        enter(field(each.field), each.typed);
        EXPECT_EQ(warnings.texts(),
                  each.warning ? QStringList(QString("The %1!").arg(each.warning)) : QStringList());
        EXPECT_THAT(warnings.seen(), Each(AllOf(Field(&SeenDialog::title, "ERROR"),
                                                Field(&SeenDialog::icon, QMessageBox::Warning))));
        EXPECT_EQ(field(each.field).text(), before);
    }
    ok();
    EXPECT_THAT(changes(), IsEmpty());
}

TEST_F(Editor, OkDropsBadEntriesThatNoCheckHasSeen)
{
    const std::pair<const char*, const char*> entries[] = {
        {"_gpsPosBuddySlope", "abc"}, {"_gpsAltBuddySlope", ""},    {"_gpsPosQCWL", "nan"},
        {"_gpsAltQCWL", "1,5"},       {"_gpsPosQCdev", "1e999"},    {"_tdrySmoothWL", ""},
        {"_bufrOrigCenter", "KWBC"},  {"_optionBSN", "123"},        {"_optionCallSign", "TOOLONG"},
        {"_tempEmailAddress", "a@b"}, {"_skewtDimensionXval", "0"}, {"_skewtNumWindBarbsVal", "2.5"},
        {"_textSizePt", ""},
    };
    open();
    for (const auto& [name, text] : entries)
        field(name).setText(text);
    ok();
    EXPECT_THAT(changes(), IsEmpty());
}

TEST_F(Editor, ReturnInABadFieldWarnsOnceAndDoesNotPressOk)
{
    open();
    dialogs.press().press();
    type(field("_presQCWL"), "0");
    pressKey(field("_presQCWL"), Qt::Key_Return);
    type(field("_optionCallSign"), "toolong");
    pressKey(field("_optionCallSign"), Qt::Key_Enter);
    EXPECT_EQ(dialogs.last().text, "'TOOLONG' is not an acceptable value for the WMO call sign!");
    EXPECT_EQ(field("_optionCallSign").text(), "TOOLONG");
    ASSERT_TRUE(editor->isVisible());

    type(field("_presQCWL"), "45");
    pressKey(field("_presQCWL"), Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(changes(), (Settings{{"PresQCWL", 45.0}}));
}

TEST_F(Editor, CancellingKeepsOnlyCheckedOptionsThatAreSavedImmediately)
{
    open();
    QObject::connect(editor.get(), &VeyraAdvConfigController::saveConfiguration, [] { ADD_FAILURE(); });
    enter(field("_tdryOffset"), "2");
    enter(field("_bufrAbrHdr"), "IUSA02");
    enter(field("_optionBSN"), "72469");
    click(box("_presMono"));
    dialogs.press();
    enter(field("_tempEmailAddress"), "");
    EXPECT_EQ(dialogs.last().text, "'' is not an acceptable value for the TEMP email address!");
    type(field("_presQCWL"), "bad");
    pressKey(field("_presQCWL"), Qt::Key_Escape);
    settle();

    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(changes(), (Settings{{"BSN", "72469"}}));
}

TEST_F(Editor, RadioButtonsStandForNumbersAndTakeStrangeOnes)
{
    config.set("DoQC", 7);
    config.set("RHchoice", -1);
    config.set("TempMsgType", 3);
    open();
    ok();
    EXPECT_EQ(changes(), (Settings{{"DoQC", 1.0}, {"RHchoice", 2.0}, {"TempMsgType", 2.0}}));

    open();
    for (const char* name : {"_DoQCTDDryBias", "_RHchannel1", "_optionTempMsgTypeTEMP"})
        click(box(name));
    ok();
    EXPECT_EQ(changes(), (Settings{{"DoQC", 3.0}, {"RHchoice", 1.0}, {"TempMsgType", 0.0}}));
}

TEST_F(Editor, TheQcModeSwitchesOffWhatItCannotProduce)
{
    open();
    click(box("_DoQCPassThrough"));
    ok();
    EXPECT_EQ(changes(), (Settings{{"DoQC", 2.0}, {"DoLevels", 0.0}, {"DoWMO", 0.0}}));

    open();
    click(box("_DoQCNone"));
    EXPECT_FALSE(box("_AutosaveEn_cbx").isEnabled());
    ok();
    EXPECT_EQ(changes(), (Settings{{"DoQC", 0.0}, {"QCAutoSaveEnable", 0.0}}));

    open();
    EXPECT_FALSE(box("_AutosaveEn_cbx").isEnabled());
    click(box("_DoQCNormal"));
    EXPECT_TRUE(box("_AutosaveEn_cbx").isEnabled());
}

TEST_F(Editor, OpenSoundingsLockTheQcMode)
{
    for (const int mode : {0, 1}) {
        config.set("DoQC", mode);
        open(1);
        EXPECT_FALSE(box("_DoQCPassThrough").isEnabled());
        EXPECT_EQ(box("_DoQCNone").toolTip(), "To change the QC processing you must close all soundings");
        EXPECT_EQ(box("_optionDoLevels").isEnabled(), mode == 0);
        EXPECT_EQ(box("_optionDoWMO").isEnabled(), mode == 0);
    }
}

TEST_F(Editor, LimitsFollowTheirBoxes)
{
    config.set("WindDisableSatsCheck", 1);
    config.set("WindDisableErrorCheck", 0);
    open();
    for (const bool asOpened : {true, false}) {
        for (const char* name : {"_windSatsLimit", "_advQC_SatsLimit"})
            EXPECT_EQ(child<QWidget>(*editor, name).isHidden(), asOpened) << name;
        for (const char* name : {"_windErrorLimitHigh", "_advQC_ErrorLimitLow", "_advQC_labelWinds11"})
            EXPECT_EQ(child<QWidget>(*editor, name).isHidden(), !asOpened) << name;
        EXPECT_EQ(field("_xyGraphWdirMin").isEnabled(), asOpened);
        EXPECT_EQ(field("_xyGraphLonMax").isEnabled(), !asOpened);
        for (const char* name :
             {"_windDisableSats", "_windDisableError", "_xyGraphWdirAuto", "_xyGraphLonAuto"})
            click(box(name));
    }
}

TEST_F(Editor, SkewtLimitsComeFromPresetsAndMustAscend)
{
    open();
    click(box("_skewtPreset_2km"));
    ok();
    EXPECT_EQ(changes(), (Settings{{"SkewTtmin", 10.0}, {"SkewTpmin", 600.0}}));

    open();
    enter(field("_skewtTempMinVal"), "30");
    enter(field("_skewtTempMaxVal"), "30");
    enter(field("_skewtPresMinVal"), "1100");
    enter(field("_skewtPresMaxVal"), "1200");
    ok();
    EXPECT_EQ(changes(), (Settings{{"SkewTpmin", 1100.0}, {"SkewTpmax", 1200.0}}));

    open();
    enter(field("_skewtPresMaxVal"), "1050");
    ok();
    EXPECT_THAT(changes(), IsEmpty());
}

TEST_F(Editor, MissingFoldersGiveWayToTheHomeFolder)
{
    const std::string home = QDir::homePath().toStdString() + '/';
    for (const char* option : {"FixedSrcDir", "QCAutoSaveDir"})
        config.set(option, "/gone/%2");
    dialogs.press();
    open();
    EXPECT_EQ(dialogs.last().title, "Invalid Autosave Directory");
    ok();
    EXPECT_EQ(changes(), (Settings{{"QCAutoSaveDir", home}}));

    config.set("FixedSrcEnabled", 1);
    dialogs.press();
    open();
    EXPECT_EQ(dialogs.last().text.toStdString(),
              "The specified fixed data source and destination folder \"/gone/%2\" does not exist. "
              "Veyra will set it to the home directory \"" +
                  home + "\".");
    ok();
    EXPECT_EQ(changes(), (Settings{{"FixedSrcDir", home}}));
}

TEST_F(Editor, MissingDatabasesShowTheFilesInUseAndAreNotReplaced)
{
    for (const char* option : {"GeoDBPath", "SoundingDBPath"})
        config.set(option, "C:\\gone.sqlite");
    const std::unique_ptr<SpatiaLiteDB> map = GeoDBHelper::getDB(nullptr, config);
    ASSERT_NE(map, nullptr);
    SoundingDB soundings(dir.file("in-use.sqlite"), SQLiteDB::readWrite | SQLiteDB::create);

    open(0, &soundings);
    EXPECT_EQ(field("_GeoDB_le").text().toStdString(), map->dbPath());
    EXPECT_EQ(field("_SoundingDB_le").text().toStdString(), soundings.dbPath());
    ok();
    EXPECT_THAT(changes(), IsEmpty());

    // Without a database of its own the program uses none, and the field says what the option names.
    open();
    EXPECT_EQ(field("_SoundingDB_le").text(), "C:\\gone.sqlite");
    ok();
    EXPECT_THAT(changes(), IsEmpty());
}

TEST_F(Editor, PathsComeFromChoosers)
{
    const std::string file = dir.write("folder/file.sqlite", "");
    const struct {
        const char* button;
        const char* option;
        std::string path;
    } cases[] = {
        {"_changeFixedDir", "FixedSrcDir", dir.file("folder")},
        {"_AutosaveDir_btn", "QCAutoSaveDir", dir.file("folder")},
        {"_changeKermitPath", "KermitPath", file},
        {"_GeoDB_btn", "GeoDBPath", file},
        {"_SoundingDB_btn", "SoundingDBPath", dir.file("new.sqlite")},
    };
    open();
    Settings expected;
    for (const auto& each : cases) {
        dialogs.chooseFile(QString::fromStdString(each.path)).cancel();
        click(box(each.button));
        click(box(each.button));
        expected[each.option] = each.path;
    }
    ok();
    EXPECT_EQ(changes(), expected);
}

TEST_F(Editor, ClearEmptiesTheDatabaseIfThereIsOne)
{
    open();
    click(box("_clearSoundingDB_btn"));

    SoundingDB db(dir.file("filled.sqlite"), SQLiteDB::readWrite | SQLiteDB::create);
    ASSERT_NE(db.addSounding("/d/a", {}, "Drop"), SoundingDB::noId);
    open(0, &db);
    click(box("_clearSoundingDB_btn"));
    EXPECT_TRUE(db.getSoundings().empty());
}

} // namespace
} // namespace veyra::test
