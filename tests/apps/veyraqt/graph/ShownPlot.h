#pragma once

#include <QColor>
#include <QPolygonF>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace veyra::test {

/// What a Qwt plot holds at one moment, for tests that cannot include Qwt's headers.
struct ShownPlot {
    /// From left to right, or from the bottom up.
    using Range = std::pair<double, double>;

    struct Axis {
        QString title;
        std::optional<Range> range; ///< none when the axis is hidden
        QStringList tickLabels;
    };

    struct Curve {
        QString title;
        bool onTopAxis;
        QPolygonF points;
        bool joined;
        bool inLegend;
        int symbolSize; ///< 0 without a symbol
        QColor symbolEdge;
    };

    /// `widget` is the plot or holds it.
    explicit ShownPlot(const QWidget& widget);

    /// Throws when there is none.
    [[nodiscard]] const Curve& curve(const QString& name) const;
    [[nodiscard]] QStringList curveTitles() const;

    Axis left;
    Axis bottom;
    Axis top;
    std::vector<Curve> curves; ///< in the order of drawing
    bool xGrid = false;
    bool yGrid = false;
};

/// Drags the left button across that part of the canvas, given in shares of its width and height.
void dragOnPlot(const QWidget& widget, const QRectF& part);
void rightClickOnPlot(const QWidget& widget, Qt::KeyboardModifiers modifiers = {});

} // namespace veyra::test
