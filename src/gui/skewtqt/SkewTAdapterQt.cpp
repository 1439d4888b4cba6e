#include "gui/skewtqt/SkewTAdapterQt.h"

#include "core/skewt/SkewT.h"
#include "core/util/Files.h"
#include "gui/skewtqt/DrawingPainter.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace veyra::skewt {

namespace {

constexpr double printedWidth = 1000;
/// The default blurs the thin lines. For PNG the figure would only switch compression off.
constexpr int jpegQuality = 95;

} // namespace

SkewTAdapterQt::SkewTAdapterQt(QWidget* parent, int height, int width, int symbolSize, int redrawDelayMs)
    : QWidget(parent), _symbolSize(symbolSize), _band(new QRubberBand(QRubberBand::Rectangle, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (height > 0 && width > 0)
        setFixedSize(width, height);
    setCursor(Qt::CrossCursor);
    setContextMenuPolicy(Qt::PreventContextMenu);

    _redrawTimer.setSingleShot(true);
    _redrawTimer.setInterval(redrawDelayMs);
    connect(&_redrawTimer, &QTimer::timeout, this, &SkewTAdapterQt::redraw);
}

double SkewTAdapterQt::aspectRatio() const
{
    const QSizeF page = _offScreenPage.value_or(size());
    return page.isEmpty() ? 0 : page.height() / page.width();
}

void SkewTAdapterQt::markPoints(bool on)
{
    _markPoints = on;
    update();
}

void SkewTAdapterQt::unzoom()
{
    if (_diagram)
        _diagram->unzoom();
}

void SkewTAdapterQt::maximize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void SkewTAdapterQt::redraw()
{
    if (_diagram)
        _diagram->resize();
}

void SkewTAdapterQt::paintAtSize(QPainter& painter, QSizeF page)
{
    // The angles of the barbs depend on the shape of the page.
    _offScreenPage = page;
    redraw();
    paintDrawing(painter, drawing(), {page, font(), _symbolSize, _markPoints});
    _offScreenPage.reset();
    redraw();
}

void SkewTAdapterQt::drawOn(QPainter& painter, const QRect& area)
{
    if (area.isEmpty())
        return;
    const double scale = area.width() / printedWidth;
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    paintAtSize(painter, QSizeF(area.size()) / scale);
    painter.restore();
}

bool SkewTAdapterQt::savePlot(const std::string& path, int width, int height, PlotFileType type)
{
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    QPainter painter(&picture);
    paintAtSize(painter, picture.size());
    painter.end();

    QBuffer encoded;
    const bool ok = type == PlotFileType::JPEG ? picture.save(&encoded, "JPEG", jpegQuality)
                                               : picture.save(&encoded, "PNG");
    return ok && writeFile(path, encoded.data().toStdString());
}

void SkewTAdapterQt::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    paintDrawing(painter, drawing(), {size(), font(), _symbolSize, _markPoints});
}

void SkewTAdapterQt::resizeEvent(QResizeEvent* event)
{
    // A widget that is being shown has no earlier picture to stretch meanwhile.
    if (event->oldSize().isValid())
        _redrawTimer.start();
    else
        redraw();
}

void SkewTAdapterQt::mousePressEvent(QMouseEvent* event)
{
    _band->hide();
    _dragStart.reset();
    if (event->button() == Qt::LeftButton)
        _dragStart = event->pos();
    else if (event->button() == Qt::RightButton)
        unzoom();
}

void SkewTAdapterQt::mouseMoveEvent(QMouseEvent* event)
{
    if (!_dragStart)
        return;
    _band->setGeometry(QRect(*_dragStart, event->pos()).normalized());
    _band->show();
}

void SkewTAdapterQt::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !_dragStart)
        return;
    _band->hide();
    zoomTo(*_dragStart, event->pos());
    _dragStart.reset();
}

void SkewTAdapterQt::zoomTo(QPoint corner, QPoint opposite)
{
    const QRectF box = QRectF(corner, opposite).normalized();
    // A click with an unsteady hand is no zoom.
    if (!_diagram || std::min(box.width(), box.height()) < QApplication::startDragDistance())
        return;
    _selection = {.left = box.left() / width(),
                  .right = box.right() / width(),
                  .bottom = 1 - box.bottom() / height(),
                  .top = 1 - box.top() / height()};
    _diagram->zoomin();
}

} // namespace veyra::skewt
