#include "Dropping.h"
#include "Installation.h"
#include "apps/batchveyra/BatchVeyra.h"
#include "apps/batchveyra/FileTableWidget.h"
#include "core/util/Files.h"
#include "core/util/Strings.h"
#include "db/SoundingDB.h"
#include "gui/configui/VeyraAdvConfigController.h"
#include "gui/configui/VeyraConfigMgt.h"
#include "gui/qtutil/FilePathDialog.h"
#include "gui/synoptic/SynopticWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>

#include <fstream>

namespace veyra::test {
namespace {

using namespace testing;

class BatchWindow : public Installation {
protected:
    /// Which stores the levels, the one product that lies outside the save folder.
    BatchWindow()
    {
        configure("SoundingDBPath", SoundingDB(dbPath, SQLiteDB::readWrite | SQLiteDB::create).dbPath());
        configure("BatchSaveLevels", 1);
    }

    /// With a drop under each name.
    void open(const std::vector<std::string>& names = {})
    {
        window.reset();
        window = std::make_unique<BatchVeyra>();
        for (const std::string& name : names)
            dropFiles(table(), {in.write(name, dropFile())});
    }

    /// Runs the batch; `act` comes as a user's command does, while the file in that row is being processed.
    void process(int row = -1, const std::function<void()>& act = {})
    {
        const QObject scope;
        QObject::connect(&table(), &QTableWidget::itemChanged, &scope, [&](QTableWidgetItem* cell) {
            if (cell->row() == row && cell->text() == "Processing" && std::exchange(row, -1) >= 0)
                QTimer::singleShot(0, &scope, act);
        });
        trigger(*window, "Process");
        EXPECT_EQ(row, -1) << "that file was not processed";
    }

    void processAndStopAt(int row)
    {
        process(row, [this] { trigger(*window, "Stop"); });
    }

    FileTableWidget& table() const { return child<FileTableWidget>(*window); }
    SynopticWidget& map() const { return child<SynopticWidget>(*window); }
    std::string label(const QString& name) const { return child<QLabel>(*window, name).text().toStdString(); }
    std::string summary() const
    {
        return child<QTextBrowser>(*window, "_tbSummary").toPlainText().toStdString();
    }

    /// The first letter of each row's status.
    std::string states() const
    {
        QString letters;
        for (int row = 0; row < table().rowCount(); ++row)
            letters += table().item(row, 0)->text().front();
        return letters.toStdString();
    }

    std::string mapTitle() const
    {
        for (QGraphicsItem* item : child<QGraphicsView>(map()).items())
            if (const auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item))
                if (proxy->widget()->objectName() == "topLeftAnnotation")
                    return proxy->widget()->property("text").toString().toStdString();
        return {};
    }

    double saved(std::string_view option) const
    {
        return RegistryXML(configPath).getDouble(option, -1).value;
    }

