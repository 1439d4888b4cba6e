#include "apps/veyraqt/views/XYgraphView.h"

#include "apps/veyraqt/graph/ShownPlot.h"
#include "apps/veyraqt/views/OpenDocument.h"
#include "core/model/Series.h"
#include "core/readers/SeriesId.h"
#include "gui/qtutil/ChoicesButton.h"
#include "support/Process.h"
#include "support/gui/Harness.h"

#include <QImageReader>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>

#include <filesystem>

namespace veyra::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Range = ShownPlot::Range;

std::string shortDrop()
{
    return printCsv(drop({.startHeight = 4000, .rate = 2}));
}

std::string twoChannelAscent()
{
    return printCsvWithTwoHumidities(ascent({.burstHeight = 3000}));
}

void fixScale(OpenDocument& open, const std::string& quantity, Range limits)
{
    open.config.set("xyGraph" + quantity + "Auto", 0);
    open.config.set("xyGraph" + quantity + "Min", limits.first);
    open.config.set("xyGraph" + quantity + "Max", limits.second);
}

/// The check boxes of the sources: "x" for a checked one, and in brackets when it is disabled.
QString sources(const QWidget& page)
{
    QStringList boxes;
    for (const char* name : {"QC", "Raw", "Levels"}) {
        const QAbstractButton& box = button(page, name);
        boxes << QString(box.isEnabled() ? "%1" : "(%1)").arg(box.isChecked() ? "x" : "-");
    }
    return boxes.join(' ');
}

TEST(XYgraphView, BeginsWithQcTemperatureAndHumidityAgainstPressure)
{
    OpenDocument open(shortDrop());
    auto& page = open.page<XYgraphView>();
    const ShownPlot plot(page);
    EXPECT_THAT(plot.curveTitles(), ElementsAre("QC RH", "QC Tdry"));
    EXPECT_EQ(plot.top.title, "Temperature (C)");
    EXPECT_EQ(plot.left.title, "Pressure (mb)");
    EXPECT_GT(plot.left.range->first, plot.left.range->second);
    EXPECT_TRUE(plot.xGrid && plot.yGrid && plot.curves[0].joined && plot.curves[0].symbolSize > 0);
    for (const char* hidden : {"RHs", "Lat", "m/s"})
        EXPECT_TRUE(button(page, hidden).isHidden()) << hidden;

    for (const char* style : {"X-Grid", "MarkPts"})
        trigger(page, style);
    open.recompute();
    const ShownPlot plain(page);
    EXPECT_TRUE(!plain.xGrid && plain.yGrid && plain.curves[0].joined && plain.curves[0].symbolSize == 0);
}

