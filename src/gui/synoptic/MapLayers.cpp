#include "gui/synoptic/MapLayers.h"

#include "db/SpatiaLiteDB.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace veyra {

namespace {

struct Feature {
    enum class Kind { Point, Line, Polygon };

    Kind kind;
    const char* table;
    const char* colour;
    const char* outline = "";
    const char* labelColumn = "";
};

using enum Feature::Kind;

constexpr const char* geometryColumn = "Geometry";

/// In drawing order.
constexpr Feature features[] = {
    {Polygon, "admin_0_countries", "beige", "black"},
    {Line, "admin_1_states_provinces_lines_shp", "grey"},
    {Polygon, "lakes", "lightblue", "blue"},
    {Line, "rivers_lake_centerlines", "blue"},
    {Point, "geography_regions_points", "yellow", "brown", "Name"},
    {Point, "geography_regions_elevation_points", "lightgreen", "green", "Name"},
    {Point, "populated_places", "red", "black", "Name"},
    {Line, "geographic_lines", "yellow"},
    {Line, "coastline", "red"},
};

/// One pixel wide at every zoom.
QPen hairline(const char* colour)
{
    return {QColor(colour), 0};
}

void pinAt(QGraphicsItem& item, QPointF position)
{
    item.setPos(position);
    item.setFlag(QGraphicsItem::ItemIgnoresTransformations);
}

QPolygonF toPolygon(const SpatiaLiteDB::PointList& points)
{
    QPolygonF polygon;
    for (const SpatiaLiteDB::Point& point : points)
        polygon.append({point.x, point.y});
    return polygon;
}

bool expects(const Feature& feature, Feature::Kind kind, const char* kindName)
{
    if (feature.kind != kind)
        std::cerr << "dynamic cast failed for " << kindName << " in " << feature.table << '\n';
    return feature.kind == kind;
}

void drawPoint(const Feature& feature, const SpatiaLiteDB::Point& point, QGraphicsItem& group)
{
    const auto place = [&](QAbstractGraphicsShapeItem& item) {
        item.setPen(QColor(feature.outline));
        item.setBrush(QColor(feature.colour));
        pinAt(item, {point.x, point.y});
    };
    place(*new QGraphicsEllipseItem(-3, -3, 6, 6, &group));
    if (!point.label.empty()) {
        auto* name = new QGraphicsSimpleTextItem(QString::fromStdString(point.label), &group);
        name->setFont(QFont("Helvetica", 12));
        place(*name);
    }
}

void drawLinestring(const Feature& feature, const SpatiaLiteDB::Linestring& line, QGraphicsScene& scene)
{
    if (line.points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(toPolygon(line.points));
    scene.addPath(path, hairline(feature.colour));
}

/// Holes are not drawn: lakes are a layer of their own.
void drawPolygon(const Feature& feature, const SpatiaLiteDB::Polygon& polygon, QGraphicsScene& scene)
{
    scene.addPolygon(toPolygon(polygon.extRing.points), hairline(feature.outline), QColor(feature.colour));
}

std::vector<Feature> selectFeatures(SpatiaLiteDB& db)
{
    std::vector<std::string> tables;
    try {
        tables = db.geometryTables();
    } catch (const std::runtime_error& error) {
        std::cerr << db.dbPath() << ": database error loading geometry tables: " << error.what() << '\n';
    }

    std::vector<Feature> selected;
    for (const Feature& feature : features) {
        if (std::ranges::find(tables, feature.table) != tables.end())
            selected.push_back(feature);
        else
            std::cerr << feature.table << " not found\n";
    }
    return selected;
}

/// Degrees between grid lines for a view that spans `height` degrees of latitude.
int gridSpacing(double height)
{
    constexpr std::pair<double, int> spacings[] = {{1, 1}, {2, 2}, {5, 5}, {10, 10}, {30, 15}};
    for (const auto& [limit, spacing] : spacings)
        if (height / 5 < limit)
            return spacing;
    return 30;
}

void addGridLabel(QGraphicsItem& group, QPointF position, double degrees, char positive, char negative)
{
    QString text = QString::number(std::abs(degrees), 'f', 0);
    if (degrees != 0)
        text += degrees > 0 ? positive : negative;
    auto* label = new QGraphicsSimpleTextItem(text, &group);
    label->setFont(QFont("helvetica", 11));
    pinAt(*label, position);
}

} // namespace

void drawFeatures(SpatiaLiteDB& db, const QRectF& extent, QGraphicsScene& scene, QGraphicsItem& pointGroup)
{
    for (const Feature& feature : selectFeatures(db)) {
        try {
            db.queryGeometry(feature.table, geometryColumn, extent.left(), extent.top(), extent.right(),
                             extent.bottom(), feature.labelColumn);
        } catch (const std::runtime_error& error) {
            std::cout << error.what() << '\n';
        }

        for (const SpatiaLiteDB::Point& point : db.points())
            if (expects(feature, Point, "point"))
                drawPoint(feature, point, pointGroup);
        for (const SpatiaLiteDB::Polygon& polygon : db.polygons())
            if (expects(feature, Polygon, "polygon"))
                drawPolygon(feature, polygon, scene);
        for (const SpatiaLiteDB::Linestring& line : db.linestrings())
            if (expects(feature, Line, "line"))
                drawLinestring(feature, line, scene);
    }
}

void drawGrid(const QRectF& view, const QRectF& extent, QGraphicsItem& gridGroup)
{
    qDeleteAll(gridGroup.childItems());

    // Latitude grows with y, so the top() of these rectangles is their southern edge.
    const QRectF visible = view & extent;
    const int spacing = gridSpacing(view.height());
    const QPen pen = hairline("grey");

    for (double lon = extent.left(); lon <= extent.right(); lon += spacing)
        (new QGraphicsLineItem(lon, extent.top(), lon, extent.bottom(), &gridGroup))->setPen(pen);
    for (double lat = extent.top(); lat <= extent.bottom(); lat += spacing)
        (new QGraphicsLineItem(extent.left(), lat, extent.right(), lat, &gridGroup))->setPen(pen);

    for (double lon = extent.left(); lon <= visible.right(); lon += spacing)
        if (lon >= visible.left())
            addGridLabel(gridGroup, {lon, visible.top() + visible.height() * 4 / 180}, lon, 'E', 'W');
    for (double lat = extent.top(); lat <= visible.bottom(); lat += spacing)
        if (lat >= visible.top())
            addGridLabel(gridGroup, {visible.left(), lat}, lat, 'N', 'S');
}

} // namespace veyra
