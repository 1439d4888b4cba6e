#include "gui/synoptic/DbUtils.h"

#include "core/config/DefaultConfig.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "core/model/SndMetaData.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/qtutil/MessageBoxes.h"
#include "support/Environment.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QDir>

#include <optional>

namespace veyra::test {
namespace {

using namespace testing;

constexpr const char* locate = "Locate Sounding Database";
constexpr const char* geoError = "Veyra Geographic Database Error";

class DbHelpers : public Test {
protected:
    DbHelpers() { dialogs.acknowledgeNotices(); }

    void enterPath(const std::string& path)
    {
        dialogs.handle<FilePathDialog>([path](FilePathDialog& dialog) {
            dialog.setFilePath(QString::fromStdString(path));
            click(dialog, QDialogButtonBox::Ok);
        });
    }

    std::string databaseWithOneSounding(const std::string& name, int version = 2)
    {
        SoundingDB db(dir.file(name), SQLiteDB::readWrite | SQLiteDB::create);
        db.addSounding("/d/a", {}, "Drop");
        db.exec("pragma user_version=" + std::to_string(version));
        return db.dbPath();
    }

    std::unique_ptr<SoundingDB> open(const std::string& configured)
    {
        config.set("SoundingDBPath", configured);
        return SoundingDBHelper::getDB(nullptr, config);
    }

    std::string saved(const char* option) const
    {
        return RegistryXML(registry.path()).getText(option, "").value;
    }

    std::string lastText() const { return dialogs.last().text.toStdString(); }

    TempDir dir;
    RegistryXML registry{dir.write("veyra.xml", defaultConfigXml())};
    VeyraConfigSet config{registry};
    Dialogs dialogs;
};

TEST_F(DbHelpers, AGoodDatabaseOpensSilentlyAndAChangeAlwaysAsks)
{
    auto db = open(databaseWithOneSounding("a.sqlite"));
    EXPECT_THAT(db->getSoundings(), SizeIs(1));
    EXPECT_THAT(dialogs.seen(), IsEmpty());
    EXPECT_EQ(saved("SoundingDBPath"), dir.file("a.sqlite"));

    enterPath(dir.file("new.sqlite"));
    db = SoundingDBHelper::getDB(nullptr, config, std::move(db));
    EXPECT_THAT(dialogs.titles(), ElementsAre(locate));
    EXPECT_TRUE(db->validate());
    EXPECT_EQ(saved("SoundingDBPath"), dir.file("new.sqlite"));
}

TEST_F(DbHelpers, WithoutAFileTheUserIsAskedUntilOkAndGetsTheDefault)
{
    dialogs.cancel();
    enterPath(dir.path());
    const std::string home = QDir::homePath().toStdString() + "/soundings.sqlite";
    EXPECT_EQ(open(dir.file("missing"))->dbPath(), home);
    EXPECT_THAT(dialogs.titles(), ElementsAre(locate, locate, "Veyra Sounding Database Create"));
    EXPECT_THAT(lastText(), HasSubstr(home));
}

TEST_F(DbHelpers, TheDefaultThatIsThereAlreadyIsSaidToBeUsedAndKeepsItsSoundings)
{
    const std::string home = QDir::homePath().toStdString() + "/soundings.sqlite";
    SoundingDB(home, SQLiteDB::readWrite | SQLiteDB::create).addSounding("/d/a", {}, "Drop");
    enterPath("");
    EXPECT_THAT(open(dir.file("missing"))->getSoundings(), SizeIs(1));
    EXPECT_THAT(dialogs.titles(), ElementsAre(locate, "Veyra Sounding Database"));
    EXPECT_EQ(lastText(),
              "A valid sounding database was not specified.\nVeyra will use the database at: \n   \"" + home +
                  "\".");
}

TEST_F(DbHelpers, AnotherKindOfFileIsLeftAloneAndReplacedByTheDefaultBesideIt)
{
    const std::string notes(200, 'x');
    EXPECT_EQ(open(dir.write("<b>%2", notes))->dbPath(), dir.file("soundings.sqlite"));
    EXPECT_THAT(dialogs.titles(), ElementsAre("Invalid Database"));
    EXPECT_THAT(lastText(), AllOf(HasSubstr(dir.file("<b>%2")), HasSubstr(dir.file("soundings.sqlite"))));
    EXPECT_EQ(dir.read("<b>%2"), notes);
}

TEST_F(DbHelpers, ADatabaseInUseIsKeptAndFilledOnceItIsFree)
{
    const std::string path = databaseWithOneSounding("busy.sqlite");
    for (const bool boxes : {true, false}) {
        SCOPED_TRACE(boxes);
        setMessageBoxesShown(boxes);
        SQLiteDB holder(path, false, SQLiteDB::readWrite);
        holder.exec("begin exclusive;");
        const LogCapture log;
        internal::CaptureStderr();
        const auto db = open(path);
        internal::GetCapturedStderr();
        holder.exec("commit;");
        setMessageBoxesShown(true);

        ASSERT_TRUE(db);
        EXPECT_EQ(db->dbPath(), path);
        EXPECT_EQ(saved("SoundingDBPath"), path);
        const std::string told = boxes ? dialogs.titles().join(' ').toStdString() + ' ' + lastText()
                                       : log.lines().join('\n').toStdString();
        EXPECT_THAT(told, AllOf(HasSubstr("Sounding Database Busy"), HasSubstr(path),
                                HasSubstr("in use by another program (SQLite: database is locked)")));
        EXPECT_THAT(told, Not(HasSubstr("not a valid")));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("soundings.sqlite"))));
        EXPECT_NE(db->addSounding(boxes ? "/d/b" : "/d/c", {}, "Drop"), SoundingDB::noId);
    }
    EXPECT_THAT(SoundingDB(path, SQLiteDB::readWrite).getSoundings(), SizeIs(3));
}

