#include "gui/qtutil/TextPrinter.h"

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>

namespace veyra::test {
namespace {

using testing::ElementsAre;

class TextPrinting : public testing::Test {
protected:
    TextPrinting()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        document.setHtml("<p>alpha</p><p style='page-break-before:always'>beta</p>");
    }

    /// The words on each page, as another program reads them.
    [[nodiscard]] QStringList pagesOf(std::string_view name) const
    {
        const ProcessResult result = runProcess({"pdftotext", "-layout", dir.file(name), "-"});
        QStringList texts = QString::fromStdString(result.out).split('\f', Qt::SkipEmptyParts);
        for (QString& page : texts)
            page = page.simplified();
        return texts;
    }

    [[nodiscard]] QString path(std::string_view name) const { return QString::fromStdString(dir.file(name)); }

    TempDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QTextDocument document;
    TextPrinter pages{printer, document, {"Levels %2", "<i>drop</i> 1", "Sub", "Veyra 1"}};
};

TEST_F(TextPrinting, FramesEveryPageAndShowsTextsLiterally)
{
    ASSERT_TRUE(pages.savePdf(path("out.pdf")));
    EXPECT_THAT(pagesOf("out.pdf"), ElementsAre("Levels %2 <i>drop</i> 1 Sub alpha Veyra 1 Page 1 of 2",
                                                "Levels %2 <i>drop</i> 1 Sub beta Veyra 1 Page 2 of 2"));
}

TEST_F(TextPrinting, TheBodyBeginsHigherWithoutASubtitle)
{
    const double pixelsPerMm = printer.resolution() / 25.4;
    const QRectF body = pages.textRect();
    EXPECT_NEAR(body.left() / pixelsPerMm, 10, 0.01);
    EXPECT_NEAR(body.top() / pixelsPerMm, 27, 0.01);
    EXPECT_NEAR(body.right() / pixelsPerMm, 210 - 25, 0.2);
    EXPECT_NEAR(body.bottom() / pixelsPerMm, 297 - 38, 0.2);
    EXPECT_NEAR(TextPrinter(printer, document, {"Title"}).textRect().top() / pixelsPerMm, 20, 0.01);
}

TEST_F(TextPrinting, FollowsRangeOrderCopiesAndCollation)
{
    struct Case {
        int from, to, copies;
        bool collate, backwards;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 0, 1, true, false, {1, 2, 3}},     {1, 2, 2, true, false, {1, 2, 1, 2}},
        {1, 2, 2, false, false, {1, 1, 2, 2}}, {2, 3, 2, true, true, {3, 2, 3, 2}},
        {2, 9, 1, true, false, {2, 3}},        {4, 9, 1, true, false, {}},
    };
    for (const Case& c : cases) {
        printer.setFromTo(c.from, c.to);
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        printer.setPageOrder(c.backwards ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        EXPECT_EQ(pageSequence(printer, 3), c.expected);
    }
}

TEST_F(TextPrinting, SavingIgnoresAndRestoresThePrintersSettings)
{
    printer.setOutputFileName(path("printed.pdf"));
    printer.setFromTo(2, 2);
    printer.setCopyCount(3);
    ASSERT_TRUE(pages.savePdf(path("saved.pdf")));
    ASSERT_TRUE(pages.printPages());

    EXPECT_EQ(pagesOf("saved.pdf").size(), 2);
    EXPECT_EQ(pagesOf("printed.pdf").filter("beta").size(), 3);
    EXPECT_EQ(pagesOf("printed.pdf").size(), 3);
}

TEST_F(TextPrinting, ReportsAFileThatCannotBeWritten)
{
    EXPECT_FALSE(pages.savePdf(path("missing/out.pdf")));
    EXPECT_FALSE(pages.savePdf("/dev/full"));
    EXPECT_EQ(printer.outputFileName(), "");
}

TEST_F(TextPrinting, PrintsOnlyWhatTheDialogAccepts)
{
    printer.setOutputFileName(path("earlier.pdf"));
    Dialogs dialogs;
    dialogs.cancel();
    EXPECT_FALSE(pages.print(nullptr, "Veyra Print Document"));
    EXPECT_EQ(dialogs.last().title, "Veyra Print Document");

    dialogs.handle<QPrintDialog>([this](QPrintDialog& dialog) {
        dialog.printer()->setOutputFileName(path("chosen.pdf"));
        dialog.QDialog::accept();
    });
    EXPECT_TRUE(pages.print(nullptr, ""));

    dialogs.handle([](QDialog& dialog) {
        EXPECT_EQ(child<QPrintPreviewWidget>(dialog).pageCount(), 2);
        dialog.close();
    });
    pages.preview(nullptr, "Preview");
    EXPECT_EQ(printer.outputFileName(), "");
    EXPECT_THAT(dir.names(), ElementsAre("chosen.pdf"));
}

} // namespace
} // namespace veyra::test
