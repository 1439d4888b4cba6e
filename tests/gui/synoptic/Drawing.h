#pragma once

#include <QGraphicsItem>
#include <QPaintEngine>
#include <QPainter>

namespace veyra::test {

/// What an item paints: its texts, and "circle", "filled circle" or "flag" for its figures.
class Drawing : private QPaintDevice, private QPaintEngine {
public:
    [[nodiscard]] static QStringList of(QGraphicsItem& item)
    {
        Drawing drawing;
        QPainter painter(&drawing);
        item.paint(&painter, nullptr, nullptr);
        return drawing._contents;
    }

private:
    Drawing() : QPaintEngine(AllFeatures) {}

    void drawTextItem(const QPointF&, const QTextItem& text) override { _contents << text.text(); }
    void drawLines(const QLineF*, int) override { _contents << "flag"; }
    void drawLines(const QLine*, int) override { _contents << "flag"; }
    void drawEllipse(const QRect& bounds) override { drawEllipse(QRectF(bounds)); }
    void drawEllipse(const QRectF&) override
    {
        _contents << (painter()->brush() == Qt::NoBrush ? "circle" : "filled circle");
    }

    QPaintEngine* paintEngine() const override { return const_cast<Drawing*>(this); }
    int metric(PaintDeviceMetric which) const override
    {
        return which == PdmDevicePixelRatioScaled ? static_cast<int>(devicePixelRatioFScale()) : 96;
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }

    QStringList _contents;
};

} // namespace veyra::test
