#pragma once

#include "core/skewt/SkewTRecorder.h"

#include <QFont>
#include <QSizeF>

class QPainter;

namespace veyra::skewt {

struct PageStyle {
    QSizeF size; ///< in the painter's units, from its origin
    QFont font;  ///< the drawing gives the sizes
    int symbolSize;
    bool markPoints; ///< dots for the profiles; else lines
};

/// Paints the whole page, on white.
void paintDrawing(QPainter& painter, const Drawing& drawing, const PageStyle& page);

} // namespace veyra::skewt