TEST(XYgraphView, EachFixedScaleReachesItsAxis)
{
    OpenDocument open(twoChannelAscent());
    const std::pair<const char*, Range> scales[] = {
        {"Pres", {650, 1020}}, {"Alt", {5, 3500}}, {"Tdry", {-3, 31}}, {"RH", {7, 97}},     {"Wspd", {1, 30}},
        {"Wdir", {20, 200}},   {"DzDt", {-2, 9}},  {"Lat", {16, 17}},  {"Lon", {-59, -58}},
    };
    for (const auto& [quantity, limits] : scales)
        fixScale(open, quantity, limits);
    auto& page = open.page<XYgraphView>();

    const struct {
        const char* button;
        std::optional<Range> left, bottom, top;
    } steps[] = {
        {"T-RH", Range(1020, 650), Range(7, 97), Range(-3, 31)},
        {"Spd-Dir", Range(1020, 650), Range(1, 35), Range(20, 200)},
        {"m/s", Range(1020, 650), Range(3600.0 / 1852, 60), Range(20, 200)},
        {"Alt", Range(5, 3500), Range(3600.0 / 1852, 60), Range(20, 200)},
        {"Sats-Dz", Range(5, 3500), Range(-2, 9), {}},
        {"Lat-Lon", Range(16, 17), Range(-59, -58), {}},
        {"Pres-Alt", Range(5, 3500), Range(5, 3500), Range(650, 1020)},
        {"Time", Range(-100, 600), Range(5, 3500), Range(650, 1020)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        click(page, step.button);
        const ShownPlot plot(page);
        EXPECT_EQ(plot.left.range, step.left);
        EXPECT_EQ(plot.bottom.range, step.bottom);
        EXPECT_EQ(plot.top.range, step.top);
    }

    open.config.set("xyGraphAltAuto", 1);
    page.update();
    EXPECT_EQ(ShownPlot(page).bottom.range, Range(0, 3000));
}

TEST(XYgraphView, TheCheckedAxisIsTheOneDrawnAndTheSourcesSuitIt)
{
    OpenDocument open(twoChannelAscent());
    auto& page = open.page<XYgraphView>();
    const std::map<QString, QString> axisTitles = {
        {"Time", "Time (s)"}, {"Pres", "Pressure (mb)"}, {"Alt", "Altitude (m)"}, {"Lat", "Latitude"}};
    const struct {
        QString button; ///< none for a recomputation
        QString axis;
        QString sources;
        QString curves;
    } steps[] = {
        {"Levels", "Pres", "x - x",
         "QC RH, Levels RH, Levels RHStd, Levels RHSft, QC Tdry, Levels Tdry, Levels TryStd, Levels TrySft"},
        {"Alt", "Alt", "x - (x)", "QC RH, QC Tdry"},
        {"Lat-Lon", "Lat", "x - (x)", "QC Lon"},
        {"Time", "Time", "x - (x)", "QC Lon, QC Lat"},
        {{}, "Lat", "x - (x)", "QC Lon"},
        {"RHs", "Time", "(-) (x) (-)", "RH1, RH2, QC-Used RH"},
        {"Pres-Alt", "Time", "- x -", "Raw Alt, Raw Pres"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        step.button.isEmpty() ? open.recompute() : click(page, step.button);
        EXPECT_TRUE(button(page, step.axis).isChecked());
        EXPECT_FALSE(button(page, step.axis).isHidden());
        EXPECT_EQ(ShownPlot(page).left.title, axisTitles.at(step.axis));
        EXPECT_EQ(sources(page), step.sources);
        EXPECT_EQ(ShownPlot(page).curveTitles().join(", "), step.curves);
    }
}

TEST(XYgraphView, MarksTheChosenFlagsAndTakesTheMarksAwayEvenWithoutQc)
{
    OpenDocument open(shortDrop(), {{"DoQC", 0}});
    const Series& tdry = *open.editor().getSeries(seriesId::rawTdry);
    const Value ignored = tdry.samples()[100];
    ASSERT_TRUE(open.editor().setDataAtt(seriesId::rawTdry, ignored.time(), Value::Ignore, true));
    auto& page = open.page<XYgraphView>();
    click(page, "Time");
    EXPECT_EQ(sources(page), "(-) x (-)");
    const auto& flags = child<ChoicesButton>(page, "_flags");
    EXPECT_THAT(entries(*flags.menu()), AllOf(Contains("Obs-Flight"), Not(Contains("Obs-Surface"))));

    trigger(page, "QC-Ignore");
    EXPECT_THAT(ShownPlot(page).curveTitles(), ElementsAre("Raw RH", "Raw Tdry", "Flagged Raw Tdry"));
    EXPECT_THAT(ShownPlot(page).curve("Flagged Raw Tdry").points,
                ElementsAre(QPointF(ignored.data(), ignored.time())));
    trigger(page, "QC-Ignore");
    EXPECT_THAT(ShownPlot(page).curveTitles(), ElementsAre("Raw RH", "Raw Tdry"));

    // The launch values carry a flag too.
    trigger(page, "All");
    EXPECT_EQ(ShownPlot(page).curve("Flagged Raw Tdry").points.size(), 2);
    EXPECT_TRUE(action(page, "QC-WindErrCheck").isChecked());
    EXPECT_FALSE(action(page, "All").isChecked());
    trigger(page, "None");
    EXPECT_THAT(ShownPlot(page).curveTitles(), ElementsAre("Raw RH", "Raw Tdry"));
    EXPECT_TRUE(std::ranges::none_of(flags.status(), &ChoicesButton::Choice_t::checked));
}

TEST(XYgraphView, TheZoomOutlastsAChangeOfSourcesButNotOfType)
{
    OpenDocument open(shortDrop());
    auto& page = open.page<XYgraphView>();
    page.show();
    settle();
    const auto height = [&] { return ShownPlot(page).left.range; };
    const auto whole = height();

    for (const char* wayBack : {"UnZm", "Spd-Dir"}) {
        dragOnPlot(page, {0.2, 0.2, 0.5, 0.5});
        const auto part = height();
        EXPECT_NE(part, whole);
        click(page, "Raw");
        EXPECT_EQ(height(), part);
        click(page, wayBack);
        EXPECT_EQ(height(), whole) << wayBack;
    }
}

TEST(XYgraphView, SavesInThreeFormatsAndAsksBeforeReplacing)
{
    OpenDocument open(shortDrop(), {}, "<h1>x.txt");
    auto& page = open.page<XYgraphView>();
    std::filesystem::create_directory(open.products.file("plot"));
    const QString name = open.products.file("plot/plot").c_str();

    Dialogs dialogs;
    for (const char* format : {"png", "jpeg"}) {
        dialogs.chooseFile(name, format);
        EXPECT_TRUE(page.save());
        EXPECT_EQ(QImageReader::imageFormat(name + '.' + format), format);
    }
    EXPECT_EQ(open.savedText("XYPlotSaveDir"), open.products.file("plot/"));
    EXPECT_EQ(dialogs.last().text.toStdString(), open.products.file("plot/<h1>xxyplot"));

    open.products.write("plot/plot.pdf", "earlier");
    dialogs.chooseFile(name, "pdf").press(QMessageBox::No);
    EXPECT_TRUE(page.save());
    EXPECT_EQ(open.products.read("plot/plot.pdf"), "earlier");
    dialogs.chooseFile(name, "pdf").press(QMessageBox::Yes);
    EXPECT_TRUE(page.save());
    EXPECT_THAT(runProcess({"pdftotext", open.products.file("plot/plot.pdf"), "-"}).out,
                AllOf(HasSubstr("<h1>x.txt"), HasSubstr("Temperature (C)"), HasSubstr("QC RH")));
}

TEST(XYgraphView, ReportsAPlotThatWasNotWritten)
{
    OpenDocument open(shortDrop());
    auto& page = open.page<XYgraphView>();
    for (const std::string format : {"png", "pdf"}) {
        const std::string path = open.products.file("full." + format);
        std::filesystem::create_symlink("/dev/full", path);
        Dialogs dialogs;
        dialogs.chooseFile(open.products.file("full").c_str(), format.c_str())
            .press(QMessageBox::Yes)
            .press();
        EXPECT_FALSE(page.save());
        EXPECT_THAT(dialogs.last().text.toStdString(), HasSubstr(path));
    }
}

TEST(XYgraphView, PrintsOnItsOwnPageWhateverThePrinterWasLastUsedFor)
{
    OpenDocument open(shortDrop());
    auto& page = open.page<XYgraphView>();
    const auto useElsewhere = [&] {
        open.printer.setOutputFileName(open.products.file("earlier.pdf").c_str());
        open.printer.setPageOrientation(QPageLayout::Portrait);
        open.printer.setPageMargins({5, 5, 5, 5}, QPageLayout::Millimeter);
    };
    const auto expectOwnPage = [&] {
        EXPECT_FALSE(open.printer.outputFileName().contains("earlier"));
        EXPECT_EQ(open.printer.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(open.printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(20, 20, 15, 20));
    };

    Dialogs dialogs;
    dialogs.handle([&](QDialog& dialog) {
        expectOwnPage();
        EXPECT_EQ(child<QPrintPreviewWidget>(dialog).pageCount(), 1);
        dialog.close();
    });
    useElsewhere();
    page.printPreview();

    dialogs.handle<QPrintDialog>([&](QPrintDialog& dialog) {
        expectOwnPage();
        open.printer.setOutputFileName(open.products.file("printed.pdf").c_str());
        dialog.QDialog::accept();
    });
    useElsewhere();
    page.print();
    EXPECT_THAT(open.products.names(), ElementsAre("printed.pdf"));
    EXPECT_THAT(runProcess({"pdftotext", open.products.file("printed.pdf"), "-"}).out, HasSubstr("QC Tdry"));
    EXPECT_EQ(open.printer.pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace
} // namespace veyra::test
