#include "core/skewt/WindBarbs.h"

#include "core/met/Pi.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace veyra::skewt {

namespace {

constexpr double maxSpeed = 500; // m/s

// In widths of the column.
constexpr double staffLength = 0.4;
constexpr double featherLength = staffLength / 4;
constexpr double pennantSide = featherLength / 0.8660249615191342;

/// A pen that draws one barb. Its turns are degrees anticlockwise from the staff, which points into the wind.
class WindBarb {
public:
    WindBarb(const Rect& column, Point station, double direction)
        : _column(column), _aspectRatio(column.aspectRatio()), _at(station), _staffAngle(450 - direction)
    {
        if (_staffAngle < 0)
            _staffAngle += 360;
        if (_staffAngle >= 360)
            _staffAngle -= 360;
    }

    void draw(double speed)
    {
        const Point station = _at;
        stroke(0, staffLength);
        _column.symbol(station, Colour::Blue);

        int knots = 5 * clampedInt(std::round(std::max(speed, 0.0) * knotsPerMetrePerSecond / 5));
        const bool hasPennant = knots >= 50;
        for (; knots >= 50; knots -= 50) {
            stroke(-120, pennantSide);
            stroke(120, pennantSide);
        }
        if (hasPennant)
            stroke(180, featherLength / 3);
        for (; knots >= 10; knots -= 10)
            feather(featherLength);
        if (knots >= 5)
            feather(featherLength / 2);
    }

private:
    [[nodiscard]] Point xyang(double turn, double length) const
    {
        const double angle = (_staffAngle + turn) * shortPi / 180;
        return {_at.x + length * std::cos(angle), _at.y + length * std::sin(angle) / _aspectRatio};
    }

    void stroke(double turn, double length)
    {
        const Point to = xyang(turn, length);
        _column.drawLine({_at, to}, Colour::Blue);
        _at = to;
    }

    void feather(double length)
    {
        stroke(-90, length);
        stroke(90, length);
        _at = xyang(180, featherLength / 2);
    }

    const Rect& _column;
    double _aspectRatio;
    Point _at;
    double _staffAngle;
};

} // namespace

void WindBarbs::draw(std::vector<WindData> winds)
{
    std::erase_if(winds, [&](const WindData& wind) { return !(wind.pressure <= limits().pmax); });
    std::ranges::stable_sort(winds, std::greater(), &WindData::pressure);
    for (const WindData& wind : winds)
        drawBarb(wind);
}

void WindBarbs::drawBarb(const WindData& wind)
{
    if (_segments <= 0 || limits().pmax - limits().pmin < 1)
        return;
    if (wind.pressure < limits().pmin || wind.speed > maxSpeed)
        return;
    if (_taken.insert(presSegmentIndex(wind.pressure)).second)
        WindBarb(*this, {0.5, y(wind.pressure)}, wind.direction).draw(wind.speed);
}

int WindBarbs::presSegmentIndex(double pressure) const
{
    return pressure < 0.1 ? 0 : clampedInt(y(pressure) * _segments);
}

} // namespace veyra::skewt