    TempDir databases;
    const std::string dbPath = databases.file("soundings.sqlite");
    Dialogs dialogs;
    std::unique_ptr<BatchVeyra> window;
};

TEST(BatchStart, ANewUserIsGivenASaveFolderAndADatabaseOnce)
{
    Dialogs dialogs;
    ASSERT_TRUE(BatchVeyra::prepareUserFiles());
    dialogs.press().press("OK").press();
    BatchVeyra first;
    EXPECT_THAT(dialogs.titles(), ElementsAre("Invalid BatchSave Directory", "Locate Sounding Database",
                                              "Veyra Sounding Database Create"));
    click(first, "QC BUFR");
    first.close();

    const BatchVeyra second;
    EXPECT_EQ(child<QLabel>(second, "_saveFolder").text(), QDir::homePath() + '/');
    for (const QCheckBox* box : child<QWidget>(second, "groupBox").findChildren<QCheckBox*>())
        EXPECT_EQ(box->isChecked(), box->text() == "QC BUFR") << box->text();
}

TEST_F(BatchWindow, DoesNotStartOnABrokenConfiguration)
{
    ASSERT_TRUE(writeFile(configPath, readFile(configPath)->substr(0, 2000)));
    dialogs.press();
    EXPECT_FALSE(BatchVeyra::prepareUserFiles());
    EXPECT_THAT(dialogs.last().text.toStdString(),
                StartsWith("There is a problem with the XML configuration file " + configPath +
                           ": it is not valid XML (line "));
}

TEST_F(BatchWindow, EachBoxAddsItsProductAndThoseThatNeedQcAreGreyedWithoutIt)
{
    const std::pair<QString, std::string> boxes[] = {
        {"Raw NetCDF", "xRAW.nc"}, {"Raw Dresk", "xRAW.xjd"}, {"Raw CSV", "xRAW.csv"},
        {"Raw JOV", "xRAW.jov"},   {"QC netCDF", "xQC.nc"},   {"QC Dresk", "xQC.xjd"},
        {"QC CSV", "xQC.csv"},     {"QC JOV", "xQC.jov"},     {"QC FRD", "xQC.frd"},
        {"QC BUFR", "xQC.bfr"},    {"WMO", "x.WMO"},          {"Skew-T (svg)", "x.svg"},
        {"Skew-T (png)", "x.png"},
    };
    open({"x"});
    std::vector<std::string> products;
    for (const auto& [box, product] : boxes) {
        click(*window, box);
        process();
        products.push_back(product);
        EXPECT_THAT(out.names(), UnorderedElementsAreArray(products));
    }

    configure("DoQC", 0);
    open();
    for (const auto& [box, product] : boxes) {
        EXPECT_TRUE(button(*window, box).isChecked()) << box;
        EXPECT_EQ(button(*window, box).isEnabled(), box.startsWith("Raw")) << box;
    }
    EXPECT_TRUE(button(*window, "Synoptic Map Levels").isEnabled());
}

TEST_F(BatchWindow, WithoutAProductToWriteNothingIsProcessed)
{
    using Options = std::vector<std::pair<std::string_view, double>>;
    const Options cases[] = {
        {{"BatchSaveLevels", 0}},
        // Greyed out without quality control.
        {{"BatchSaveQCCSV", 1}, {"DoQC", 0}},
    };
    for (const Options& options : cases) {
        for (const auto& [option, value] : options)
            configure(option, value);
        open({"x"});
        dialogs.press();
        process();
        EXPECT_EQ(
            dialogs.last().text.toStdString(),
            "No product is chosen, so the batch would write nothing.\nTick at least one of the products.");
        EXPECT_EQ(states(), "U") << options.size();
        EXPECT_EQ(summary(), "") << options.size();
        EXPECT_THAT(out.names(), IsEmpty()) << options.size();
    }
}

TEST_F(BatchWindow, CountsErrorsAndKeepsAReadersQcModeOutOfTheFile)
{
    open();
    const QLabel& errors = child<QLabel>(*window, "_ErrorStatus");
    EXPECT_EQ(label("_fileNumberStatus"), "Total: 0");
    EXPECT_TRUE(errors.isHidden());
    dropFiles(table(), {in.write("a", dropFile()), in.write("d", dropFile()), in.write("b", "junk"),
                        in.write("c", printJov(drop({.startHeight = 2000})))});
    EXPECT_EQ(label("_fileNumberStatus"), "Total: 4");
    EXPECT_TRUE(errors.isHidden());
    process();
    EXPECT_EQ(states(), "SFQS");
    EXPECT_EQ(label("_fileNumberStatus"), "4 of 4");
    EXPECT_EQ(label("_ErrorStatus"), "(Error: 2 of 4)");
    EXPECT_FALSE(errors.isHidden());

    click(*window, "WMO");
    window->close();
    EXPECT_EQ(saved("BatchSaveWMO"), 1);
    EXPECT_EQ(saved("DoQC"), 1);
}

TEST_F(BatchWindow, StopsAfterTheFileInHandAndResumesBehindIt)
{
    open({"a", "b", "c", "d"});
    processAndStopAt(1);
    EXPECT_EQ(states(), "SSUU");
    EXPECT_EQ(label("_fileNumberStatus"), "2 of 4");
    EXPECT_THAT(summary(), HasSubstr("Processed: 2"));

    in.write("b", "junk");
    processAndStopAt(3);
    EXPECT_EQ(states(), "SSSS");
    EXPECT_THAT(summary(), HasSubstr("Processed: 4"));

    process(0, [this] { EXPECT_EQ(states(), "PUUU"); });
    EXPECT_EQ(states(), "SFSS");
}

TEST_F(BatchWindow, AChangeOfTheListAfterAStopBeginsTheBatchAnew)
{
    const auto addFirst = [this] { dropFiles(table(), {in.write("0", dropFile())}); };
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"UUUUUU", [&] { processAndStopAt(2), addFirst(); }},
        {"UUUUUU", [&] { process(2, [&] { addFirst(), trigger(*window, "Stop"); }); }},
        {"UUU",
         [&] {
             processAndStopAt(2);
             table().setRangeSelected({0, 0, 1, 1}, true);
             click(*window, "Remove");
         }},
    };
    open();
    for (const auto& [fresh, change] : cases) {
        click(*window, "Remove All");
        for (const char* name : {"a", "b", "c", "d", "e"})
            dropFiles(table(), {in.write(name, dropFile())});
        change();
        EXPECT_EQ(states(), fresh);
        EXPECT_EQ(summary(), "");
        process();
        EXPECT_EQ(states(), std::string(fresh.size(), 'S'));
    }
}

