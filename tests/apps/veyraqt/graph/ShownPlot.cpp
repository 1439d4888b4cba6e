#include "apps/veyraqt/graph/ShownPlot.h"

#include "support/gui/Widgets.h"

#include <QTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>
#include <qwt_symbol.h>

namespace veyra::test {

namespace {

QwtPlot& plotIn(const QWidget& widget)
{
    auto* itself = qobject_cast<QwtPlot*>(const_cast<QWidget*>(&widget));
    return itself ? *itself : child<QwtPlot>(widget);
}

ShownPlot::Axis axisOf(const QwtPlot& plot, int axis)
{
    if (!plot.axisEnabled(axis))
        return {};
    const QwtScaleDiv& scale = plot.axisScaleDiv(axis);
    QStringList labels;
    for (const double tick : scale.ticks(QwtScaleDiv::MajorTick))
        labels << plot.axisScaleDraw(axis)->label(tick).text();
    return {plot.axisTitle(axis).text(), ShownPlot::Range(scale.lowerBound(), scale.upperBound()), labels};
}

ShownPlot::Curve curveOf(const QwtPlotCurve& item)
{
    QPolygonF points;
    for (int i = 0; i < static_cast<int>(item.dataSize()); ++i)
        points << item.sample(i);
    const QwtSymbol* symbol = item.symbol();
    return {item.title().text(),
            item.xAxis() == QwtPlot::xTop,
            points,
            item.style() == QwtPlotCurve::Lines,
            item.testItemAttribute(QwtPlotItem::Legend),
            symbol ? symbol->size().width() : 0,
            symbol ? symbol->pen().color() : QColor()};
}

} // namespace

ShownPlot::ShownPlot(const QWidget& widget)
{
    const QwtPlot& plot = plotIn(widget);
    left = axisOf(plot, QwtPlot::yLeft);
    bottom = axisOf(plot, QwtPlot::xBottom);
    top = axisOf(plot, QwtPlot::xTop);
    for (const QwtPlotItem* item : plot.itemList(QwtPlotItem::Rtti_PlotCurve))
        curves.push_back(curveOf(static_cast<const QwtPlotCurve&>(*item)));
    for (const QwtPlotItem* item : plot.itemList(QwtPlotItem::Rtti_PlotGrid)) {
        xGrid = static_cast<const QwtPlotGrid*>(item)->xEnabled();
        yGrid = static_cast<const QwtPlotGrid*>(item)->yEnabled();
    }
}

const ShownPlot::Curve& ShownPlot::curve(const QString& name) const
{
    for (const Curve& candidate : curves)
        if (candidate.title == name)
            return candidate;
    throwNotFound("curve", name);
}

QStringList ShownPlot::curveTitles() const
{
    QStringList titles;
    for (const Curve& each : curves)
        titles << each.title;
    return titles;
}

void dragOnPlot(const QWidget& widget, const QRectF& part)
{
    QWidget* canvas = plotIn(widget).canvas();
    const auto pixel = [canvas](QPointF share) {
        return QPointF(share.x() * canvas->width(), share.y() * canvas->height()).toPoint();
    };
    QTest::mousePress(canvas, Qt::LeftButton, {}, pixel(part.topLeft()));
    // QTest's own move goes by way of the real cursor.
    QMouseEvent move(QEvent::MouseMove, pixel(part.bottomRight()), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, pixel(part.bottomRight()));
}

void rightClickOnPlot(const QWidget& widget, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(plotIn(widget).canvas(), Qt::RightButton, modifiers);
}

} // namespace veyra::test
