#include "gui/synoptic/GeoMapView.h"

#include "core/util/Numbers.h"
#include "gui/synoptic/MapLayers.h"

#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QRubberBand>

#include <iostream>

namespace veyra {

namespace {

using enum GeoMapView::MOUSE_MODE;

constexpr int redrawDelayMs = 50;
/// A smaller part of the viewport's width or height is taken for a slip of the mouse.
constexpr double smallestZoom = 0.05;

/// The middle part of `band` that has the shape of `viewport`.
QRect trimmedToAspect(const QRect& band, const QSizeF& viewport)
{
    const double aspect = viewport.width() / viewport.height();
    if (band.width() > aspect * band.height()) {
        const int margin = (band.width() - clampedInt(aspect * band.height())) / 2;
        return band.adjusted(margin, 0, -margin, 0);
    }
    const int margin = (band.height() - clampedInt(band.width() / aspect)) / 2;
    return band.adjusted(0, margin, 0, -margin);
}

} // namespace

GeoMapView::GeoMapView(SpatiaLiteDB& db, const QRectF& extent, const QColor& background, QWidget* parent)
    : QGraphicsView(parent), _zoomStack{extent}, _pointGroup(new QGraphicsItemGroup),
      _gridGroup(new QGraphicsItemGroup), _rubberBand(new QRubberBand(QRubberBand::Rectangle, viewport()))
{
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setBackgroundBrush(background);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransform(QTransform::fromScale(1, -1));
    setMouseMode(MOUSE_ZOOM);
    viewport()->setMouseTracking(true);

    setScene(new QGraphicsScene(extent, this));
    // The items that come and go keep their size in pixels, and an index cannot hold those anyway.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    drawFeatures(db, extent, *scene(), *_pointGroup);
    scene()->addItem(_pointGroup);
    _pointGroup->hide();
    scene()->addItem(_gridGroup);
    _topLeft = addAnnotation("topLeftAnnotation");
    _topRight = addAnnotation("topRightAnnotation");

    _redrawTimer.setSingleShot(true);
    _redrawTimer.setInterval(redrawDelayMs);
    connect(&_redrawTimer, &QTimer::timeout, this, &GeoMapView::fitCurrentZoom);
}

QLabel* GeoMapView::addAnnotation(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont("helvetica", 12));
    label->hide();

    QGraphicsProxyWidget* proxy = scene()->addWidget(label);
    proxy->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    proxy->setZValue(1);
    return label;
}

void GeoMapView::setMouseMode(MOUSE_MODE mode)
{
    _mouseMode = mode;
    _rubberBand->hide();
    setDragMode(mode == MOUSE_PAN ? ScrollHandDrag : NoDrag);
    viewport()->setCursor(mode == MOUSE_PAN    ? Qt::OpenHandCursor
                          : mode == MOUSE_ZOOM ? Qt::CrossCursor
                                               : Qt::ArrowCursor);
}

void GeoMapView::labels(bool on)
{
    _pointGroup->setVisible(on);
}

void GeoMapView::grid(bool on)
{
    _gridGroup->setVisible(on);
}

void GeoMapView::reset()
{
    _zoomStack.resize(1);
    fitCurrentZoom();
}

void GeoMapView::setTopLeftAnnotation(const QString& text)
{
    setAnnotation(*_topLeft, text);
}

void GeoMapView::setTopRightAnnotation(const QString& levelName)
{
    setAnnotation(*_topRight, levelName);
}

void GeoMapView::setAnnotation(QLabel& label, const QString& text)
{
    if (text == label.text())
        return;
    label.setText(text);
    label.adjustSize();
    label.graphicsProxyWidget()->setVisible(!text.isEmpty());
    drawOverlays();
}

void GeoMapView::fitCurrentZoom()
{
    _redrawTimer.stop();
    fitInView(_zoomStack.back(), Qt::IgnoreAspectRatio);
    drawOverlays();
}

void GeoMapView::drawOverlays()
{
    drawGrid(_zoomStack.back(), _zoomStack.front(), *_gridGroup);

    const QRectF visible = _zoomStack.back() & _zoomStack.front();
    const double north = visible.bottom() - visible.height() / 100;
    _topLeft->graphicsProxyWidget()->setPos(visible.left() + visible.width() / 20, north);
    _topRight->graphicsProxyWidget()->setPos(visible.right() - visible.width() / 8, north);
}

void GeoMapView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    _redrawTimer.start();
}

bool GeoMapView::finishResize()
{
    const bool pending = _redrawTimer.isActive();
    if (pending)
        fitCurrentZoom();
    return pending;
}

void GeoMapView::mousePressEvent(QMouseEvent* event)
{
    if (_mouseMode != MOUSE_ZOOM) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    _origin = event->pos();
    if (event->button() == Qt::LeftButton) {
        _rubberBand->setGeometry(QRect(_origin, QSize(0, 0)));
        _rubberBand->show();
    }
}

void GeoMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_rubberBand->isHidden())
        _rubberBand->setGeometry(QRect(_origin, event->pos()).normalized());
    QGraphicsView::mouseMoveEvent(event);
}

void GeoMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (_zoomStack.size() > 1) {
            _zoomStack.pop_back();
            fitCurrentZoom();
        }
        _rubberBand->hide();
    } else if (event->button() == Qt::LeftButton) {
        if (_mouseMode == MOUSE_PAN) {
            _zoomStack.push_back(mapToScene(viewport()->rect()).boundingRect());
            drawOverlays();
        }
        if (_mouseMode != MOUSE_ZOOM)
            QGraphicsView::mouseReleaseEvent(event);
        else if (!_rubberBand->isHidden())
            zoomToBand();
    }
}

void GeoMapView::zoomToBand()
{
    _rubberBand->hide();
    const QSizeF whole = viewport()->size();
    const QRect band = trimmedToAspect(_rubberBand->geometry(), whole);
    if (band.width() > smallestZoom * whole.width() && band.height() > smallestZoom * whole.height()) {
        _zoomStack.push_back(mapToScene(band).boundingRect());
        fitCurrentZoom();
    }
}

void GeoMapView::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    setMouseMode(_mouseMode == MOUSE_ZOOM ? MOUSE_PAN : _mouseMode == MOUSE_PAN ? MOUSE_SELECT : MOUSE_ZOOM);
    emit mouseMode(_mouseMode);
}

void printTransform(const QTransform& transform)
{
    std::cout << stringFormat("m11:%g m22:%g\n", transform.m11(), transform.m22());
}

} // namespace veyra
