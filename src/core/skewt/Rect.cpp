#include "core/skewt/Rect.h"

#include <cmath>

namespace veyra::skewt {

namespace {

/// An isotherm rises this far for each unit that it moves to the right.
constexpr double skew = 1.125;

enum Outcode : unsigned { Above = 1, Below = 2, Right = 4, Left = 8 };

unsigned outcode(Point point)
{
    return Above * (point.y > 1) | Below * (point.y < 0) | Right * (point.x > 1) | Left * (point.x < 0);
}

bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool isInside(Point point)
{
    return isFinite(point) && outcode(point) == 0;
}

/// Where the line meets the first of the edges that `outside` lies beyond.
Point ontoEdge(Point outside, Point other)
{
    const unsigned code = outcode(outside);
    if (code & (Above | Below)) {
        const double y = code & Above ? 1 : 0;
        return {outside.x + (other.x - outside.x) * (y - outside.y) / (other.y - outside.y), y};
    }
    const double x = code & Right ? 1 : 0;
    return {x, outside.y + (other.y - outside.y) * (x - outside.x) / (other.x - outside.x)};
}

} // namespace

std::optional<Line> clip(Line line)
{
    // Four moves suffice, but rounding can keep a line that grazes a corner going round it.
    constexpr int maxPasses = 8;
    for (int pass = 0; pass < maxPasses && isFinite(line.start) && isFinite(line.end); ++pass) {
        const unsigned start = outcode(line.start);
        const unsigned end = outcode(line.end);
        if (start & end)
            break;
        if (start)
            line.start = ontoEdge(line.start, line.end);
        else if (end)
            line.end = ontoEdge(line.end, line.start);
        else
            return line;
    }
    return std::nullopt;
}

Point Rect::convertToPage(Point point) const
{
    return {_page.left + point.x * (_page.right - _page.left),
            _page.bottom + point.y * (_page.top - _page.bottom)};
}

Point Rect::convertFromPage(Point point) const
{
    return {(point.x - _page.left) / (_page.right - _page.left),
            (point.y - _page.bottom) / (_page.top - _page.bottom)};
}

double Rect::aspectRatio() const
{
    return (_page.top - _page.bottom) / (_page.right - _page.left) * _renderer.aspectRatio();
}

void Rect::drawLine(const Line& line, Colour colour) const
{
    if (isFinite(line.start) && isFinite(line.end))
        _renderer.line(convertToPage(line.start), convertToPage(line.end), colour);
}

void Rect::Text(std::string_view text, Point at, Colour colour) const
{
    if (isFinite(at))
        _renderer.Text(text, convertToPage(at), colour);
}

void Rect::symbol(Point at, Colour colour) const
{
    if (isInside(at))
        _renderer.symbol(convertToPage(at), colour);
}

void Rect::addTdry(Point at) const
{
    if (isInside(at))
        _renderer.addTdry(convertToPage(at));
}

void Rect::addDp(Point at) const
{
    if (isInside(at))
        _renderer.addDp(convertToPage(at));
}

PresRect::PresRect(SkewTAdapter& renderer, const Box& page, const Limits& limits)
    : Rect(renderer, page), _limits(limits), _logRatio(std::log10(limits.pmin / limits.pmax))
{
}

double PresRect::y(double p) const
{
    return std::log10(p / _limits.pmax) / _logRatio;
}

double PresRect::p(double y) const
{
    // Exact at the top edge, so that a zoom which reaches it keeps the isobar there.
    return y == 1 ? _limits.pmin : _limits.pmax * std::pow(10.0, _logRatio * y);
}

double SkewTRect::x(double t, double y) const
{
    return (t - limits().tmin) / (limits().tmax - limits().tmin) + y / skew;
}

double SkewTRect::t(Point at) const
{
    return (at.x - at.y / skew) * (limits().tmax - limits().tmin) + limits().tmin;
}

Point SkewTRect::place(double t, double p) const
{
    const double height = y(p);
    return {x(t, height), height};
}

} // namespace veyra::skewt
