#pragma once

#include <QGraphicsView>
#include <QTimer>

#include <vector>

class QLabel;
class QRubberBand;

namespace veyra {

class SpatiaLiteDB;

/// A map that can be zoomed and panned, with a grid and two annotations. Its scene is in degrees:
/// x is the longitude and y the latitude.
class GeoMapView : public QGraphicsView {
    Q_OBJECT

public:
    enum class MOUSE_MODE { MOUSE_SELECT = 0, MOUSE_PAN = 1, MOUSE_ZOOM = 2 };
    Q_ENUM(MOUSE_MODE)

    /// Reads the layers inside `extent` once; `db` is not used afterwards.
    GeoMapView(SpatiaLiteDB& db, const QRectF& extent, const QColor& background, QWidget* parent = nullptr);

    void setMouseMode(MOUSE_MODE mode);

    /// The view follows a new size after a short delay. This makes it do so now, and tells whether it had to.
    bool finishResize();

public slots:
    /// Shows or hides the places with their names; they start hidden.
    void labels(bool on);
    void grid(bool on);
    /// Back to the full extent.
    void reset();

    /// Plain text; the empty text removes the annotation.
    void setTopLeftAnnotation(const QString& text);
    void setTopRightAnnotation(const QString& levelName);

signals:
    /// A double click has switched to the next mode.
    void mouseMode(veyra::GeoMapView::MOUSE_MODE mode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addAnnotation(const char* name);
    void setAnnotation(QLabel& label, const QString& text);
    void zoomToBand();
    void fitCurrentZoom();
    void drawOverlays();

    std::vector<QRectF> _zoomStack; ///< the first is the full extent
    QGraphicsItemGroup* _pointGroup;
    QGraphicsItemGroup* _gridGroup;
    QLabel* _topLeft;
    QLabel* _topRight;
    MOUSE_MODE _mouseMode = MOUSE_MODE::MOUSE_ZOOM;
    QRubberBand* _rubberBand; ///< hidden unless a zoom is being dragged
    QPoint _origin;
    QTimer _redrawTimer;
};

/// Writes the two scale factors to standard output, for debugging.
void printTransform(const QTransform& transform);

} // namespace veyra