TEST_F(DbHelpers, AnUnusableReplacementLeadsBackToTheDialog)
{
    enterPath(dir.file("no/such/folder.sqlite"));
    enterPath(dir.file("good.sqlite"));
    EXPECT_EQ(open(dir.write("soundings.sqlite", std::string(200, 'x')))->dbPath(), dir.file("good.sqlite"));
    EXPECT_THAT(dialogs.titles(), ElementsAre("Invalid Database", locate, "Invalid Database", locate));
}

TEST_F(DbHelpers, ADiskThatFillsLeavesNoHalfMadeDatabaseAndTheUserChoosesAgain)
{
    // Less than an empty database needs.
    std::optional<FileSizeLimit> disk(std::in_place, 8192);
    enterPath(dir.file("new.sqlite"));
    dialogs.handle<FilePathDialog>([&](FilePathDialog& dialog) {
        disk.reset();
        dialog.setFilePath(QString::fromStdString(dir.file("good.sqlite")));
        click(dialog, QDialogButtonBox::Ok);
    });
    const auto db = open(dir.file("missing"));
    EXPECT_EQ(db->dbPath(), dir.file("good.sqlite"));
    EXPECT_TRUE(db->validate());
    EXPECT_THAT(dialogs.titles(), ElementsAre(locate, "Invalid Database", locate));
    EXPECT_THAT(dialogs.seen()[1].text.toStdString(), HasSubstr("cannot create the sounding database"));
    EXPECT_THAT(dir.names(), ElementsAre("good.sqlite", "veyra.xml"));
}

TEST_F(DbHelpers, AnotherSchemaVersionIsSetAsideUnderTheNameAnnounced)
{
    const std::tuple<std::string, int, std::string> cases[] = {
        {"storms.sqlite", 1, "storms_1.sqlite"},
        {"storms.sqlite", 1, "storms_1_2.sqlite"},
        {"bare", 3, "bare_3"},
    };
    for (const auto& [name, version, backup] : cases) {
        SCOPED_TRACE(backup);
        QFile::remove(QString::fromStdString(dir.file(name)));
        const auto db = open(databaseWithOneSounding(name, version));
        EXPECT_THAT(lastText(), AllOf(HasSubstr("older version " + std::to_string(version)),
                                      HasSubstr("current version 2"), HasSubstr('"' + backup + '"')));
        EXPECT_EQ(db->dbPath(), dir.file(name));
        EXPECT_EQ(db->user_version(), 2);
        EXPECT_THAT(db->getSoundings(), IsEmpty());
        EXPECT_THAT(SoundingDB(dir.file(backup), SQLiteDB::readWrite).getSoundings(), SizeIs(1));
    }
}

