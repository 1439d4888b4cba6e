#include "Drawing.h"
#include "db/SpatiaLiteDB.h"
#include "gui/synoptic/GeoMapView.h"
#include "gui/synoptic/StationModelItem.h"
#include "support/TempDir.h"
#include "support/gui/Harness.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace veyra::test {
namespace {

using namespace testing;
using enum TEXT_TYPE;
using enum GeoMapView::MOUSE_MODE;

TEST(StationModel, CodesPressureAndHeight)
{
    const std::pair<double, const char*> pressures[] = {
        {1013.2, "132"}, {1000, "000"},  {999.96, "000"}, {999.93, "999"},    {925, "250"},
        {899.6, "900"},  {850, "850"},   {849.46, "849"}, {70, "070"},        {1100, "ERR"},
        {-5, "ERR"},     {1e300, "ERR"}, {NAN, "ERR"},    {missingValue, ""},
    };
    for (const auto& [value, text] : pressures)
        EXPECT_EQ((StationModel{.pressureOrHeight = value, .isPressure = true}.text(TEXT_PRESHT)), text)
            << value;

    const std::pair<double, const char*> heights[] = {
        {14.5, "015"}, {1500, "1500"}, {-3, ""}, {INFINITY, ""}};
    for (const auto& [value, text] : heights)
        EXPECT_EQ(StationModel{.pressureOrHeight = value}.text(TEXT_PRESHT), text) << value;
}

MATCHER_P2(EndsAt, x, y, "")
{
    return QLineF(arg.p2(), QPointF(x, y)).length() < 0.01;
}

TEST(StationModel, DrawsPennantsAndBarbsOnAShaftTowardsTheWind)
{
    // A west wind: the shaft points left and its barbs up.
    EXPECT_THAT((StationModel{65, 270}.windFlag(60)),
                ElementsAre(EndsAt(-60, 0), EndsAt(-53.07, -12), EndsAt(-46.14, 0), EndsAt(-42.14, 0),
                            EndsAt(-42.14, -12), EndsAt(-42.14, 0), EndsAt(-36.14, -6), EndsAt(-36.14, 0)));
    for (const double north : {0.0, 360.0, 720.0, -360.0})
        EXPECT_THAT((StationModel{4.9, north}.windFlag(60)), ElementsAre(EndsAt(0, -60))) << north;

    const std::tuple<double, double, int> strokeCounts[] = {
        {100, 90, 6},     {49, 90, 11},      {4, 1e300, 1},         {0.05, 90, 0},         {1001, 90, 0},
        {INFINITY, 0, 0}, {10, INFINITY, 0}, {10, missingValue, 0}, {missingValue, 90, 0}, {NAN, 90, 0},
    };
    for (const auto& [speed, direction, strokes] : strokeCounts)
        EXPECT_EQ((StationModel{speed, direction}.windFlag(60).size()), strokes) << speed << ' ' << direction;
}

TEST(StationModel, TextsMakeWayForTheShaft)
{
    const std::tuple<double, TEXT_TYPE, QPoint> cases[] = {
        {0, TEXT_PRESHT, {9, -6}}, {0, TEXT_TDRY, {-29, -6}},        {0, TEXT_DP, {-29, 16}},
        {0, TEXT_TIME, {9, 16}},   {90, TEXT_PRESHT, {6, -9}},       {60, TEXT_PRESHT, {10, 7}},
        {140, TEXT_TIME, {9, 6}},  {INFINITY, TEXT_PRESHT, {6, -9}},
    };
    for (const auto& [direction, type, origin] : cases)
        EXPECT_EQ(TextSectors(direction, 11).origin(type, {20, 10}), origin) << direction;
}

TEST(StationModelItem, PaintsThePartsThatAreShownAndKnown)
{
    StationModelItem item("", {}, {20, 90, -12.34, 0, 1500, false, 905}, 60, 0xff, {});
    EXPECT_THAT(Drawing::of(item), ElementsAre("circle", "flag", "-12.3", "0.0", "1500", "0905"));
    item.hidepart(0xff);
    item.showpart(StationModelItem::PART_DP);
    EXPECT_THAT(Drawing::of(item), ElementsAre("circle", "0.0"));

    StationModelItem calm("", {}, {.windSpeed = 0}, 60, 0xff, {});
    EXPECT_THAT(Drawing::of(calm), ElementsAre("circle", "circle"));
}

class Map : public Test {
protected:
    Map()
    {
        map.resize(722, 362);
        map.show();
        EXPECT_TRUE(waitUntil([&] { return map.transform().m11() > 1.9; }));
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(map.viewport(), Qt::LeftButton, {}, from);
        // A pan takes its starting point from the first move.
        for (const QPoint& position : {from, to}) {
            QMouseEvent move(QEvent::MouseMove, position, Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(map.viewport(), &move);
        }
        QTest::mouseRelease(map.viewport(), Qt::LeftButton, {}, to);
    }

    void rightClick() { QTest::mouseClick(map.viewport(), Qt::RightButton); }

    void doubleClick()
    {
        QTest::mouseClick(map.viewport(), Qt::LeftButton);
        QTest::mouseDClick(map.viewport(), Qt::LeftButton);
        QTest::mouseRelease(map.viewport(), Qt::LeftButton);
    }

    /// The edges of the view, give or take the margin that Qt leaves.
    AssertionResult shows(double west, double south, double east, double north) const
    {
        const QRectF view = map.mapToScene(map.viewport()->rect()).boundingRect();
        if (std::max({std::abs(view.left() - west), std::abs(view.top() - south),
                      std::abs(view.right() - east), std::abs(view.bottom() - north)}) < 2.5)
            return AssertionSuccess();
        return AssertionFailure() << PrintToString(view);
    }

    QStringList texts() const
    {
        QStringList all;
        for (QGraphicsItem* item : map.scene()->items())
            if (const auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
                text && text->isVisible())
                all << text->text();
        return all;
    }

    SpatiaLiteDB geo{SpatiaLiteDB::shippedPath()};
    GeoMapView map{geo, {-180, -90, 360, 180}, Qt::cyan};
};

TEST_F(Map, DrawsLandUnderAGridAndPlacesOnRequest)
{
    const auto fillAt = [&](double lon, double lat) {
        for (QGraphicsItem* item : map.scene()->items(QPointF(lon, lat)))
            if (const auto* polygon = qgraphicsitem_cast<QGraphicsPolygonItem*>(item))
                return polygon->brush().color();
        return QColor();
    };
    EXPECT_EQ(fillAt(-100, 40), QColor("beige"));
    EXPECT_EQ(fillAt(-87.5, 47.7), QColor("lightblue"));
    EXPECT_EQ(fillAt(-40, 25), QColor());

    const QString labels =
        "180W 150W 120W 90W 60W 30W 0 30E 60E 90E 120E 150E 180E 90S 60S 30S 0 30N 60N 90N";
    EXPECT_THAT(texts(), UnorderedElementsAreArray(labels.split(' ')));
    map.grid(false);
    map.reset();
    EXPECT_THAT(texts(), IsEmpty());
    map.labels(true);
    EXPECT_THAT(texts(), Contains("Miami"));
}

TEST_F(Map, ZoomsAndPansAndGoesBackStepByStep)
{
    drag({100, 100}, {115, 300});
    rightClick();
    drag({100, 100}, {115, 300});
    EXPECT_TRUE(shows(-180, -90, 180, 90)) << "too narrow";

    // Too wide for the window, so it is trimmed on both sides.
    drag({300, 156}, {180, 116});
    EXPECT_TRUE(shows(-80, 12, -40, 32));
    EXPECT_THAT(texts(), IsSupersetOf({"75W", "70W", "15N", "20N", "25N"}));
    EXPECT_THAT(texts(), Not(Contains("90W")));

    map.setMouseMode(MOUSE_PAN);
    drag({100, 100}, {460, 280});
    EXPECT_TRUE(shows(-100, 22, -60, 42));
    EXPECT_THAT(texts(), Contains("90W"));

    rightClick();
    EXPECT_TRUE(shows(-80, 12, -40, 32));
    drag({100, 100}, {460, 280});
    map.reset();
    rightClick();
    EXPECT_TRUE(shows(-180, -90, 180, 90));
}

TEST_F(Map, DoubleClicksCycleTheModeWithoutZooming)
{
    drag({180, 90}, {540, 270});
    std::vector<GeoMapView::MOUSE_MODE> modes;
    QObject::connect(&map, &GeoMapView::mouseMode, [&](auto mode) { modes.push_back(mode); });
    for (int i = 0; i < 3; ++i)
        doubleClick();
    EXPECT_THAT(modes, ElementsAre(MOUSE_PAN, MOUSE_SELECT, MOUSE_ZOOM));
    EXPECT_TRUE(shows(-90, -45, 90, 45));

    drag({180, 90}, {540, 270});
    QTest::mouseRelease(map.viewport(), Qt::LeftButton);
    EXPECT_TRUE(shows(-45, -22.5, 45, 22.5)) << "a release without a press must not use the last band";
}

TEST(MapLayers, WhatCannotBeDrawnIsReportedAndTheRestIsDrawn)
{
    const TempDir dir;
    SQLiteDB writer(dir.file("geo"), false, SQLiteDB::readWrite | SQLiteDB::create);
    writer.query("attach ? as shipped", {SpatiaLiteDB::shippedPath()});
    writer.exec("create table lakes as select Geometry from shipped.coastline limit 1;"
                "create table populated_places(Geometry);"
                "create table coastline as select Geometry from shipped.coastline limit 3;");

    SpatiaLiteDB geo(dir.file("geo"));
    internal::CaptureStdout();
    internal::CaptureStderr();
    const GeoMapView map(geo, {-180, -90, 360, 180}, Qt::cyan);
    EXPECT_THAT(internal::GetCapturedStderr(), AllOf(StartsWith("admin_0_countries not found\n"),
                                                     EndsWith("dynamic cast failed for line in lakes\n")));
    EXPECT_THAT(internal::GetCapturedStdout(), HasSubstr("no such column: Name"));
    EXPECT_THAT(map.scene()->items(),
                Contains(Property(&QGraphicsItem::type, QGraphicsPathItem::Type)).Times(3));
}

} // namespace
} // namespace veyra::test
