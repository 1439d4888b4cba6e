#pragma once

#include "core/skewt/SkewTRecorder.h"

#include <iosfwd>

namespace veyra::skewt {

/// Writes an SVG document for every finished drawing. The caller flushes and tests the stream.
class SkewTAdapterSVG : public SkewTRecorder {
public:
    /// In pixels, the height first.
    SkewTAdapterSVG(std::ostream& out, int height, int width, int symbolSize)
        : _out(out), _height(height), _width(width), _symbolSize(symbolSize)
    {
    }

    void draw_finished() override;
    /// All of the page and more.
    [[nodiscard]] Box extents() const override { return {0, _width, 0, _height}; }
    [[nodiscard]] double aspectRatio() const override { return _width == 0 ? 0 : _height / _width; }
    void unzoom() override { init(); }

    // These mean nothing for a document.
    void markPoints(bool /*on*/) override {}
    void print() override {}
    void maximize() override {}
    bool savePlot(const std::string& /*path*/, int /*width*/, int /*height*/, PlotFileType /*type*/) override
    {
        return false;
    }

private:
    [[nodiscard]] Point toPixels(Point at) const { return {at.x * _width, _height - at.y * _height}; }
    void append(std::string& svg, const DereRADUText& text) const;
    void append(std::string& svg, const DereRADUPolyline& polyline) const;
    void append(std::string& svg, const DereRADUDatum& datum) const;

    std::ostream& _out;
    double _height;
    double _width;
    double _symbolSize;
};

} // namespace veyra::skewt
