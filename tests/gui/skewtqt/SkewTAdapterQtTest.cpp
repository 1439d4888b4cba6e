#include "gui/skewtqt/SkewTAdapterQt.h"

#include "core/skewt/SkewT.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QtMath>

#include <cmath>

namespace veyra::skewt {
namespace {

using enum SkewTAdapter::PlotFileType;

/// Both levels at 0 °C with a dew point of -20 °C, in a north wind.
struct Plot {
    explicit Plot(int height = -1, int width = -1) : widget(nullptr, height, width, 9, 20)
    {
        widget.setSkewT(&diagram);
    }

    /// Where the sample at the bottom edge lies on a page.
    static QPoint place(double t, QSize page)
    {
        return {qRound((0.08 + 0.82 * (t + 40) / 80) * page.width()), qRound(0.93 * page.height())};
    }

    /// In widths of the page, when that has the given shape; 0.04 unless the barbs are distorted.
    double staffLength(QSizeF page) const
    {
        const auto& staff = widget.drawing().polylines.front().points;
        return (staff[1].y - staff[0].y) * page.height() / page.width();
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&widget, Qt::LeftButton, {}, from);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, to);
    }

    static constexpr double pres[] = {1050, 500};
    static constexpr double zero[] = {0, 0};
    static constexpr double dewPoint[] = {-20, -20};
    SkewTAdapterQt widget;
    SkewT diagram{widget, {pres, zero, dewPoint, zero, zero}, 20, {"title", "subtitle", "label"}};
};

TEST(SkewTAdapterQt, SavesPicturesWithoutBeingShown)
{
    const test::TempDir dir;
    Plot plot(700, 1000);
    for (const auto& [type, format] : {std::pair(PNG, "png"), std::pair(JPEG, "jpeg")}) {
        ASSERT_TRUE(plot.widget.savePlot(dir.file("José"), 800, 600, type));
        QImageReader reader(QString::fromStdString(dir.file("José")));
        EXPECT_EQ(reader.format(), format);
        const QImage picture = reader.read();
        ASSERT_EQ(picture.size(), QSize(800, 600));
        EXPECT_EQ(picture.pixelColor(0, 0), Qt::white);
        const QColor temperature = picture.pixelColor(Plot::place(0, picture.size()));
        const QColor dewPoint = picture.pixelColor(Plot::place(-20, picture.size()));
        EXPECT_GT(temperature.red() - temperature.blue(), 200);
        EXPECT_GT(dewPoint.blue() - dewPoint.red(), 200);
    }
    EXPECT_FALSE(plot.widget.isVisible());
    EXPECT_NEAR(plot.staffLength({1000, 700}), 0.04, 1e-6);
}

TEST(SkewTAdapterQt, APictureDoesNotDependOnTheShapeOfTheWidget)
{
    const test::TempDir dir;
    ASSERT_TRUE(Plot(600, 800).widget.savePlot(dir.file("same"), 800, 600, PNG));
    ASSERT_TRUE(Plot(900, 200).widget.savePlot(dir.file("other"), 800, 600, PNG));
    EXPECT_TRUE(dir.read("same") == dir.read("other"));
}

TEST(SkewTAdapterQt, ReportsAPictureThatWasNotWritten)
{
    const test::TempDir dir;
    Plot plot;
    EXPECT_FALSE(plot.widget.savePlot(dir.file("no/folder.png"), 80, 60, PNG));
    EXPECT_FALSE(plot.widget.savePlot("/dev/full", 80, 60, JPEG));
    EXPECT_FALSE(plot.widget.savePlot(dir.file("empty.png"), 0, 60, PNG));
    EXPECT_THAT(dir.names(), testing::IsEmpty());
}

TEST(SkewTAdapterQt, DrawsOnAPartOfAPage)
{
    QImage page(2200, 1600, QImage::Format_RGB32);
    page.fill(Qt::yellow);
    const QRect area(100, 150, 2000, 1400);
    QPainter painter(&page);
    Plot().widget.drawOn(painter, area);
    EXPECT_EQ(page.pixelColor(area.topLeft() + Plot::place(0, area.size())), Qt::red);
    EXPECT_EQ(page.pixelColor(area.bottomRight()), Qt::white);
    EXPECT_EQ(page.pixelColor(area.bottomRight() + QPoint(2, 2)), Qt::yellow);
}

TEST(SkewTAdapterQt, ShowsProfilesAsDotsOrLines)
{
    Plot plot(700, 1000);
    const auto& points = plot.widget.drawing().temperatures;
    const QPoint between(qFloor(500 * (points[0].at.x + points[1].at.x)),
                         qFloor(700 - 350 * (points[0].at.y + points[1].at.y)));
    EXPECT_EQ(plot.widget.grab().toImage().pixelColor(Plot::place(0, {1000, 700})), Qt::red);
    EXPECT_NE(plot.widget.grab().toImage().pixelColor(between).hue(), 0);
    plot.widget.markPoints(false);
    const QColor joined = plot.widget.grab().toImage().pixelColor(between);
    EXPECT_GT(joined.red() - joined.blue(), 150);
}

TEST(SkewTAdapterQt, DraggingZoomsInAndTheRightButtonGoesBack)
{
    Plot plot(700, 1000);
    plot.widget.show();
    plot.drag({500, 300}, {503, 304});
    EXPECT_EQ(plot.diagram.limits(), Limits());

    // From beyond the lower right corner to the middle of the diagram.
    plot.drag({990, 690}, {490, 360});
    EXPECT_NEAR(plot.diagram.limits().tmin, 0, 1e-6);
    EXPECT_NEAR(plot.diagram.limits().tmax, 40, 1e-6);
    EXPECT_NEAR(plot.diagram.limits().pmin, std::sqrt(100 * 1050), 1);
    EXPECT_EQ(plot.diagram.limits().pmax, 1050);

    QTest::mouseClick(&plot.widget, Qt::RightButton);
    EXPECT_EQ(plot.diagram.limits(), Limits());
}

TEST(SkewTAdapterQt, DrawsAgainAWhileAfterAResize)
{
    Plot plot;
    plot.widget.resize(400, 400);
    plot.widget.show();
    EXPECT_NEAR(plot.staffLength({400, 400}), 0.04, 1e-6);

    plot.widget.resize(600, 300);
    EXPECT_NEAR(plot.staffLength({600, 300}), 0.02, 1e-6);
    EXPECT_TRUE(test::waitUntil([&] { return std::abs(plot.staffLength({600, 300}) - 0.04) < 1e-6; }));
}

TEST(SkewTAdapterQt, KeepsAGivenSizeUntilMaximized)
{
    Plot plot(300, 400);
    plot.widget.resize(500, 200);
    EXPECT_EQ(plot.widget.size(), QSize(400, 300));
    plot.diagram.maximize();
    plot.widget.resize(500, 200);
    EXPECT_EQ(plot.widget.size(), QSize(500, 200));
}

} // namespace
} // namespace veyra::skewt
