#include "gui/synoptic/MapLayers.h"

#include "db/SpatiaLiteDB.h"
#include "gui/synoptic/Feature.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace veyra {

namespace {

/// In drawing order.
constexpr MapLayer layers[] = {
    // {{table, colour, geometry column, label column}, outline colour}
    PolygonFeature{{"admin_0_countries", "beige", "Geometry", ""}, "black"},
    LineFeature{{"admin_1_states_provinces_lines_shp", "grey", "Geometry", ""}},
    PolygonFeature{{"lakes", "lightblue", "Geometry", ""}, "blue"},
    LineFeature{{"rivers_lake_centerlines", "blue", "Geometry", ""}},
    PointFeature{{"geography_regions_points", "yellow", "Geometry", "Name"}, "brown"},
    PointFeature{{"geography_regions_elevation_points", "lightgreen", "Geometry", "Name"}, "green"},
    PointFeature{{"populated_places", "red", "Geometry", "Name"}, "black"},
    LineFeature{{"geographic_lines", "yellow", "Geometry", ""}},
    LineFeature{{"coastline", "red", "Geometry", ""}},
};

const Feature& featureOf(const MapLayer& layer)
{
    return std::visit([](const Feature& feature) -> const Feature& { return feature; }, layer);
}

QColor colourOf(std::string_view name)
{
    return QColor(QLatin1String(name.data(), static_cast<int>(name.size())));
}

/// One pixel wide at every zoom.
QPen hairline(std::string_view colour)
{
    return {colourOf(colour), 0};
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

/// The layer as a `Kind`, or null with a complaint when the database gave it geometry of another kind.
template <typename Kind>
const Kind* expects(const MapLayer& layer, const char* kindName)
{
    const Kind* feature = std::get_if<Kind>(&layer);
    if (!feature)
        std::cerr << "dynamic cast failed for " << kindName << " in " << featureOf(layer).table << '\n';
    return feature;
}

void drawPoint(const PointFeature& feature, const SpatiaLiteDB::Point& point, QGraphicsItem& group)
{
    const auto place = [&](QAbstractGraphicsShapeItem& item) {
        item.setPen(colourOf(feature.outline));
        item.setBrush(colourOf(feature.colour));
        pinAt(item, {point.x, point.y});
    };
    place(*new QGraphicsEllipseItem(-3, -3, 6, 6, &group));
    if (!point.label.empty()) {
        auto* name = new QGraphicsSimpleTextItem(QString::fromStdString(point.label), &group);
        name->setFont(QFont("Helvetica", 12));
        place(*name);
    }
}

void drawLinestring(const LineFeature& feature, const SpatiaLiteDB::Linestring& line, QGraphicsScene& scene)
{
    if (line.points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(toPolygon(line.points));
    scene.addPath(path, hairline(feature.colour));
}

/// Holes are not drawn: lakes are a layer of their own.
void drawPolygon(const PolygonFeature& feature, const SpatiaLiteDB::Polygon& polygon, QGraphicsScene& scene)
{
    scene.addPolygon(toPolygon(polygon.extRing.points), hairline(feature.outline), colourOf(feature.colour));
}

std::vector<MapLayer> selectFeatures(SpatiaLiteDB& db)
{
    std::vector<std::string> tables;
    try {
        tables = db.geometryTables();
    } catch (const std::runtime_error& error) {
        std::cerr << db.dbPath() << ": database error loading geometry tables: " << error.what() << '\n';
    }

    std::vector<MapLayer> selected;
    for (const MapLayer& layer : layers) {
        const std::string_view table = featureOf(layer).table;
        if (std::ranges::find(tables, table) != tables.end())
            selected.push_back(layer);
        else
            std::cerr << table << " not found\n";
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
    for (const MapLayer& layer : selectFeatures(db)) {
        const Feature& feature = featureOf(layer);
        try {
            db.queryGeometry(std::string(feature.table), std::string(feature.geometryColumn), extent.left(),
                             extent.top(), extent.right(), extent.bottom(), std::string(feature.labelColumn));
        } catch (const std::runtime_error& error) {
            std::cout << error.what() << '\n';
        }

        for (const SpatiaLiteDB::Point& point : db.points())
            if (const auto* points = expects<PointFeature>(layer, "point"))
                drawPoint(*points, point, pointGroup);
        for (const SpatiaLiteDB::Polygon& polygon : db.polygons())
            if (const auto* polygons = expects<PolygonFeature>(layer, "polygon"))
                drawPolygon(*polygons, polygon, scene);
        for (const SpatiaLiteDB::Linestring& line : db.linestrings())
            if (const auto* lines = expects<LineFeature>(layer, "line"))
                drawLinestring(*lines, line, scene);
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
