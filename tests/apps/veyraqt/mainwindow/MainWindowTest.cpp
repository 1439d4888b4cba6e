#include "apps/veyraqt/mainwindow/VeyraMainWindow.h"
#include "apps/veyraqt/mainwindow/VeyraViewController.h"
#include "core/config/RegistryXML.h"
#include "core/config/VeyraConfigSet.h"
#include "core/util/Files.h"
#include "db/SoundingDB.h"
#include "gui/configui/VeyraAdvConfigController.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/UserSettings.h"
#include "gui/synoptic/DbUtils.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"
#include "support/gui/Harness.h"
#include "support/gui/Widgets.h"

#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextCodec>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace veyra::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

/// A user's files with a database and a folder for the automatic products, and the editor's window.
class MainWindow : public testing::Test {
protected:
    MainWindow()
    {
        configure("SoundingDBPath", dir.file("soundings.sqlite"));
        configure("QCAutoSaveDir", products.path() + "/");
        configure("AutoFile", 0.0);
        RegistryXML registry(configPath);
        VeyraConfigSet config(registry);
        (void)SoundingDBHelper::createDB(config);
        window = std::make_unique<VeyraMainWindow>(true);
        window->show();
    }

    void configure(std::string_view option, auto value, std::string_view set = "operational-dropsonde") const
    {
        RegistryXML registry(configPath);
        ASSERT_TRUE(registry.useSet(set));
        VeyraConfigSet config(registry);
        ASSERT_TRUE(config.set(option, value)) << option;
        ASSERT_TRUE(config.save(false));
    }

    [[nodiscard]] std::vector<QString> openFiles() const
    {
        std::vector<QString> names;
        for (QMdiSubWindow* sub : child<QMdiArea>(*window).subWindowList())
            if (auto* view = qobject_cast<VeyraViewController*>(sub->widget()))
                names.push_back(view->getStrippedFileName());
        return names;
    }

    const InitVeyraFiles installer{editorSettingsName, false};
    const std::string configPath = UserSettings(editorSettingsName).configPath().toStdString();
    TempDir dir;
    TempDir products;
    std::unique_ptr<VeyraMainWindow> window;
};

TEST_F(MainWindow, CommandsSentDuringProcessingWaitUntilItEnds)
{
    const QString first = dir.write("first.txt", printKortu(drop({.noise = 1}))).c_str();
    const QString second = dir.write("second.txt", printKortu(drop())).c_str();
    bool processing = false;
    bool sentWhileProcessing = false;
    // The status label runs events in the middle of processing, as a user's clicks would arrive.
    std::function<void()> sendCommands = [&] {
        const QList<QMdiSubWindow*> windows = child<QMdiArea>(*window).subWindowList();
        if (windows.isEmpty())
            return QTimer::singleShot(0, window.get(), sendCommands);
        sentWhileProcessing = processing;
        windows[0]->close();
        window->recompute();
        window->processFile(second);
        window->close();
    };
    QTimer::singleShot(0, window.get(), sendCommands);
    processing = true;
    window->processFile(first);
    processing = false;
    ASSERT_TRUE(sentWhileProcessing);

    // The second file opens after the first, and then the window closes, in that order.
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(products.has("firstWMO.txt"));
    EXPECT_TRUE(products.has("secondWMO.txt"));
    EXPECT_TRUE(openFiles().empty());
}

TEST_F(MainWindow, QuittingWithTheMapOpenEndsCleanly)
{
    window->processFile(dir.write("drop.txt", printKortu(drop())).c_str());
    trigger(*window, "Synoptic Map");
    settle();
    ASSERT_EQ(child<QMdiArea>(*window).subWindowList().size(), 2);
    window.reset();
}

TEST_F(MainWindow, OpensTheFilesAndFoldersDroppedOnItButNoAddressAndNoPipe)
{
    const std::string single = dir.write("single.txt", printKortu(drop()));
    const TempDir folder;
    (void)folder.write("inner.txt", printKortu(drop()));
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(folder.file("inner pipe").c_str(), 0600), 0);
    LogCapture log;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(single.c_str()), QUrl::fromLocalFile(folder.path().c_str()),
                  QUrl("https://example.org/remote.txt"), QUrl::fromLocalFile(pipe.c_str())});

    QDragEnterEvent entry({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.get(), &entry);
    ASSERT_TRUE(entry.isAccepted());
    QDropEvent release({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.get(), &release);

    ASSERT_TRUE(waitUntil([&] { return openFiles().size() == 2; }));
    settle();
    std::vector<QString> names = openFiles();
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<QString>{"inner.txt", "single.txt"}));
    EXPECT_TRUE(products.has("singleWMO.txt"));
    EXPECT_TRUE(products.has("innerWMO.txt"));
    EXPECT_THAT(log.lines().join('\n').toStdString(),
                HasSubstr("Cannot open \"" + pipe + "\": it is a named pipe, not a regular file."));
}

