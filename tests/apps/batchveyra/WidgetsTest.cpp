#include "Dropping.h"
#include "apps/batchveyra/BatchSummary.h"
#include "apps/batchveyra/FileTableWidget.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QPrintDialog>
#include <QTextBrowser>
#include <QTextDocumentFragment>

#include <sys/stat.h>

#include <filesystem>

namespace veyra::test {
namespace {

using namespace testing;
using enum FileTableWidget::FileItem::PATHSTATUS;
using QcINFO = FileTableWidget::FileItem::QcINFO;

TEST(FileTable, TakesDroppedFilesAndThoseDirectlyInADroppedFolder)
{
    const TempDir dir;
    for (const char* name : {"flight/a", "flight/B", "flight/.hidden", "flight/deeper/c", "single"})
        dir.write(name, "");
    ASSERT_EQ(mkfifo(dir.file("flight/pipe").c_str(), 0600), 0);
    FileTableWidget table;

    QMimeData text;
    text.setText(QString::fromStdString(dir.file("single")));
    EXPECT_FALSE(dragOnto(table, text));

    dropFiles(table, {dir.file("single"), dir.file("flight"), dir.file("missing")});
    EXPECT_THAT(table.filePaths(),
                ElementsAre(dir.file("flight/B"), dir.file("flight/a"), dir.file("single")));

    table.setStatus({dir.file("single"), FileError, "junk"});
    dropFiles(table, {dir.file("single")});
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.item(2, 0)->text(), "Unprocessed");
    EXPECT_EQ(table.item(2, 0)->toolTip(), "");
}

TEST(FileTable, RefusesByNameWhatIsNotARegularFile)
{
    const TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    FileTableWidget table;
    Dialogs dialogs;
    dialogs.press();
    dropFiles(table, {pipe, dir.write("drop", ""), "/dev/null"});
    settle();
    EXPECT_THAT(table.filePaths(), ElementsAre(dir.file("drop")));
    EXPECT_EQ(dialogs.last().title, "Add Files");
    EXPECT_EQ(dialogs.last().text.toStdString(), "Only regular files can be processed. Not added:\n\"" +
                                                     pipe +
                                                     "\" is a named pipe.\n\"/dev/null\" is a device.");

    dialogs.press();
    table.add({pipe});
    settle();
    EXPECT_THAT(table.filePaths(), ElementsAre(dir.file("drop")));
    EXPECT_EQ(dialogs.seen().size(), 2U);
}

TEST(FileTable, RemovesExactlyTheSelectedRows)
{
    FileTableWidget table;
    table.selectRow(2);
    table.removeSelected();
    EXPECT_EQ(table.item(2, 0)->text(), "   Instructions:");

    table.add({"/a/x.1", "/a/x.10", "/b/x.1", "/c/y"});
    table.showPath(false);
    EXPECT_EQ(table.item(2, 1)->text(), "x.1");
    table.setRangeSelected({2, 0, 3, 1}, true);
    table.removeSelected();
    EXPECT_THAT(table.filePaths(), ElementsAre("/a/x.1", "/a/x.10"));
    EXPECT_EQ(table.rowCount(), 2);
}

TEST(FileTable, AStatusChangesItsOwnRowAndShowsItsMessageLiterally)
{
    FileTableWidget table;
    table.add({"/a", "/b"});
    const QPersistentModelIndex other = table.model()->index(0, 0);
    const QString message = "- <b>bad</b> &amp;\n- worse";
    table.setStatus({"/b", QcError, message.toStdString(), true});
    table.setStatus({"/unknown", FileError});

    EXPECT_EQ(other.data().toString(), "Unprocessed");
    EXPECT_EQ(table.item(1, 0)->text(), "QcError");
    for (const int column : {0, 1}) {
        const QTableWidgetItem& cell = *table.item(1, column);
        EXPECT_EQ(QTextDocumentFragment::fromHtml(cell.toolTip()).toPlainText(), message);
        EXPECT_EQ(cell.foreground().color(), QColor("orange"));
        EXPECT_EQ(cell.background().color(), QColor(235, 255, 255));
    }
}

class QcSummary : public Test {
protected:
    QcSummary()
    {
        summary.createHeader("<set>, 1", "4.0", "12 Sep 2024 17:42 UTC");
        summary.updateSummary({"/in/c", FileError, "line <b>1</b>\n\"x\", y"});
        summary.updateSummary({"/in/a", FileError, "replaced below"});
        summary.updateSummary({"/in/a", Success});
        summary.updateSummary({"/in/b<i>,2", QcError, "- late"});
        summary.createSummary();
    }

