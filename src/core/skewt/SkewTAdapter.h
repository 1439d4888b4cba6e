#pragma once

#include <string>
#include <string_view>

namespace veyra::skewt {

/// Fractions of a surface: x from its left edge, y from its bottom edge.
struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Box {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

enum class Colour : unsigned { Black = 0, Red = 1, Green = 2, Blue = 3, Grey = 4 };

/// The device that a diagram is drawn on. Every drawing is one `init`, the drawing calls and one
/// `draw_finished`. Positions are fractions of the whole page.
class SkewTAdapter {
public:
    enum class PlotFileType { PNG = 0, JPEG = 1 };

    virtual ~SkewTAdapter() = default;

    virtual void init() = 0;
    virtual void draw_finished() = 0;

    virtual void addDp(Point at) = 0;
    virtual void addTdry(Point at) = 0;
    virtual void symbol(Point at, Colour colour) = 0;
    /// A prefix "|l", "|r" or "|c" gives the alignment and is not shown; without one the text is centred.
    virtual void Text(std::string_view text, Point at, Colour colour) = 0;
    /// The box that the user has selected for zooming.
    [[nodiscard]] virtual Box extents() const = 0;
    virtual void line(Point from, Point to, Colour colour) = 0;
    virtual void title(std::string text) = 0;
    virtual void subTitle(std::string text) = 0;

    virtual void markPoints(bool on) = 0;
    /// Height over width.
    [[nodiscard]] virtual double aspectRatio() const = 0;
    virtual void print() = 0;
    virtual void unzoom() = 0;
    virtual void maximize() = 0;
    /// Writes a picture of that many pixels; false when it was not written.
    [[nodiscard]] virtual bool savePlot(const std::string& path, int width, int height,
                                        PlotFileType type) = 0;
};

} // namespace veyra::skewt