TEST_F(BatchWindow, AFileDroppedDuringARunWaitsForTheNextBatch)
{
    open({"b", "c"});
    process(0, [this] { dropFiles(table(), {in.write("a", dropFile())}); });
    EXPECT_EQ(states(), "USS");
    EXPECT_THAT(summary(), HasSubstr("Processed: 2"));
    process();
    EXPECT_EQ(states(), "SSS");
}

TEST_F(BatchWindow, WhatCouldHarmARunIsUnavailableExactlyWhileItLasts)
{
    open({"a", "b"});
    const auto expectAvailable = [this](bool available) {
        EXPECT_EQ(action(*window, "QC Configuration").isEnabled(), available);
        for (const char* name : {"_changeDB", "_remove", "_removeAll", "_showPath", "_changeFolder"})
            EXPECT_EQ(button(*window, name).isEnabled(), available) << name;
    };
    process(0, [&] {
        expectAvailable(false);
        click(*window, "QC CSV");
        trigger(*window, "Stop");
    });
    expectAvailable(true);
    EXPECT_THAT(out.names(), IsEmpty());
    process();
    EXPECT_THAT(out.names(), ElementsAre("bQC.csv"));
}

TEST_F(BatchWindow, ARunOutlivesQuitAndStillPlotsItsSoundings)
{
    open({"a", "b"});
    window->show();
    trigger(*window, "_actionToggleSynoptic");
    EXPECT_TRUE(map().isVisible());
    process(0, [this] { trigger(*window, "Quit"), settle(); });

    EXPECT_FALSE(map().isVisible());
    EXPECT_FALSE(action(*window, "_actionToggleSynoptic").isChecked());
    EXPECT_EQ(label("_soundingCount"), "(2/2)");
}

