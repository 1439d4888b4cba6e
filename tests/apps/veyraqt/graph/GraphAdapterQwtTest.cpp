#include "apps/veyraqt/graph/GraphAdapterQwt.h"

#include "apps/veyraqt/graph/ShownPlot.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

#include <limits>

namespace veyra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Range = ShownPlot::Range;
using enum GraphAdapter::List;
using enum Trace::TraceStyle;

constexpr double pres[] = {1000, 600, 200};
constexpr double tdry[] = {20, -10, -60};
constexpr double rh[] = {100, 40, 0};

Trace traceOf(const char* title, const double* values, Trace::TraceStyle style = Line)
{
    return {title, values, pres, 3, "purple", style};
}

class QwtGraph : public testing::Test {
protected:
    QwtGraph()
    {
        graph.widget().resize(800, 600);
        graph.widget().show();
    }

    [[nodiscard]] ShownPlot shown() const { return ShownPlot(graph.widget()); }
    [[nodiscard]] std::array<Range, 3> region() const
    {
        const ShownPlot now = shown();
        return {now.left.range.value(), now.bottom.range.value(), now.top.range.value()};
    }

    GraphAdapterQwt graph{"helvetica", 10, "white"};
};

TEST_F(QwtGraph, LeavesOutSamplesThatAreNoNumbers)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double x[] = {10, missingValue, std::nan(""), infinity, 1, 2, 3, 50};
    const double y[] = {0, 1, 2, 3, missingValue, std::nan(""), -infinity, 100};
    graph.addTrace(Bottom, {"holes", x, y, 8, "blue", Line});
    graph.addTrace(Bottom, {"empty", x + 1, y + 1, 1, "red", Line});
    graph.plot(false, "");

    EXPECT_THAT(shown().curve("holes").points, ElementsAre(QPointF(10, 0), QPointF(50, 100)));
    EXPECT_TRUE(shown().curve("empty").inLegend);
    EXPECT_EQ(shown().bottom.range, Range(10, 50));
    EXPECT_EQ(shown().left.range, Range(0, 100));
    EXPECT_EQ(shown().top.range, std::nullopt);
}

TEST_F(QwtGraph, AnAxisIsFixedOnlyByBothLimitsOfItsFirstTrace)
{
    Trace fixed = traceOf("fixed", tdry);
    fixed.setScale({false, -7, 33});
    Trace halfOpen = traceOf("half open", rh);
    halfOpen.setAxisMin(-500);
    graph.addTrace(Top, fixed);
    graph.addTrace(Bottom, halfOpen);
    graph.addTrace(Bottom, fixed);
    graph.plot(true, true, 100, 1050, "");
    EXPECT_THAT(region(), ElementsAre(Range(1050, 100), Range(-60, 100), Range(-7, 33)));

    graph.reset();
    graph.addTrace(Top, traceOf("free", tdry));
    graph.addTrace(Bottom, halfOpen);
    graph.plot(true, false, missingValue, 500, "");
    EXPECT_THAT(region(), ElementsAre(Range(1000, 200), Range(0, 100), Range(-60, 20)));
    EXPECT_THAT(shown().curveTitles(), ElementsAre("half open", "free"));
}

TEST_F(QwtGraph, TickLabelsAreExactAndIgnoreTheLocale)
{
    const double lon[] = {-158.4504, -158.4502, -158.45};
    QLocale::setDefault(QLocale::German);
    graph.addTrace(Bottom, traceOf("track", lon));
    graph.plot(true, "");
    const ShownPlot plot = shown();
    QLocale::setDefault(QLocale::system());
    EXPECT_THAT(plot.left.tickLabels, Contains("1000"));
    EXPECT_THAT(plot.bottom.tickLabels, Contains("-158.4502"));
}

