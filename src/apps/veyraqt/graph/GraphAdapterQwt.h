#pragma once

#include "apps/veyraqt/graph/GraphAdapter.h"

#include <QFont>

#include <array>
#include <memory>

class QPainter;
class QRect;
class QWidget;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotZoomer;

namespace veyra {

/// Draws the graph on a Qwt plot. Dragging zooms in; the right button goes back one step, and with Ctrl all
/// the way.
class GraphAdapterQwt : public GraphAdapter {
public:
    /// The font is that of the titles.
    GraphAdapterQwt(const std::string& fontFamily, int pointSize, const std::string& canvasColour);
    ~GraphAdapterQwt() override;

    /// For a layout. This object owns it, and so must go before the widget's parent does.
    [[nodiscard]] QWidget& widget() const;
    /// The graph as lines and text, in that part of a page.
    void drawOn(QPainter& painter, const QRect& area) const;

    void plot(bool invertY, bool resetZoom, double ymin, double ymax, const std::string& title) override;
    /// With an automatic vertical axis, keeping the zoom.
    void plot(bool invertY, const std::string& title);

    /// A picture of the widget, on a printer of its own.
    void print() override;
    void unZoom() override;
    void markPoints(bool on) override;
    void drawLines(bool on) override;
    void gridType(int gridBits) override;

private:
    struct Curve {
        std::unique_ptr<QwtPlotCurve> item;
        Trace::TraceStyle style;
    };

    void decorate() override {}
    void setTitles(const std::string& title);
    void addCurves(List list, int axis);
    void applyStyle(const Curve& curve) const;
    void restyle();

    std::unique_ptr<QwtPlot> _plot; ///< first, so that what is attached to it goes before it does
    std::unique_ptr<QwtPlotGrid> _grid;
    std::array<std::unique_ptr<QwtPlotZoomer>, 2> _zoomers;
    std::vector<Curve> _curves;
    QFont _font;
    bool _markPoints = false;
    bool _drawLines = true;
};

} // namespace veyra
