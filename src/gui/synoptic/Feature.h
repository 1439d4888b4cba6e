#pragma once

#include <string_view>
#include <variant>

namespace veyra {

/// One layer of the geographic database as the map draws it. A colour is a name that `QColor` accepts;
/// an empty label column means no labels.
struct Feature {
    std::string_view table;
    std::string_view colour;
    std::string_view geometryColumn = "Geometry";
    std::string_view labelColumn = "";
};

/// Filled markers with their names: `colour` fills, `outline` draws the edge.
struct PointFeature : Feature {
    std::string_view outline;
};

/// `colour` draws the line.
struct LineFeature : Feature {};

/// `colour` fills, `outline` draws the edge.
struct PolygonFeature : Feature {
    std::string_view outline;
};

using MapLayer = std::variant<PolygonFeature, LineFeature, PointFeature>;

} // namespace veyra
