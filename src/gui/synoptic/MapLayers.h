#pragma once

#include <QRectF>

class QGraphicsItem;
class QGraphicsScene;

namespace veyra {

class SpatiaLiteDB;

/// Draws the layers of the geographic database that lie in `extent` (degrees). Lines and polygons go into
/// the scene, point markers and their names into `pointGroup`. A layer that cannot be read is reported
/// and left out.
void drawFeatures(SpatiaLiteDB& db, const QRectF& extent, QGraphicsScene& scene, QGraphicsItem& pointGroup);

/// Replaces the children of `gridGroup` by meridians and parallels over the extent, spaced to suit `view`
/// and labelled along its bottom and left edges.
void drawGrid(const QRectF& view, const QRectF& extent, QGraphicsItem& gridGroup);

} // namespace veyra
