#include "gui/skewtqt/DrawingPainter.h"

#include <QPainter>
#include <QtMath>

namespace veyra::skewt {

namespace {

constexpr double lineWidth = 0.7;
constexpr double profileWidth = 2;

QPointF toPixels(Point at, const PageStyle& page)
{
    return {at.x * page.size.width(), (1 - at.y) * page.size.height()};
}

QColor toQColor(Colour colour)
{
    return {colorName(colour)};
}

void paintText(QPainter& painter, const DereRADUText& text, const PageStyle& page)
{
    using enum DereRADUText::AlignType;
    const QString shown = QString::fromStdString(text.text).simplified();
    QFont font = page.font;
    font.setPixelSize(qRound(text.fontSize));
    const auto measure = [&] { return QFontMetricsF(font, painter.device()).horizontalAdvance(shown); };
    if (text.alignment == Title && measure() > page.size.width())
        font.setPixelSize(std::max(1, qFloor(text.fontSize * page.size.width() / measure())));

    const double shareLeftOfAnchor = text.alignment == Left ? 0 : text.alignment == Right ? 1 : 0.5;
    painter.setFont(font);
    painter.setPen(toQColor(text.colour));
    painter.drawText(toPixels(text.at, page) - QPointF(shareLeftOfAnchor * measure(), 0), shown);
}

void paintPolyline(QPainter& painter, const DereRADUPolyline& polyline, const PageStyle& page)
{
    QPolygonF points;
    for (const Point point : polyline.points)
        points << toPixels(point, page);
    painter.setPen(QPen(toQColor(polyline.colour), lineWidth));
    painter.drawPolyline(points);
}

void paintProfileLine(QPainter& painter, const std::vector<DereRADUDatum>& data, const PageStyle& page)
{
    for (std::size_t i = 1; i < data.size(); ++i) {
        painter.setPen(QPen(toQColor(data[i].colour), profileWidth));
        painter.drawLine(toPixels(data[i - 1].at, page), toPixels(data[i].at, page));
    }
}

void paintDots(QPainter& painter, const std::vector<DereRADUDatum>& data, const PageStyle& page)
{
    const double radius = page.symbolSize / 2.0;
    painter.setPen(Qt::NoPen);
    for (const DereRADUDatum& datum : data) {
        painter.setBrush(toQColor(datum.colour));
        painter.drawEllipse(toPixels(datum.at, page), radius, radius);
    }
}

} // namespace

void paintDrawing(QPainter& painter, const Drawing& drawing, const PageStyle& page)
{
    painter.fillRect(QRectF({}, page.size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);

    paintText(painter, drawing.title, page);
    paintText(painter, drawing.subTitle, page);
    for (const DereRADUPolyline& polyline : drawing.polylines)
        paintPolyline(painter, polyline, page);
    const auto paintProfile = page.markPoints ? paintDots : paintProfileLine;
    paintProfile(painter, drawing.temperatures, page);
    paintProfile(painter, drawing.dewPoints, page);
    for (const DereRADUText& text : drawing.texts)
        paintText(painter, text, page);
    paintDots(painter, drawing.symbols, page);
}

} // namespace veyra::skewt