TEST_F(DbHelpers, CreateReplacesTheFileOrSaysThatItCannot)
{
    config.set("SoundingDBPath", "");
    EXPECT_FALSE(SoundingDBHelper::createDB(config));
    for (const int version : {2, 1}) {
        config.set("SoundingDBPath", databaseWithOneSounding("a.sqlite", version));
        const auto db = SoundingDBHelper::createDB(config);
        EXPECT_THAT(db->getSoundings(), IsEmpty()) << version;
        EXPECT_EQ(db->user_version(), 2);
    }
    for (const std::string& path : {dir.file("no/such/folder.sqlite"), dir.path()}) {
        config.set("SoundingDBPath", path);
        EXPECT_THROW(SoundingDBHelper::createDB(config), std::runtime_error) << path;
    }

    const std::string notes = dir.write("notes.sqlite", "my notes\n");
    config.set("SoundingDBPath", notes);
    EXPECT_THROW(SoundingDBHelper::createDB(config), std::runtime_error);
    EXPECT_EQ(dir.read("notes.sqlite"), "my notes\n");
}

TEST_F(DbHelpers, TheShippedMapServesUnlessAnotherIsConfigured)
{
    EXPECT_EQ(GeoDBHelper::getDB(nullptr, config)->dbPath(), SpatiaLiteDB::shippedPath());

    SQLiteDB(dir.file("own"), false, SQLiteDB::readWrite | SQLiteDB::create).exec("create table t(geometry)");
    config.set("GeoDBPath", dir.file("own"));
    EXPECT_EQ(GeoDBHelper::getDB(nullptr, config)->dbPath(), dir.file("own"));
    EXPECT_THAT(dialogs.seen(), IsEmpty());
}

TEST_F(DbHelpers, WithoutAMapTheUserIsAskedOnce)
{
    const auto ask = [&] {
        config.set("GeoDBPath", dir.file("gone"));
        return GeoDBHelper::getDB(nullptr, config, "");
    };

    enterPath(SpatiaLiteDB::shippedPath());
    EXPECT_TRUE(ask());
    EXPECT_EQ(saved("GeoDBPath"), SpatiaLiteDB::shippedPath());

    enterPath(dir.file("typo"));
    EXPECT_FALSE(ask());
    EXPECT_THAT(lastText(), StartsWith("A valid geographic database was not specified at " +
                                       dir.file("typo") + ". \nThe Veyra synoptic tool is not available.\n"));

    enterPath(databaseWithOneSounding("flat"));
    EXPECT_FALSE(ask());
    EXPECT_THAT(lastText(), StartsWith("The file at " + dir.file("flat") + " does not contain"));
    EXPECT_EQ(saved("GeoDBPath"), dir.file("flat"));
}

TEST_F(DbHelpers, AMapThatCannotBeOpenedIsToldInOneBox)
{
    const std::string notes = dir.write("notes.sqlite", "my notes\n");
    const struct {
        std::string configured;
        bool asked;
    } cases[] = {{notes, false}, {dir.file("gone"), true}};
    for (const auto& [configured, asked] : cases) {
        Dialogs answers;
        answers.acknowledgeNotices();
        if (asked)
            answers.cancel();
        config.set("GeoDBPath", configured);
        EXPECT_FALSE(GeoDBHelper::getDB(nullptr, config, ""));
        ASSERT_EQ(answers.seen().size(), asked ? 2U : 1U) << configured;
        EXPECT_EQ(answers.last().title, geoError);
        EXPECT_EQ(answers.last().text.toStdString(),
                  "The file at " + configured +
                      " does not contain a valid Veyra geographic database.\n"
                      "The Veyra synoptic tool is not available.\n"
                      "(Use the configuration editor to specify the correct database.)");
    }
    EXPECT_EQ(dir.read("notes.sqlite"), "my notes\n");
}

TEST_F(DbHelpers, WhileBoxesAreOffNothingIsAskedNorMadeNorChanged)
{
    const std::string before = saved("SoundingDBPath");
    setMessageBoxesShown(false);
    const std::string notes = dir.write("notes", "my notes\n");
    for (const std::string& configured : {notes, dir.file("missing")}) {
        const LogCapture log;
        EXPECT_FALSE(open(configured)) << configured;
        EXPECT_EQ(saved("SoundingDBPath"), before);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("soundings.sqlite"))));
        EXPECT_FALSE(QFileInfo::exists(QDir::home().filePath("soundings.sqlite")));
        if (configured == notes) {
            EXPECT_THAT(
                log.lines().join('\n').toStdString(),
                AllOf(HasSubstr("Invalid Database"), HasSubstr(notes), HasSubstr("No sounding database")));
        }
    }
    EXPECT_EQ(dir.read("notes"), "my notes\n");

    config.set("GeoDBPath", dir.file("gone"));
    EXPECT_FALSE(GeoDBHelper::getDB(nullptr, config, ""));
    setMessageBoxesShown(true);
    EXPECT_THAT(dialogs.seen(), IsEmpty());
}

} // namespace
} // namespace veyra::test