TEST_F(BatchWindow, TheKeyThatShowsTheMapHidesItFromWithin)
{
    open();
    focus(*window);
    pressKey(*window, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(map().isVisible());
    EXPECT_TRUE(action(*window, "_actionToggleSynoptic").isChecked());
    focus(map());
    pressKey(map(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(map().isVisible());
}

TEST_F(BatchWindow, DescentsGetRowsAndSummaryLinesUntilTheNextBatch)
{
    configure("descendingNILP", 1);
    open({"z"});
    EXPECT_EQ(label("activeConfigLabel"), "ACTIVE CONFIG 1 & 2: operational-dropsonde & descending-NILP ");
    dropFiles(table(), {in.write("up.1", nilpFile())});
    dialogs.press();
    process();
    EXPECT_THAT(dialogs.last().text.toStdString(),
                HasSubstr("1 descending NILP sounding(s) using configuration set 'descending-NILP'"));
    // The descent, processed last, takes the second row; the count is of every row all the same.
    EXPECT_EQ(states(), "SSS");
    EXPECT_EQ(label("_fileNumberStatus"), "3 of 3");
    EXPECT_EQ(table().item(1, 1)->background().color(), QColor(235, 255, 255));
    EXPECT_THAT(summary(), AllOf(HasSubstr("Processed: 3"), HasSubstr("2. " + in.file("up.1d"))));

    processAndStopAt(0);
    EXPECT_THAT(table().filePaths(), ElementsAre(in.file("up.1"), in.file("z")));
}

TEST_F(BatchWindow, AFileNamedLikeADescentIsNamedInItsAscentsRowAndTheSummary)
{
    configure("descendingNILP", 1);
    open();
    const std::string notes = in.write("up.1d", "my notes, not a sounding\n");
    dropFiles(table(), {in.write("up.1", nilpFile()), notes});
    process();
    EXPECT_EQ(states(), "QF");
    const std::string why = "\"" + notes + "\" exists and is not the descent of \"" + in.file("up.1") + "\"";
    EXPECT_THAT(QTextDocumentFragment::fromHtml(table().item(0, 0)->toolTip()).toPlainText().toStdString(),
                HasSubstr(why));
    EXPECT_THAT(summary(), HasSubstr(why));
    EXPECT_EQ(in.read("up.1d"), "my notes, not a sounding\n");
}

TEST_F(BatchWindow, OnlyAnAcceptedDialogChangesAnything)
{
    open();
    const QString file = QString::fromStdString(in.write("a", ""));
    dialogs.handle<QFileDialog>([&](QFileDialog& dialog) { dialog.selectFile(file), dialog.reject(); });
    trigger(*window, "Add Files");
    EXPECT_THAT(table().filePaths(), IsEmpty());
    dialogs.chooseFiles({file});
    trigger(*window, "Add Files");
    EXPECT_THAT(table().filePaths(), ElementsAre(in.file("a")));

    const struct {
        std::string typed;
        QDialog::DialogCode answer;
        bool refused;
        std::string folder;
    } cases[] = {
        {in.path(), QDialog::Rejected, false, out.path()},
        {"/nowhere", QDialog::Rejected, false, out.path()},
        {in.file("a"), QDialog::Accepted, true, out.path()},
        {"", QDialog::Accepted, true, out.path()},
        {in.path(), QDialog::Accepted, false, in.path()},
    };
    for (const auto& row : cases) {
        dialogs.handle<FilePathDialog>([&](FilePathDialog& dialog) {
            dialog.setFilePath(QString::fromStdString(row.typed));
            dialog.done(row.answer);
        });
        if (row.refused)
            dialogs.press();
        click(*window, "Change Save Folder");
        EXPECT_EQ(label("_saveFolder"), row.folder) << row.typed;
    }
}

TEST_F(BatchWindow, ACancelledSetManagerLosesNeitherItsEditNorTheChoices)
{
    configure("SynopticMapTitle", "First title");
    open();
    EXPECT_THAT(mapTitle(), HasSubstr("First title"));
    click(*window, "QC FRD");

    dialogs.acknowledgeNotices()
        .handle<VeyraConfigMgt>([](VeyraConfigMgt& manager) {
            click(manager, "_editActive1");
            click(manager, QDialogButtonBox::Cancel);
        })
        .handle<VeyraAdvConfigController>([](VeyraAdvConfigController& editor) {
            enter(editor, "_MapTitle_le", "Second title");
            click(editor, QDialogButtonBox::Ok);
        });
    trigger(*window, "QC Configuration");
    EXPECT_TRUE(button(*window, "QC FRD").isChecked());
    EXPECT_THAT(mapTitle(), HasSubstr("Second title"));

    click(*window, "WMO");
    window->close();
    EXPECT_EQ(RegistryXML(configPath).getText("SynopticMapTitle", "").value, "Second title");
}

TEST_F(BatchWindow, ASpoiltConfigurationIsToldOfOnceAndNeverWrittenOver)
{
    configure("SynopticMapTitle", "Good title");
    open({"z"});
    const std::string good = *readFile(configPath);
    const std::string halfEdited = good.substr(0, good.find("SynopticMapTitle") + 100);
    ASSERT_TRUE(writeFile(configPath, halfEdited));

    click(*window, "QC FRD");
    dialogs.press();
    process();
    process();
    window->close();
    ASSERT_EQ(dialogs.seen().size(), 1U);
    EXPECT_EQ(dialogs.last().title, "Configuration File");
    EXPECT_THAT(dialogs.last().text.toStdString(),
                AllOf(HasSubstr(configPath), HasSubstr("it is not valid XML (line ")));
    EXPECT_EQ(readFile(configPath), halfEdited);
    EXPECT_TRUE(out.has("zQC.frd"));
    EXPECT_THAT(mapTitle(), HasSubstr("Good title"));

    // The set manager cannot work on it either; reading it again afterwards says nothing new.
    dialogs.press().cancel();
    trigger(*window, "QC Configuration");
    EXPECT_EQ(dialogs.seen().size(), 3U);
    EXPECT_EQ(readFile(configPath), halfEdited);

    ASSERT_TRUE(writeFile(configPath, replaceAll(good, "Good title", "Mended title")));
    dialogs.acknowledgeNotices().cancel();
    trigger(*window, "QC Configuration");
    EXPECT_THAT(mapTitle(), HasSubstr("Mended title"));
    EXPECT_EQ(saved("BatchSaveQCFRD"), 1);
    EXPECT_EQ(dialogs.seen().size(), 4U);

    ASSERT_TRUE(writeFile(configPath, ""));
    click(*window, "QC CSV");
    process();
    EXPECT_THAT(dialogs.last().text.toStdString(), HasSubstr("it is empty"));
    EXPECT_EQ(readFile(configPath), "");
}

TEST_F(BatchWindow, ADatabaseFoundDamagedWhenItIsOpenedTakesNoSoundingAndEachFileSaysSo)
{
    open({"a", "b", "c", "d"});
    process();
    window.reset();
    // Zeros on the fourth page, the index of the levels, where storing a sounding does not look.
    {
        std::fstream file(dbPath, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(3 * 4096 + 1000);
        file << std::string(3000, '\0');
    }
    std::string verdict;
    SQLiteDB checker(dbPath, false, SQLiteDB::readOnly);
    checker.query("pragma integrity_check(1);", {}, [&] { verdict = checker.Text(0); });
    ASSERT_NE(verdict, "ok");
    const std::optional<std::string> damaged = readFile(dbPath);

    open({"e"});
    process();
    EXPECT_EQ(states(), "Q");
    EXPECT_THAT(summary(), HasSubstr("Unable to add sounding \"" + in.file("e") + "\""));
    EXPECT_THAT(summary(),
                HasSubstr("The database file is damaged (SQLite: database disk image is malformed)."));
    EXPECT_TRUE(readFile(dbPath) == damaged) << "nothing is written into the file";
}

TEST_F(BatchWindow, TheNextRunFillsTheDatabaseChosenOnTheMap)
{
    open({"a"});
    const std::string other = databases.file("other.sqlite");
    dialogs.handle<FilePathDialog>([&](FilePathDialog& dialog) {
        dialog.setFilePath(QString::fromStdString(other));
        dialog.accept();
    });
    click(map(), "_changeDB");
    process();

    EXPECT_EQ(label("_soundingCount"), "(1/1)");
    EXPECT_THAT(SoundingDB(other, SQLiteDB::readWrite).getSoundings(), SizeIs(1));
    EXPECT_THAT(SoundingDB(dbPath, SQLiteDB::readWrite).getSoundings(), IsEmpty());
}

} // namespace
} // namespace veyra::test
