#include "gui/synoptic/StationModelItem.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <utility>

namespace veyra {

namespace {

constexpr QRect stationCircle(-3, -3, 6, 6);
constexpr QRect calmCircle(-4, -4, 9, 9);
constexpr double textRadius = 11;

constexpr std::pair<TEXT_TYPE, StationModelItem::MODEL_PART> textParts[] = {
    {TEXT_TYPE::TEXT_TDRY, StationModelItem::PART_TDRY},
    {TEXT_TYPE::TEXT_DP, StationModelItem::PART_DP},
    {TEXT_TYPE::TEXT_PRESHT, StationModelItem::PART_PRESHT},
    {TEXT_TYPE::TEXT_TIME, StationModelItem::PART_TIME},
};

} // namespace

StationModelItem::StationModelItem(QString fileName, QPointF position, const StationModel& model, int size,
                                   unsigned long parts, MenuTexts menuTexts, QGraphicsItem* parent)
    : _fileName(std::move(fileName)), _model(model), _size(size), _parts(parts),
      _menuTexts(std::move(menuTexts))
{
    setPos(position);
    setFlags(ItemIgnoresTransformations | ItemIsFocusable);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setParentItem(parent);
}

void StationModelItem::showpart(unsigned long bits)
{
    _parts |= bits;
    update();
}

void StationModelItem::hidepart(unsigned long bits)
{
    _parts &= ~bits;
    update();
}

QRectF StationModelItem::boundingRect() const
{
    return QRect(-_size, -_size, 2 * _size, 2 * _size);
}

QPainterPath StationModelItem::shape() const
{
    QPainterPath path;
    path.addEllipse(-10, -10, 20, 20);
    return path;
}

void StationModelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                             QWidget* /*widget*/)
{
    const QPen pen = painter->pen();
    painter->setBrush(_hovered ? QBrush(Qt::red) : QBrush());
    painter->setPen(Qt::black);
    painter->drawEllipse(stationCircle);
    if (_parts & PART_WIND)
        drawWindFlag(*painter);
    painter->setPen(QColor(0x00, 0x00, 0x50));
    drawTextFields(*painter);
    painter->setPen(pen);
}

void StationModelItem::drawWindFlag(QPainter& painter) const
{
    if (_model.windSpeed == 0)
        painter.drawEllipse(calmCircle);
    painter.drawLines(_model.windFlag(_size));
}

void StationModelItem::drawTextFields(QPainter& painter) const
{
    const TextSectors sectors(_model.windDirection, textRadius);
    for (const auto& [type, part] : textParts) {
        const QString text = _parts & part ? _model.text(type) : QString();
        if (!text.isEmpty())
            painter.drawText(sectors.origin(type, painter.fontMetrics().boundingRect(text).size()), text);
    }
}

void StationModelItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    _hovered = true;
    QGraphicsObject::hoverEnterEvent(event);
}

void StationModelItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    _hovered = false;
    QGraphicsObject::hoverLeaveEvent(event);
}

void StationModelItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    QMenu menu;
    menu.addAction(_menuTexts.process, this, [this] { emit process(_fileName); });
    menu.addAction(_menuTexts.remove, this, [this] { emit remove(_fileName); });
    menu.exec(event->screenPos());
}

} // namespace veyra