    QString shown() const { return child<QTextBrowser>(summary).toPlainText().simplified(); }

    void save(const std::string& name, const QString& filter)
    {
        dialogs.chooseFile(QString::fromStdString(dir.file(name)), filter);
        click(summary, "Save");
    }

    const QString head =
        "Veyra Version: 4.0 Configuration Set: <set>, 1 Date/Time: 12 Sep 2024 17:42 UTC "
        "Total Soundings Processed: 3 Soundings with QC Error: 1 Soundings with File Error: 1 ";
    TempDir dir;
    Dialogs dialogs;
    BatchSummary summary;
};

TEST_F(QcSummary, ShowsAllOutcomesOrOnlyTheErrorsLiterally)
{
    const QString all =
        head +
        "1. /in/a (Success) 2. /in/b<i>,2 (QC Error) - late 3. /in/c (File Error) line <b>1</b> \"x\", y";
    EXPECT_EQ(shown(), all);
    click(summary, "QC Errors");
    EXPECT_EQ(shown(), head + "1. /in/b<i>,2 (QC Error) - late 2. /in/c (File Error) line <b>1</b> \"x\", y");
    click(summary, "Full List");
    EXPECT_EQ(shown(), all);
}

TEST_F(QcSummary, CsvHasOneFieldForEachLineOfAMessage)
{
    save("report", "csv");
    EXPECT_EQ(dir.read("report.csv"), R"(Veyra Version,4.0
Configuration Set,"<set>, 1"
Date/Time,12 Sep 2024 17:42 UTC
Total Soundings Processed,3
Soundings with QC Error,1
Soundings with File Error,1
1,file,/in/a,Success
2,file,"/in/b<i>,2",QC Error,- late
3,file,/in/c,File Error,line <b>1</b>,"""x"", y"
)");

    click(summary, "QC Errors");
    save("errors.csv.bak", "csv");
    EXPECT_THAT(dir.read("errors.csv.bak"), AllOf(HasSubstr("\n2,file,/in/c"), Not(HasSubstr("Success"))));
}

TEST_F(QcSummary, PdfAndPrintoutHoldTheViewUnderATitle)
{
    save("saved", "pdf");
    dialogs.handle<QPrintDialog>([this](QPrintDialog& dialog) {
        dialog.printer()->setOutputFileName(QString::fromStdString(dir.file("printed.pdf")));
        dialog.QDialog::accept();
    });
    click(summary, "Print");

    for (const char* name : {"saved.pdf", "printed.pdf"})
        EXPECT_THAT(runProcess({"pdftotext", "-layout", dir.file(name), "-"}).out,
                    ContainsRegex("BatchVeyra QC Summary.*/in/b<i>,2.*Page 1 of 1"));
}

TEST_F(QcSummary, WarnsOfAFileThatCannotBeWritten)
{
    for (const std::string extension : {".csv", ".pdf"}) {
        const std::string path = dir.file("report" + extension);
        std::filesystem::create_directory(path);
        dialogs.chooseFile(QString::fromStdString(dir.file("report")), extension.c_str()).press();
        click(summary, "Save");
        EXPECT_EQ(dialogs.last().icon, QMessageBox::Warning);
        EXPECT_THAT(dialogs.last().text.toStdString(), HasSubstr(path));
    }
}

} // namespace
} // namespace veyra::test
