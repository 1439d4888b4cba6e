#pragma once

#include "core/skewt/SkewTRecorder.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QRubberBand;

namespace veyra::skewt {

class SkewT;

/// Shows a diagram, and draws it into pictures and onto printers without having to be shown.
/// Dragging with the left button zooms in; the right button goes back to the whole diagram.
class SkewTAdapterQt : public QWidget, public SkewTRecorder {
    Q_OBJECT

public:
    /// In pixels, the height first. A positive height and width fix the size; with -1 the widget follows its
    /// layout, and has the diagram drawn again once a resize is `redrawDelayMs` old.
    explicit SkewTAdapterQt(QWidget* parent = nullptr, int height = -1, int width = -1, int symbolSize = 5,
                            int redrawDelayMs = 500);

    /// The diagram to zoom and to draw again. Not owned: when it goes before this widget does, give the
    /// next one or null.
    void setSkewT(SkewT* diagram) { _diagram = diagram; }

    /// Fills that part of a page, with texts and lines in the proportions of a picture 1000 pixels wide.
    void drawOn(QPainter& painter, const QRect& area);
    /// The present zoom, on white. The path is in the file system's encoding.
    [[nodiscard]] bool savePlot(const std::string& path, int width, int height, PlotFileType type) override;

    void draw_finished() override { update(); }
    [[nodiscard]] Box extents() const override { return _selection; }
    [[nodiscard]] double aspectRatio() const override;
    /// Whether temperatures and dew points are dots, as at first, or joined by lines.
    void markPoints(bool on) override;
    void print() override { emit printRequested(); }
    void unzoom() override;
    /// Gives up a fixed size.
    void maximize() override;

    [[nodiscard]] QSize sizeHint() const override { return {640, 448}; }

signals:
    /// For the owner of the printer, who answers with `drawOn`.
    void printRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void redraw();
    void paintAtSize(QPainter& painter, QSizeF page);
    void zoomTo(QPoint corner, QPoint opposite);

    int _symbolSize;
    bool _markPoints = true;
    SkewT* _diagram = nullptr;
    QTimer _redrawTimer;
    QRubberBand* _band;
    std::optional<QPoint> _dragStart;
    Box _selection{0, 1, 0, 1};
    std::optional<QSizeF> _offScreenPage; ///< while the diagram is drawn for a picture or a printer
};

} // namespace veyra::skewt
