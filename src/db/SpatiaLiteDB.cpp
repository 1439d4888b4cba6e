#include "db/SpatiaLiteDB.h"

#include "core/util/Strings.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

// SpatiaLite's headers rely on this order.
// clang-format off
#include <sqlite3.h>
#include <spatialite/gaiageo.h>
#include <spatialite.h>
// clang-format on

namespace veyra {

namespace {

/// `path` is a linestring or a ring.
template <typename Path>
SpatiaLiteDB::PointList vertices(const Path& path)
{
    const int stride = path.DimensionModel == GAIA_XY ? 2 : path.DimensionModel == GAIA_XY_Z_M ? 4 : 3;
    SpatiaLiteDB::PointList points;
    for (int i = 0; i < path.Points; ++i)
        points.push_back({path.Coords[i * stride], path.Coords[i * stride + 1]});
    return points;
}

SpatiaLiteDB::Ring toRing(const gaiaRing& ring)
{
    return {vertices(ring), ring.Clockwise != 0};
}

std::ostream& write(std::ostream& out, const SpatiaLiteDB::PointList& points)
{
    for (const SpatiaLiteDB::Point& point : points)
        out << point;
    return out;
}

} // namespace

SpatiaLiteDB::SpatiaLiteDB(std::string path)
    : SQLiteDB(std::move(path), true, readOnly), _cache(spatialite_alloc_connection(), spatialite_cleanup_ex)
{
    init();
    spatialite_init_ex(handle(), _cache.get(), 1);
}

SpatiaLiteDB::~SpatiaLiteDB()
{
    // The connection uses the cache until it is closed.
    close();
}

std::string SpatiaLiteDB::version()
{
    return SQLiteDB::version() + ", SpatiaLite version: " + spatialite_version();
}

std::string SpatiaLiteDB::shippedPath()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path programDir = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (const fs::path& place : {programDir / GEODB_FROM_BINDIR, fs::path(GEODB_IN_SOURCE_TREE)})
        if (fs::is_regular_file(place, error))
            return place.lexically_normal();
    return {};
}

std::vector<std::string> SpatiaLiteDB::geometryTables()
{
    std::vector<std::string> tables = table_names();
    std::erase_if(tables, [this](const std::string& table) {
        return std::ranges::none_of(column_names(table),
                                    [](const std::string& column) { return lowered(column) == "geometry"; });
    });
    return tables;
}

void SpatiaLiteDB::queryGeometry(const std::string& table, const std::string& geometryColumn, double x0,
                                 double y0, double x1, double y1, const std::string& labelColumn)
{
    _points.clear();
    _linestrings.clear();
    _polygons.clear();

    const std::string geometry = quotedName(geometryColumn);
    const std::string label = labelColumn.empty() ? "NULL" : "CAST(" + quotedName(labelColumn) + " AS TEXT)";
    query("SELECT " + geometry + ',' + label + " FROM " + quotedName(table) + " WHERE MbrIntersects(" +
              geometry + ", BuildMbr(?,?,?,?));",
          {x0, y0, x1, y1}, [this] {
              if (colType(0) == DataType::Blob)
                  addGeometry(Blob(0), colType(1) == DataType::Text ? Text(1) : std::string());
          });
}

void SpatiaLiteDB::addGeometry(std::span<const unsigned char> blob, const std::string& label)
{
    const std::unique_ptr<gaiaGeomColl, decltype(&gaiaFreeGeomColl)> geometry(
        gaiaFromSpatiaLiteBlobWkb(blob.data(), static_cast<unsigned>(blob.size())), gaiaFreeGeomColl);
    if (!geometry)
        return;

    for (const gaiaPoint* point = geometry->FirstPoint; point; point = point->Next)
        _points.push_back({point->X, point->Y, label});
    for (const gaiaLinestring* line = geometry->FirstLinestring; line; line = line->Next)
        _linestrings.push_back({vertices(*line), label});
    for (const gaiaPolygon* polygon = geometry->FirstPolygon; polygon; polygon = polygon->Next) {
        _polygons.push_back({label, toRing(*polygon->Exterior)});
        for (int i = 0; i < polygon->NumInteriors; ++i)
            _polygons.back().intRings.push_back(toRing(polygon->Interiors[i]));
    }
}

std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Point& point)
{
    return out << '(' << point.x << ',' << point.y << ')';
}

std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Linestring& line)
{
    return write(out, line.points);
}

std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Ring& ring)
{
    return write(out, ring.points);
}

std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Polygon& polygon)
{
    out << polygon.extRing;
    for (const SpatiaLiteDB::Ring& ring : polygon.intRings)
        out << ring;
    return out;
}

} // namespace veyra