TEST_F(QwtGraph, StyleSwitchesTouchOnlyDataLinesAndOutlastARedraw)
{
    const struct {
        const char* title;
        Trace::TraceStyle style;
        int symbolSize;
        bool inLegend;
    } markers[] = {{"satellites", Satellites, 4, true},
                   {"flagged", Flagged, 8, true},
                   {"standard", StandardLevels, 7, false},
                   {"significant", SignificantLevels, 7, false}};
    graph.addTrace(Top, traceOf("line", tdry));
    for (const auto& marker : markers)
        graph.addTrace(Top, traceOf(marker.title, tdry, marker.style));

    const auto expectLooks = [&](bool joined, int symbolSize) {
        const ShownPlot plot = shown();
        EXPECT_EQ(plot.curve("line").joined, joined);
        EXPECT_EQ(plot.curve("line").symbolSize, symbolSize);
        for (const auto& marker : markers) {
            SCOPED_TRACE(marker.title);
            const ShownPlot::Curve& curve = plot.curve(marker.title);
            EXPECT_FALSE(curve.joined);
            EXPECT_EQ(curve.symbolSize, marker.symbolSize);
            EXPECT_EQ(curve.inLegend, marker.inLegend);
            EXPECT_EQ(curve.symbolEdge.hue(), QColor("purple").hue());
        }
    };
    graph.plot(true, "");
    expectLooks(true, 0);
    graph.markPoints(true);
    graph.drawLines(false);
    expectLooks(false, 5);
    graph.plot(true, "");
    expectLooks(false, 5);
}

TEST_F(QwtGraph, ARedrawShowsTheRegionThatWasShownBeforeIt)
{
    graph.addTrace(Top, traceOf("tdry", tdry));
    graph.addTrace(Bottom, traceOf("rh", rh));
    graph.plot(true, "");
    settle();
    const auto whole = region();

    dragOnPlot(graph.widget(), {0.5, 0.25, 0.25, 0.5});
    const auto part = region();
    EXPECT_NEAR(part[0].first, 800, 20);
    EXPECT_NEAR(part[1].first, 50, 2);
    EXPECT_NEAR(part[2].second, 0, 2);

    // A step that the user has gone back from, and that begins no further right.
    dragOnPlot(graph.widget(), {0, 0.2, 0.5, 0.5});
    EXPECT_NE(region(), part);
    rightClickOnPlot(graph.widget());
    graph.plot(true, "");
    EXPECT_EQ(region(), part);

    const std::pair<const char*, std::function<void()>> waysBack[] = {
        {"Ctrl and right button", [&] { rightClickOnPlot(graph.widget(), Qt::ControlModifier); }},
        {"a new plot", [&] { graph.plot(true, true, missingValue, missingValue, ""); }},
        {"more steps than there are",
         [&] {
             for (int step = 0; step < 3; ++step)
                 graph.unZoom();
         }},
    };
    for (const auto& [name, goBack] : waysBack) {
        SCOPED_TRACE(name);
        dragOnPlot(graph.widget(), {0.1, 0.1, 0.8, 0.8});
        goBack();
        EXPECT_EQ(region(), whole);
        graph.plot(true, "");
        EXPECT_EQ(region(), whole);
        dragOnPlot(graph.widget(), {0.1, 0.1, 0.8, 0.8});
    }
}

TEST_F(QwtGraph, PrintsAPictureOfItselfOnALandscapePage)
{
    const TempDir dir;
    Dialogs dialogs;
    dialogs.handle<QPrintDialog>([&](QPrintDialog& dialog) {
        EXPECT_EQ(dialog.printer()->pageLayout().orientation(), QPageLayout::Landscape);
        dialog.printer()->setOutputFileName(dir.file("out.pdf").c_str());
        dialog.QDialog::accept();
    });
    graph.print();
    EXPECT_THAT(runProcess({"pdfimages", "-list", dir.file("out.pdf")}).out, HasSubstr(" 800   600 "));
}

} // namespace
} // namespace veyra::test
