#pragma once

#include "core/skewt/Limits.h"
#include "core/skewt/SkewTAdapter.h"

#include <optional>

namespace veyra::skewt {

struct Line {
    Point start;
    Point end;

    friend bool operator==(const Line&, const Line&) = default;
};

/// The part of a line inside the unit square, edges included, in the line's direction (Cohen-Sutherland).
/// Nothing when there is none or a coordinate is not finite.
[[nodiscard]] std::optional<Line> clip(Line line);

/// A unit square placed on the page. Points are given in that square.
class Rect {
public:
    Rect(SkewTAdapter& renderer, const Box& page) : _renderer(renderer), _page(page) {}

    [[nodiscard]] Point convertToPage(Point point) const;
    [[nodiscard]] Point convertFromPage(Point point) const;
    /// Height over width on the device.
    [[nodiscard]] double aspectRatio() const;

    /// These two also draw outside the square.
    void drawLine(const Line& line, Colour colour) const;
    void Text(std::string_view text, Point at, Colour colour) const;

    /// These draw only inside it.
    void symbol(Point at, Colour colour) const;
    void addTdry(Point at) const;
    void addDp(Point at) const;

private:
    SkewTAdapter& _renderer;
    Box _page;
};

/// With a logarithmic pressure axis (hPa), from `pmax` at the bottom to `pmin` at the top.
class PresRect : public Rect {
public:
    PresRect(SkewTAdapter& renderer, const Box& page, const Limits& limits);

    [[nodiscard]] const Limits& limits() const { return _limits; }
    [[nodiscard]] double y(double p) const;
    [[nodiscard]] double p(double y) const;

private:
    Limits _limits;
    double _logRatio;
};

/// With isotherms (°C) that lean to the right.
class SkewTRect : public PresRect {
public:
    using PresRect::PresRect;

    [[nodiscard]] double x(double t, double y) const;
    [[nodiscard]] double t(Point at) const;
    [[nodiscard]] Point place(double t, double p) const;
};

} // namespace veyra::skewt
