#include "apps/veyraqt/views/SkewTView.h"

#include "apps/veyraqt/views/OpenDocument.h"
#include "gui/skewtqt/SkewTAdapterQt.h"
#include "support/Process.h"
#include "support/gui/Harness.h"

#include <QImageReader>
#include <QPrintDialog>
#include <QTest>

namespace veyra::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

std::string sparseDrop()
{
    return printKortu(drop({.rate = 1}));
}

const skewt::Drawing& drawingOf(const SkewTView& page)
{
    return child<skewt::SkewTAdapterQt>(page).drawing();
}

QStringList labelsOf(const SkewTView& page)
{
    QStringList labels;
    for (const skewt::DereRADUText& text : drawingOf(page).texts)
        labels << QString::fromStdString(text.text).trimmed();
    return labels;
}

/// To the lower half, which ends at about 320 hPa.
void zoomIn(SkewTView& page)
{
    page.resize(1000, 700);
    page.show();
    auto& diagram = child<skewt::SkewTAdapterQt>(page);
    QTest::mousePress(&diagram, Qt::LeftButton, {}, {1, diagram.height() / 2});
    QTest::mouseRelease(&diagram, Qt::LeftButton, {}, diagram.rect().bottomRight());
}

TEST(SkewTView, FollowsTheDataAndTheOptionsAndOtherwiseKeepsTheZoom)
{
    OpenDocument open(sparseDrop());
    auto& page = open.page<SkewTView>();
    EXPECT_EQ(drawingOf(page).title.text, open.editor().description());
    const std::size_t wholeDrop = drawingOf(page).temperatures.size();

    zoomIn(page);
    page.update();
    EXPECT_THAT(labelsOf(page), AllOf(Contains("500"), Not(Contains("200"))));
    click(page, "Unzoom");
    EXPECT_THAT(labelsOf(page), Contains("200"));

    open.config.add("LastDataTimeOverride", 300);
    open.recompute();
    EXPECT_LT(drawingOf(page).temperatures.size(), wholeDrop / 2);

    const std::size_t lines = drawingOf(page).polylines.size();
    open.config.set("NumberSkewTWinds", 3);
    page.update();
    EXPECT_LT(drawingOf(page).polylines.size(), lines);
    open.config.set("SkewTpmin", 450);
    page.update();
    EXPECT_THAT(labelsOf(page), AllOf(Contains("500"), Not(Contains("400"))));
}

TEST(SkewTView, DrawsTheRawSeriesWithoutQc)
{
    const Flight flight = ascent({.burstHeight = 3000});
    OpenDocument open(printCsv(flight), {{"DoQC", 0}});
    EXPECT_GE(drawingOf(open.page<SkewTView>()).temperatures.size(), flight.records.size());
}

TEST(SkewTView, SavesAutomaticallyWhatTheSwitchesAskAtTheConfiguredSize)
{
    const std::pair<std::string, std::string> formats[] = {{"Png", "png"}, {"Jpg", "jpeg"}, {"Svg", "svg"}};
    OpenDocument open(sparseDrop(), {{"PlotPixelsX", 640}, {"PlotPixelsY", 480}});
    auto& page = open.page<SkewTView>();
    for (const auto& [chosen, ending] : formats) {
        SCOPED_TRACE(ending);
        const TempDir folder;
        open.config.set("QCAutoSaveDir", folder.path());
        for (const auto& format : formats)
            open.config.set("SkewtAutoSaveFmt" + format.first, format.first == chosen ? 1 : 0);
        EXPECT_TRUE(page.autoSave());
        ASSERT_THAT(folder.names(), ElementsAre("dropskewt." + ending));

        const QImageReader picture(folder.file("dropskewt." + ending).c_str());
        EXPECT_EQ(picture.format().toStdString(), ending);
        EXPECT_EQ(picture.size(), QSize(640, 480));
    }
}

TEST(SkewTView, RefusesOtherEndingsAndReportsWhatWasNotWritten)
{
    OpenDocument open(sparseDrop());
    auto& page = open.page<SkewTView>();
    for (const char* name : {"a.jpg", "a.PNG", "a", "absent/a.png", "absent/a.svg"})
        EXPECT_FALSE(page.saveWithFilename(open.products.file(name).c_str())) << name;
    EXPECT_THAT(open.products.names(), IsEmpty());
    EXPECT_EQ(open.errors.filter("absent/a.").size(), 2);
}

TEST(SkewTView, TheUserSavesAndPrintsTheZoomButAutomaticPicturesAreWhole)
{
    OpenDocument open(sparseDrop());
    auto& page = open.page<SkewTView>();
    zoomIn(page);

    Dialogs dialogs;
    dialogs.chooseFile(open.products.file("zoomed").c_str(), "svg");
    EXPECT_TRUE(page.save());
    EXPECT_EQ(open.savedText("SkewTPlotSaveDir"), open.products.path() + "/");
    EXPECT_THAT(open.products.read("zoomed.svg"),
                AllOf(HasSubstr(" 500</text>"), Not(HasSubstr(" 200</text>"))));
    EXPECT_TRUE(page.saveWithFilename(open.products.file("whole.svg").c_str()));
    EXPECT_THAT(open.products.read("whole.svg"), HasSubstr(" 200</text>"));

    dialogs.handle<QPrintDialog>([&](QPrintDialog& dialog) {
        open.printer.setOutputFileName(open.products.file("printed.pdf").c_str());
        dialog.QDialog::accept();
    });
    EXPECT_TRUE(page.print());
    EXPECT_THAT(runProcess({"pdftotext", open.products.file("printed.pdf"), "-"}).out,
                AllOf(HasSubstr("drop.txt"), HasSubstr("\n500\n"), Not(HasSubstr("\n200\n"))));
}

} // namespace
} // namespace veyra::test
