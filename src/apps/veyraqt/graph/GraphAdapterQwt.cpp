#include "apps/veyraqt/graph/GraphAdapterQwt.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStack>
#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_renderer.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_symbol.h>

namespace veyra {

namespace {

struct Look {
    QwtSymbol::Style symbol;
    int size; ///< pixels
    bool filled;
    bool inLegend;
};

/// In the order of `Trace::TraceStyle`.
constexpr Look looks[] = {
    {QwtSymbol::Star1, 5, false, true},     // data line
    {QwtSymbol::XCross, 4, false, true},    // satellites
    {QwtSymbol::Triangle, 8, true, true},   // flagged
    {QwtSymbol::DTriangle, 7, true, false}, // standard levels
    {QwtSymbol::Ellipse, 7, false, false},  // significant levels
};

class Zoomer : public QwtPlotZoomer {
public:
    Zoomer(int horizontal, int vertical, QWidget* plotCanvas)
        : QwtPlotZoomer(horizontal, vertical, plotCanvas)
    {
        setTrackerMode(AlwaysOff);
        setRubberBand(NoRubberBand);
        setMousePattern(MouseSelect2, Qt::RightButton, Qt::ControlModifier);
        setMousePattern(MouseSelect3, Qt::RightButton);
    }
};

/// Qwt's own labels follow the locale, where 1000 hPa may read "1.000", and have too few digits for a
/// zoomed track.
class PlainScale : public QwtScaleDraw {
public:
    QwtText label(double value) const override { return QString::number(value, 'g', 10); }
};

/// From the whole graph to the region that is shown, without what the user has stepped back from.
QStack<QRectF> zoomSteps(const QwtPlotZoomer& zoomer)
{
    QStack<QRectF> steps = zoomer.zoomStack();
    steps.resize(static_cast<int>(zoomer.zoomRectIndex()) + 1);
    return steps;
}

QVector<QPointF> pointsOf(const Trace& trace)
{
    QVector<QPointF> points;
    points.reserve(trace.n());
    for (int i = 0; i < trace.n(); ++i)
        if (isPlottable(trace.x()[i]) && isPlottable(trace.y()[i]))
            points.append({trace.x()[i], trace.y()[i]});
    return points;
}

} // namespace

GraphAdapterQwt::GraphAdapterQwt(const std::string& fontFamily, int pointSize,
                                 const std::string& canvasColour)
    : _plot(std::make_unique<QwtPlot>()), _grid(std::make_unique<QwtPlotGrid>()),
      _font(QString::fromStdString(fontFamily), pointSize, QFont::Normal)
{
    _plot->setObjectName("_plot");
    _plot->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    _plot->setCanvasBackground(QColor(canvasColour.c_str()));
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        _plot->setAxisScaleDraw(axis, new PlainScale);

    _grid->setPen(Qt::lightGray, 1);
    _grid->attach(_plot.get());
    GraphAdapterQwt::gridType(0);

    // One drag works both, but only one of them need show it.
    _zoomers[0] = std::make_unique<Zoomer>(QwtPlot::xBottom, QwtPlot::yLeft, _plot->canvas());
    _zoomers[1] = std::make_unique<Zoomer>(QwtPlot::xTop, QwtPlot::yRight, _plot->canvas());
    _zoomers[0]->setRubberBand(QwtPicker::RectRubberBand);
    _zoomers[0]->setRubberBandPen(QColor(Qt::blue));
    _zoomers[0]->setTrackerMode(QwtPicker::ActiveOnly);
}

GraphAdapterQwt::~GraphAdapterQwt() = default;

QWidget& GraphAdapterQwt::widget() const
{
    return *_plot;
}

void GraphAdapterQwt::drawOn(QPainter& painter, const QRect& area) const
{
    QwtPlotRenderer renderer;
    renderer.setDiscardFlag(QwtPlotRenderer::DiscardBackground);
    renderer.render(_plot.get(), &painter, area);
}

void GraphAdapterQwt::plot(bool invertY, bool resetZoom, double ymin, double ymax, const std::string& title)
{
    const std::array<QStack<QRectF>, 2> earlierZoom{zoomSteps(*_zoomers[0]), zoomSteps(*_zoomers[1])};

    _curves.clear();
    _plot->insertLegend(new QwtLegend, QwtPlot::BottomLegend);
    setTitles(title);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        _plot->setAxisAutoScale(axis);

    addCurves(List::Bottom, QwtPlot::xBottom);
    addCurves(List::Top, QwtPlot::xTop);
    _plot->axisScaleEngine(QwtPlot::yLeft)->setAttribute(QwtScaleEngine::Inverted, invertY);
    if (!isMissing(ymin) && !isMissing(ymax))
        _plot->setAxisScale(QwtPlot::yLeft, invertY ? ymax : ymin, invertY ? ymin : ymax);
    decorate();

    // Both take their base before either zooms, which would fix the axes of the other too.
    for (const auto& zoomer : _zoomers)
        zoomer->setZoomBase();
    if (!resetZoom && earlierZoom[0].size() > 1)
        for (std::size_t i = 0; i < _zoomers.size(); ++i)
            _zoomers[i]->setZoomStack(earlierZoom[i]);
}

void GraphAdapterQwt::plot(bool invertY, const std::string& title)
{
    plot(invertY, false, missingValue, missingValue, title);
}

void GraphAdapterQwt::setTitles(const std::string& title)
{
    const auto plain = [this](const std::string& characters) {
        QwtText text(QString::fromStdString(characters), QwtText::PlainText);
        text.setFont(_font);
        return text;
    };
    QwtText heading = plain(title);
    heading.setRenderFlags(Qt::AlignCenter | Qt::TextWordWrap);
    _plot->setTitle(heading);
    _plot->setAxisTitle(QwtPlot::yLeft, plain(labels().y));
    _plot->setAxisTitle(QwtPlot::xBottom, plain(labels().bottom));
    _plot->setAxisTitle(QwtPlot::xTop, plain(labels().top));
}

void GraphAdapterQwt::addCurves(List list, int axis)
{
    _plot->enableAxis(axis, !traces(list).empty());
    if (traces(list).empty())
        return;

    for (const Trace& trace : traces(list)) {
        auto item = std::make_unique<QwtPlotCurve>(QString::fromStdString(trace.title()));
        item->setSamples(pointsOf(trace));
        item->setPen(QPen(QColor(trace.color().c_str())));
        item->setXAxis(axis);
        const Curve& curve = _curves.emplace_back(Curve{std::move(item), trace.style()});
        applyStyle(curve);
        curve.item->attach(_plot.get());
    }

    if (const Trace& first = traces(list).front(); first.axisMin() && first.axisMax())
        _plot->setAxisScale(axis, *first.axisMin(), *first.axisMax());
}

void GraphAdapterQwt::applyStyle(const Curve& curve) const
{
    const Look& look = looks[static_cast<int>(curve.style)];
    const bool line = curve.style == Trace::TraceStyle::Line;
    const QColor colour = curve.item->pen().color();
    // The darker edge lets a yellow triangle stand out from the white canvas.
    const QPen edge(look.filled ? colour.darker(150) : colour);
    const QBrush fill = look.filled ? QBrush(colour) : QBrush();

    curve.item->setItemAttribute(QwtPlotItem::Legend, look.inLegend);
    curve.item->setStyle(line && _drawLines ? QwtPlotCurve::Lines : QwtPlotCurve::Dots);
    curve.item->setSymbol(
        line && !_markPoints ? nullptr : new QwtSymbol(look.symbol, fill, edge, {look.size, look.size}));
}

void GraphAdapterQwt::restyle()
{
    for (const Curve& curve : _curves)
        applyStyle(curve);
    _plot->replot();
}

void GraphAdapterQwt::markPoints(bool on)
{
    _markPoints = on;
    restyle();
}

void GraphAdapterQwt::drawLines(bool on)
{
    _drawLines = on;
    restyle();
}

void GraphAdapterQwt::gridType(int gridBits)
{
    _grid->enableX((gridBits & XGrid) != 0);
    _grid->enableY((gridBits & YGrid) != 0);
    _plot->replot();
}

void GraphAdapterQwt::unZoom()
{
    if (_zoomers[0]->zoomRectIndex() > 0)
        for (const auto& zoomer : _zoomers)
            zoomer->zoom(-1);
}

void GraphAdapterQwt::print()
{
    const QPixmap picture = _plot->grab();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins({20, 20, 15, 20}, QPageLayout::Millimeter);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QCoreApplication::translate("GraphAdapterQwt", "Veyra - Print XY Graph"));

    QPainter painter;
    if (dialog.exec() == QDialog::Accepted && painter.begin(&printer))
        painter.drawPixmap({{}, picture.size().scaled(painter.viewport().size(), Qt::KeepAspectRatio)},
                           picture);
}

} // namespace veyra
