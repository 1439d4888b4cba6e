#include "gui/qtutil/FileManager.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/UserSettings.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QDir>

#include <sys/resource.h>

#include <csignal>

namespace veyra::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "unreadable";
}

/// The installed configuration as version 2.10, told apart by a comment that holds `mark`.
std::string olderConfiguration(const std::string& mark)
{
    std::string text = contents(defaultConfigResource);
    const std::string version = "@version: 2.15";
    text.replace(text.find(version), version.size(), "@version: 2.10");
    return text + "<!-- " + mark + " -->\n";
}

/// "XMLdir" is a directory of its own, named without a final slash.
class Installer : public testing::Test {
protected:
    Installer() { UserSettings(editorSettingsName).setXmlDir(QString::fromStdString(dir.path())); }

    static void install(bool interactive = true) { InitVeyraFiles(editorSettingsName, interactive); }
    [[nodiscard]] QString path(std::string_view name) const { return QString::fromStdString(dir.file(name)); }

    TempDir dir;
};

TEST(FirstStart, InstallsEverythingWithoutAWord)
{
    const LogCapture log;
    for (int start = 0; start < 2; ++start)
        InitVeyraFiles(batchSettingsName, true);

    const QString dir = QDir::homePath() + "/.config/Veyra/";
    const UserSettings settings(batchSettingsName);
    EXPECT_EQ(settings.fileName(), dir + "BatchVeyraV3.ini");
    EXPECT_EQ(settings.directory(), dir);
    EXPECT_EQ(settings.value("XMLdir").toString(), dir);
    EXPECT_EQ(settings.value("BufrDir").toString(), dir);
    EXPECT_EQ(InitVeyraFiles::configVersion(dir + "veyra.xml"), 2.15);
    EXPECT_TRUE(QFile::permissions(dir + "veyra.xml") & QFile::WriteOwner);
    EXPECT_TRUE(contents(settings.value("VeyraManual").toString()).starts_with("%PDF"));
    EXPECT_THAT(contents(settings.value("ConfigLog").toString()), HasSubstr("Version 2.15"));
    EXPECT_THAT(contents(dir + "table_b_bufr"), HasSubstr("012101"));
    EXPECT_THAT(contents(dir + "table_d_bufr"), HasSubstr("309052"));
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(Installer, MakesNestedDirectoriesAndTakesEmptyKeysAsAbsent)
{
    UserSettings settings(editorSettingsName);
    settings.setXmlDir(path("a/b"));
    settings.setValue("BufrDir", "");
    settings.setValue("VeyraManual", "");
    settings.setValue("ConfigLog", path("c/d/log.txt"));
    install();

    EXPECT_EQ(settings.configPath(), path("a/b/veyra.xml"));
    EXPECT_THAT(QDir(path("a/b")).entryList(QDir::Files, QDir::Name),
                ElementsAre("VeyraManual.pdf", "table_b_bufr", "table_d_bufr", "veyra.xml"));
    EXPECT_TRUE(dir.has("c/d/log.txt"));
}

TEST_F(Installer, ReadsTheVersionFromAnyLine)
{
    const std::pair<const char*, double> cases[] = {
        {"<!--\n @version: 2.10 \r\n-->\n@version: 3\n", 2.1},
        {"first\n\n@version:2.2", 2.2},
        {"@version: new\n", 0},
        {"@Version: 2\n", -1},
        {"", -1},
    };
    for (const auto& [text, version] : cases) {
        dir.write("file", text);
        EXPECT_EQ(InitVeyraFiles::configVersion(path("file")), version) << text;
    }
    EXPECT_EQ(InitVeyraFiles::configVersion(path("none")), -1);
}

TEST_F(Installer, UpgradesAnOlderConfigurationAndKeepsEveryBackup)
{
    Dialogs dialogs;
    dialogs.press();
    dir.write("veyra.xml", olderConfiguration("first"));
    install();
    EXPECT_EQ(
        dialogs.last().text,
        "Your configuration file \"veyra.xml\" has an older version of 2.10. Veyra will replace it with the installed configuration of version 2.15: the active sets become those installed, every option of every set returns to its installed value, and sets of your own are gone. Your original file is kept as \"" +
            path("veyra_2.1.xml") + "\"; copy what you tuned from it.");

    const LogCapture log;
    dir.write("veyra.xml", olderConfiguration("second"));
    install(false);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_THAT(log.lines()[0].toStdString(),
                testing::MatchesRegex("veyra.util: .*\".*/veyra_2.1_2.xml\"; copy what you tuned from it."));

    EXPECT_EQ(dir.read("veyra_2.1.xml"), olderConfiguration("first"));
    EXPECT_EQ(dir.read("veyra_2.1_2.xml"), olderConfiguration("second"));
    EXPECT_EQ(dir.read("veyra.xml"), contents(defaultConfigResource));
}

// Its version would be -1, or any that a line of it happens to say.
TEST_F(Installer, LeavesAFileThatIsNoConfigurationAsItIs)
{
    install();
    const LogCapture log;
    for (const std::string text : {"", "<broken", "\x89\xff\x01\x7f bytes", "first @version: 2.10\n"}) {
        dir.write("veyra.xml", text);
        install(false);
        EXPECT_EQ(dir.read("veyra.xml"), text);
    }
    EXPECT_FALSE(dir.has("veyra_-1.xml"));
    EXPECT_FALSE(dir.has("veyra_2.1.xml"));
    EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(Installer, LeavesACurrentOrNewerConfigurationAlone)
{
    for (const char* text : {"mine @version: 2.15", "mine @version: 3"}) {
        dir.write("veyra.xml", text);
        install();
        EXPECT_EQ(dir.read("veyra.xml"), text);
    }
}

TEST_F(Installer, SetsAnUnreadableConfigurationAside)
{
    // A directory, because the superuser can read any file.
    dir.write("veyra.xml/precious", "x");
    Dialogs dialogs;
    dialogs.press();
    install();
    EXPECT_EQ(dialogs.last().title, "Veyra File Open");
    EXPECT_EQ(dialogs.last().text, "Unable to open file: \"veyra.xml\"\nVeyra will create a copy for you.");
    EXPECT_TRUE(dir.has("veyra_-1.xml/precious"));
    EXPECT_EQ(dir.read("veyra.xml"), contents(defaultConfigResource));
}

TEST_F(Installer, RefreshesAChangedFileOfTheSameSize)
{
    install();
    const std::string table = dir.read("table_d_bufr");
    dir.write("table_d_bufr", std::string(table.size(), 'x'));
    Dialogs dialogs;
    dialogs.press().press();
    install();
    FileManager(path("table_d_bufr"), ":gone").updateFile(true);

    EXPECT_THAT(dialogs.titles(), testing::Each("Veyra File Update"));
    EXPECT_THAT(dialogs.texts(),
                ElementsAre("Your table_d_bufr appears to be out of date. Veyra will update it.",
                            "Unable to access the resource :gone"));
    EXPECT_EQ(dir.read("table_d_bufr"), table);
}

TEST_F(Installer, BacksUpAFileWithoutExtension)
{
    dir.write("in.dir/soundings", "rows");
    EXPECT_EQ(FileManager(path("in.dir/soundings"), "").upgradeVersion(1), path("in.dir/soundings_1"));
    EXPECT_EQ(dir.read("in.dir/soundings"), "rows");
    EXPECT_EQ(dir.read("in.dir/soundings_1"), "rows");
}

void copyAndAcknowledge(const QString& from, const QString& to)
{
    Dialogs dialogs;
    dialogs.handle<QMessageBox>([&](QMessageBox& box) {
        std::cerr << "box " << box.windowTitle() << ": " << box.text() << " target: " << contents(to);
        box.accept();
    });
    FileManager::copyFile(from, to);
}

TEST(CopyFileDeathTest, AFailureIsFatalAndSparesTheTarget)
{
    const QString target = QDir::home().filePath("target");
    FileManager::copyFile(":VeyraConfigLog.txt", target);
    const auto fatal = testing::ExitedWithCode(1);

    EXPECT_EXIT(
        copyAndAcknowledge(":gone", target), fatal,
        "box Veyra Fatal Error: Fatal: Veyra is unable to read the file :gone. \nHint: check your directory permissions. target: Veyra configuration log");
    EXPECT_EXIT(copyAndAcknowledge(":table_b_bufr", target + "/below"), fatal,
                "box .*unable to create the directory .*/target for :table_b_bufr");

    const auto copyToFullDisk = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit little{50000, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &little);
        copyAndAcknowledge(":table_b_bufr", target);
    };
    EXPECT_EXIT(copyToFullDisk(), fatal,
                "box .*unable to create the file .* target: Veyra configuration log");
}

} // namespace
} // namespace veyra::test
