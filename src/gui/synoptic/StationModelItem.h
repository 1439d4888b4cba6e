#pragma once

#include "gui/synoptic/StationModel.h"

#include <QGraphicsObject>

namespace veyra {

/// A station model on the map. It keeps its size in pixels at every zoom.
class StationModelItem : public QGraphicsObject {
    Q_OBJECT

public:
    /// The bits of a set of parts.
    enum MODEL_PART : unsigned long {
        PART_WIND = 1,
        PART_TDRY = 2,
        PART_DP = 4,
        PART_PRESHT = 8,
        PART_TIME = 16
    };

    /// The texts of the context menu.
    struct MenuTexts {
        QString process;
        QString remove;
    };

    /// `position` is longitude and latitude; `size` is the length of the shaft in pixels.
    StationModelItem(QString fileName, QPointF position, const StationModel& model, int size,
                     unsigned long parts, MenuTexts menuTexts, QGraphicsItem* parent = nullptr);

    [[nodiscard]] const QString& fileName() const { return _fileName; }
    [[nodiscard]] const StationModel& model() const { return _model; }

    void showpart(unsigned long bits);
    void hidepart(unsigned long bits);

    [[nodiscard]] QRectF boundingRect() const override;
    /// Only the neighbourhood of the station reacts to the mouse.
    [[nodiscard]] QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    /// Both are emitted from inside the item's event handler: a receiver that deletes it must be queued.
    void process(const QString& filename);
    void remove(const QString& filename);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void drawWindFlag(QPainter& painter) const;
    void drawTextFields(QPainter& painter) const;

    QString _fileName;
    StationModel _model;
    int _size;
    unsigned long _parts;
    MenuTexts _menuTexts;
    bool _hovered = false;
};

} // namespace veyra
