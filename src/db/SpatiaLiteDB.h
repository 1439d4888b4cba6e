#pragma once

#include "db/SQLiteDB.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace veyra {

/// The read-only geographic database of the synoptic map. Coordinates are degrees: x east, y north.
/// Failures are thrown, as in `SQLiteDB`.
class SpatiaLiteDB : public SQLiteDB {
public:
    struct Point {
        double x = 0;
        double y = 0;
        std::string label; ///< empty in a vertex
    };
    using PointList = std::vector<Point>;

    struct Linestring {
        PointList points;
        std::string label;
    };
    using LinestringList = std::vector<Linestring>;

    struct Ring {
        PointList points;
        bool clockwise = false;
    };

    struct Polygon {
        std::string label;
        Ring extRing;
        std::vector<Ring> intRings;
    };
    using PolygonList = std::vector<Polygon>;

    explicit SpatiaLiteDB(std::string path);
    ~SpatiaLiteDB() override;

    /// The versions of SQLite and SpatiaLite.
    [[nodiscard]] static std::string version();

    /// The database that comes with Veyra, installed or in the tree it was built from; empty when it is gone.
    [[nodiscard]] static std::string shippedPath();

    /// The tables with a column named "geometry", in any letter case.
    [[nodiscard]] std::vector<std::string> geometryTables();

    /// Replaces the three lists by the geometries whose bounding rectangle meets the box. Rows without
    /// a usable geometry are skipped. After a failure the lists hold what was read until then.
    void queryGeometry(const std::string& table, const std::string& geometryColumn, double x0, double y0,
                       double x1, double y1, const std::string& labelColumn = {});

    [[nodiscard]] const PointList& points() const { return _points; }
    [[nodiscard]] const LinestringList& linestrings() const { return _linestrings; }
    [[nodiscard]] const PolygonList& polygons() const { return _polygons; }

private:
    void addGeometry(std::span<const unsigned char> blob, const std::string& label);

    std::unique_ptr<const void, void (*)(const void*)> _cache;
    PointList _points;
    LinestringList _linestrings;
    PolygonList _polygons;
};

/// A point as "(x,y)", the others as their points one after another.
std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Point& point);
std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Linestring& line);
std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Ring& ring);
std::ostream& operator<<(std::ostream& out, const SpatiaLiteDB::Polygon& polygon);

} // namespace veyra