TEST_F(MainWindow, ADroppedFileWhoseNameIsNoUtf8IsRefusedWithTheReason)
{
    if (QTextCodec::codecForLocale()->name() != "UTF-8")
        GTEST_SKIP() << "file names are read as " << QTextCodec::codecForLocale()->name().toStdString();
    const std::string single = dir.write("single\xe9.txt", printKortu(drop()));
    const TempDir folder;
    (void)folder.write("inner\xe9.txt", printKortu(drop()));
    LogCapture log;
    QMimeData data;
    data.setUrls(
        {QUrl::fromEncoded(QByteArray("file://") + QByteArray(single.c_str()).toPercentEncoding("/")),
         QUrl::fromLocalFile(folder.path().c_str())});
    QDragEnterEvent entry({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.get(), &entry);
    QDropEvent release({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window.get(), &release);

    const auto told = [&] { return log.lines().join('\n').toStdString(); };
    ASSERT_TRUE(waitUntil([&] { return told().find("inner") != std::string::npos; })) << told();
    for (const std::string name : {"single\\xE9.txt", "inner\\xE9.txt"})
        EXPECT_THAT(told(), HasSubstr("its name holds bytes that are not UTF-8 (" + name +
                                      "), and VeyraQt cannot open a file by such a name"));
    EXPECT_TRUE(openFiles().empty());
}

TEST_F(MainWindow, TheTextSizeOfTheVisualPageReachesEveryPartAtOkAndCtrlPlusGoesOnFromIt)
{
    window->processFile(dir.write("drop.txt", printKortu(drop())).c_str());
    settle();
    QMdiSubWindow& sounding = *child<QMdiArea>(*window).activeSubWindow();
    const auto sizes = [&] {
        std::vector<int> points;
        for (QWidget* part :
             {static_cast<QWidget*>(window->menuBar()), static_cast<QWidget*>(window->statusBar()),
              static_cast<QWidget*>(&child<QTabBar>(sounding)),
              static_cast<QWidget*>(&child<QLineEdit>(sounding))}) {
            part->ensurePolished();
            points.push_back(part->font().pointSize());
        }
        return points;
    };
    ASSERT_THAT(sizes(), testing::Each(12));

    Dialogs dialogs;
    dialogs.handle<VeyraAdvConfigController>([](VeyraAdvConfigController& editor) {
        enter(editor, "_textSizePt", "16");
        click(editor, QDialogButtonBox::Ok);
    });
    trigger(*window, "_actionOptions");
    settle();
    EXPECT_THAT(sizes(), testing::Each(16));

    pressKey(*window, Qt::Key_Equal, Qt::ControlModifier);
    settle();
    EXPECT_THAT(sizes(), testing::Each(17));
}

TEST_F(MainWindow, WithoutADatabaseThereIsNoMapAndNoBox)
{
    window.reset();
    configure("SoundingDBPath", dir.file("absent/soundings.sqlite"));
    LogCapture log;
    window = std::make_unique<VeyraMainWindow>(true);
    window->processFile(dir.write("drop.txt", printKortu(drop())).c_str());
    trigger(*window, "Synoptic Map");
    settle();
    EXPECT_EQ(openFiles().size(), 1U);
    EXPECT_EQ(child<QMdiArea>(*window).subWindowList().size(), 1);
    EXPECT_TRUE(products.has("dropWMO.txt"));
    EXPECT_THAT(log.lines().join('\n').toStdString(),
                AllOf(HasSubstr("absent/soundings.sqlite"), HasSubstr("synoptic map is not available")));
}

TEST_F(MainWindow, TheStatusBarNamesTheFolderOfTheVeyraXmlInUseWhereverTheScriptPutIt)
{
    const std::string home = QDir::homePath().toStdString();
    const struct {
        const char* name;
        std::string settings; ///< as "settingspath" leaves it
        std::string xmlDir;   ///< as "xmldir" leaves it
        std::string shown;
    } cases[] = {
        {"the user's own", "", "", home + "/.config/Veyra/"},
        // Which name no folder, so that the user's own is the one.
        {"settings of the run's own", dir.file("run-settings"), "", home + "/.config/Veyra/"},
        {"another folder", "", dir.file("ascents"), dir.file("ascents/")},
        {"both", dir.file("run-settings"), dir.file("ascents"), dir.file("ascents/")},
    };
    for (const auto& [name, settings, xmlDir, shown] : cases) {
        SCOPED_TRACE(name);
        window.reset();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(settings.empty() ? home + "/.config" : settings));
        UserSettings(editorSettingsName).setXmlDir(QString::fromStdString(xmlDir));
        window = std::make_unique<VeyraMainWindow>(true);
        window->show();
        EXPECT_EQ(child<QLabel>(*window, "configDirLabel").text().toStdString(), "CONFIG DIR: " + shown + " ");
    }

    // Named while the window is open, the next file goes by it, and so does the status bar.
    UserSettings(editorSettingsName).setXmlDir(QString::fromStdString(dir.file("other")));
    const InitVeyraFiles install{editorSettingsName, false};
    window->processFile(dir.write("drop.txt", printKortu(drop())).c_str());
    settle();
    ASSERT_EQ(openFiles().size(), 1U);
    EXPECT_EQ(child<QLabel>(*window, "configDirLabel").text().toStdString(),
              "CONFIG DIR: " + dir.file("other/") + " ");
}

/// The main window as a user sees it, with every box shown.
class MainWindowWithDialogs : public MainWindow {
protected:
    MainWindowWithDialogs() { dialogs.acknowledgeNotices(); }

    void open()
    {
        window = std::make_unique<VeyraMainWindow>(false);
        window->show();
    }

    [[nodiscard]] QStringList titles() const { return dialogs.titles(); }

    Dialogs dialogs;
};

TEST_F(MainWindowWithDialogs, OneBoxPerProcessingListsEveryFileThatCouldNotBeWritten)
{
    // Not even the superuser can make a file there.
    configure("QCAutoSaveDir", "/proc/");
    open();
    window->processFile(dir.write("drop.txt", printKortu(drop())).c_str());
    window->recompute();
    settle();
    ASSERT_EQ(titles(), QStringList({"File Save Error", "File Save Error"}));
    const std::string told = dialogs.last().text.toStdString();
    EXPECT_THAT(told, testing::StartsWith("Veyra could not write "));
    for (const char* ending : {"WMO.txt", "Summary.txt", "QC.nc", "QC.jov", "Levels.csv", "skewt.png"}) {
        const std::string line = "\ncannot write: /proc/drop" + std::string(ending);
        const auto at = told.find(line);
        EXPECT_NE(at, std::string::npos) << ending;
        EXPECT_EQ(told.find(line, at + 1), std::string::npos) << ending;
    }
}

TEST_F(MainWindowWithDialogs, AFileThatCannotBeOpenedIsNamedInItsBox)
{
    open();
    const struct {
        std::string path, text;
    } cases[] = {
        {dir.file("absent.txt"), "Unable to open sounding file " + dir.file("absent.txt") + ": "},
        {dir.write("empty.txt", ""), "Sounding file " + dir.file("empty.txt") + " is empty!"},
        {dir.write("junk.txt", "neither a sounding\nnor a message\n"), "\"junk.txt\":"},
    };
    for (const auto& [path, text] : cases) {
        window->processFile(path.c_str());
        settle();
        ASSERT_EQ(titles().last(), "File Open Error") << path;
        EXPECT_THAT(dialogs.last().text.toStdString(), testing::StartsWith(text));
    }
}

TEST_F(MainWindowWithDialogs, AMapDatabaseOfAnotherKindIsToldInOneBox)
{
    configure("GeoDBPath", dir.write("notes.sqlite", "my notes\n"));
    open();
    trigger(*window, "Synoptic Map");
    settle();
    EXPECT_EQ(titles(), QStringList({"Veyra Geographic Database Error"}));
    EXPECT_EQ(child<QMdiArea>(*window).subWindowList().size(), 0);
}

TEST_F(MainWindowWithDialogs, EnterDoesNotSaveChangedOptions)
{
    // The window then uses the home directory, which changes its options.
    configure("QCAutoSaveDir", dir.file("absent/"));
    open();
    window->processFile(dir.write("a.txt", printKortu(drop({.recordCount = 60}))).c_str());
    dialogs.handle<QMessageBox>([](QMessageBox& box) {
        QWidget* focus = box.focusWidget();
        QTest::keyClick(focus ? focus : &box, Qt::Key_Return);
        EXPECT_TRUE(box.isVisible());
        box.button(QMessageBox::No)->click();
    });
    window->close();
    settle();
    EXPECT_THAT(titles(), testing::Contains("Configuration Management"));
    RegistryXML registry(configPath);
    EXPECT_EQ(VeyraConfigSet(registry).text("QCAutoSaveDir"), dir.file("absent/"));
}

TEST_F(MainWindow, AConfigurationSpoiltMeanwhileIsToldOfOnceNeverWrittenOverAndTheLastGoodOptionsGoOn)
{
    configure("descendingNILP", 1.0);
    ASSERT_TRUE(window->initConfigSet());
    const std::string good = *readFile(configPath);
    const std::string halfEdited = good.substr(0, good.size() / 2);
    ASSERT_TRUE(writeFile(configPath, halfEdited));
    const QString sounding = dir.write("drop.txt", printKortu(drop())).c_str();
    const auto notices = [](const LogCapture& log) {
        return log.lines().filter("cannot be used: it is not valid XML (line ").size();
    };

    LogCapture log;
    Dialogs dialogs;
    dialogs.chooseFile(sounding);
    trigger(*window, "Open...");
    settle();
    window->processFile(
        dir.write("up.1", printNilp(ascent({.burstHeight = 3000, .descentAfterBurst = true}))).c_str());
    trigger(*window, "Synoptic Map");
    settle();
    EXPECT_EQ(notices(log), 1);
    EXPECT_EQ(log.lines().filter("Unable to use the configuration file").size(), 0);
    // The options read last: the products go where they say, and the descent takes their set 2.
    EXPECT_EQ(openFiles(), (std::vector<QString>{"drop.txt", "up.1", "up.1d"}));
    EXPECT_TRUE(products.has("dropWMO.txt"));
    EXPECT_TRUE(products.has("upWMO.txt"));
    EXPECT_EQ(child<QMdiArea>(*window).subWindowList().size(), 4);
    EXPECT_FALSE(window->initConfigSet());
    EXPECT_EQ(readFile(configPath), halfEdited);

    // After a good read the next fault is told again.
    ASSERT_TRUE(writeFile(configPath, good));
    window->processFile(dir.write("second.txt", printKortu(drop())).c_str());
    ASSERT_EQ(openFiles().size(), 4U);
    ASSERT_TRUE(writeFile(configPath, halfEdited + "<"));
    dialogs.chooseFile(dir.write("third.txt", printKortu(drop())).c_str());
    trigger(*window, "Open...");
    settle();
    EXPECT_EQ(notices(log), 2);
    EXPECT_EQ(openFiles().size(), 5U);
    EXPECT_EQ(readFile(configPath), halfEdited + "<");
}

TEST_F(MainWindow, ADerivedDescentTakesSet2AndLeavesTheActiveSetsAlone)
{
    configure("descendingNILP", 1.0);
    configure("QCAutoSaveDir", products.path() + "/", "descending-NILP");
    const std::optional<std::string> before = readFile(configPath);
    LogCapture log;
    window->processFile(
        dir.write("up.1", printNilp(ascent({.burstHeight = 3000, .descentAfterBurst = true}))).c_str());
    ASSERT_EQ(openFiles(), (std::vector<QString>{"up.1", "up.1d"}));
    // The box that would have told it.
    EXPECT_EQ(log.lines()
                  .filter("Descending NILP Sounding Processing: Veyra will now process the descending NILP "
                          "sounding '" +
                          QString::fromStdString(dir.file("up.1d")) +
                          "' using configuration set 'descending-NILP'.")
                  .size(),
              1);
    EXPECT_EQ(window->activeVeyraView()->activeConfigSet(), "descending-NILP");
    EXPECT_TRUE(products.has("upWMO.txt"));
    // Without a Comm page the window completes the heading of the drop message itself.
    EXPECT_THAT(products.read("updWMO.txt"), AllOf(HasSubstr("XXAA"), Not(HasSubstr("UZxx"))));
    window.reset();
    EXPECT_EQ(readFile(configPath), before);
}

TEST_F(MainWindow, AFileNamedLikeTheDescentIsLeftAsItIsAndNamedInTheNotice)
{
    configure("descendingNILP", 1.0);
    const std::string notes = dir.write("up.1d", "my notes, not a sounding\n");
    LogCapture log;
    window->processFile(
        dir.write("up.1", printNilp(ascent({.burstHeight = 3000, .descentAfterBurst = true}))).c_str());
    EXPECT_EQ(openFiles(), std::vector<QString>{"up.1"});
    EXPECT_THAT(log.lines().join('\n').toStdString(),
                HasSubstr("\"" + notes + "\" exists and is not the descent of \"" + dir.file("up.1") + "\""));
    EXPECT_EQ(readFile(notes), "my notes, not a sounding\n");
    EXPECT_FALSE(products.has("updWMO.txt"));
}

TEST_F(MainWindow, ASecondOpeningBringsTheWindowForwardAndTheLimitCountsFromAHundred)
{
    const std::string contents = printKortu(drop({.recordCount = 60}));
    const QString first = dir.write("a.txt", contents).c_str();
    window->processFile(first);
    window->processFile(first);
    EXPECT_EQ(openFiles().size(), 1U);

    LogCapture log;
    for (int i = 2; i < VeyraMainWindow::maxSoundings; ++i)
        window->processFile(dir.write("b" + std::to_string(i) + ".txt", contents).c_str());
    // The descent derived from the hundredth has no room.
    configure("descendingNILP", 1.0);
    window->processFile(
        dir.write("up.1", printNilp(ascent({.burstHeight = 3000, .descentAfterBurst = true}))).c_str());
    ASSERT_EQ(openFiles().size(), std::size_t{VeyraMainWindow::maxSoundings});
    EXPECT_EQ(openFiles().back(), "up.1");
    EXPECT_THAT(log.lines().join('\n').toStdString(), HasSubstr("Cannot open file \"" + dir.file("up.1d")));

    window->processFile(first);
    EXPECT_EQ(window->activeVeyraView()->getStrippedFileName(), "a.txt");
    window->processFile(dir.write("one-too-many.txt", contents).c_str());
    EXPECT_EQ(openFiles().size(), std::size_t{VeyraMainWindow::maxSoundings});
}

TEST_F(MainWindowWithDialogs, ASpoiltConfigurationOpensFilesWithOneNoticeAndSavesNothingOnClose)
{
    // The window then uses the home directory, which changes its options.
    configure("QCAutoSaveDir", dir.file("absent/"));
    open();
    const std::string halfEdited = readFile(configPath)->substr(0, 3000);
    ASSERT_TRUE(writeFile(configPath, halfEdited));
    window->processFile(dir.write("a.txt", printKortu(drop({.recordCount = 60}))).c_str());
    window->processFile(dir.write("b.txt", printKortu(drop({.recordCount = 60}))).c_str());
    settle();
    EXPECT_EQ(openFiles(), (std::vector<QString>{"a.txt", "b.txt"}));
    EXPECT_EQ(titles().filter("Configuration File").size(), 1);
    EXPECT_EQ(titles().filter("File Open Error").size(), 0);

    dialogs.press(QMessageBox::Yes).press(QMessageBox::No);
    window->close();
    settle();
    const QStringList texts = dialogs.texts();
    EXPECT_EQ(texts.filter("is being saved").size(), 0);
    const QStringList told = texts.filter("were not saved");
    ASSERT_EQ(told.size(), 1);
    EXPECT_THAT(told[0].toStdString(), AllOf(HasSubstr("'operational-dropsonde'"), HasSubstr(configPath),
                                             HasSubstr("not valid XML")));
    EXPECT_EQ(readFile(configPath), halfEdited);
}

TEST_F(MainWindow, OnlyYesSavesChangedOptionsAndAfterNoToAllNoWindowAsks)
{
    const std::string home = QDir::homePath().toStdString() + "/";
    const struct {
        QMessageBox::StandardButton first;
        int questions;
        std::string savedFolder;
    } cases[] = {
        {QMessageBox::Yes, 2, home},
        {QMessageBox::No, 2, dir.file("absent/")},
        {QMessageBox::NoToAll, 1, dir.file("absent/")},
    };
    for (const auto& [first, questions, savedFolder] : cases) {
        // Each window then uses the home directory, which changes its options.
        configure("QCAutoSaveDir", dir.file("absent/"));
        Dialogs dialogs;
        dialogs.acknowledgeNotices();
        window = std::make_unique<VeyraMainWindow>(false);
        window->show();
        window->processFile(dir.write("a.txt", printKortu(drop({.recordCount = 60}))).c_str());
        window->processFile(dir.write("b.txt", printKortu(drop({.recordCount = 60}))).c_str());
        ASSERT_EQ(openFiles().size(), 2U);

        dialogs.press(first);
        if (questions == 2)
            dialogs.press(QMessageBox::No);
        window->close();
        settle();
        EXPECT_EQ(std::ranges::count_if(dialogs.seen(),
                                        [](const SeenDialog& seen) {
                                            return seen.title == "Configuration Management" &&
                                                   seen.icon == QMessageBox::Warning;
                                        }),
                  questions)
            << first;
        RegistryXML registry(configPath);
        EXPECT_EQ(VeyraConfigSet(registry).text("QCAutoSaveDir"), savedFolder) << first;
        window.reset();
    }
}

} // namespace
} // namespace veyra::test
