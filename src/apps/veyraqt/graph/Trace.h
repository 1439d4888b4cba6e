#pragma once

#include "core/util/Missing.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veyra {

[[nodiscard]] inline bool isPlottable(double value)
{
    return std::isfinite(value) && !isMissing(value);
}

/// The range of one quantity's axis. An automatic scale has missing limits.
class TraceScale {
public:
    TraceScale() = default;
    TraceScale(bool automatic, double min, double max)
        : _automatic(automatic), _min(automatic ? missingValue : min), _max(automatic ? missingValue : max)
    {
    }

    [[nodiscard]] bool automatic() const { return _automatic; }
    [[nodiscard]] double min() const { return _min; }
    [[nodiscard]] double max() const { return _max; }

    /// With the maximum raised to the next multiple of the interval, also when it is one already.
    [[nodiscard]] TraceScale scaleMaxInterval(double interval) const
    {
        return {_automatic, _min, (std::trunc(_max / interval) + 1) * interval};
    }

private:
    bool _automatic = true;
    double _min = missingValue;
    double _max = missingValue;
};

/// A labelled point of a trace.
struct Decoration {
    double x;
    double y;
    std::string label;
};

/// The points of one curve. x is horizontal; y is the sounding's coordinate, such as pressure.
class Trace {
public:
    enum class TraceStyle { Line, Satellites, Flagged, StandardLevels, SignificantLevels };

    /// Borrows `n` values of `x` and of `y` until the back end has plotted them. `color` is an SVG keyword.
    Trace(std::string title, const double* x, const double* y, int n, std::string color, TraceStyle style)
        : _x(x), _y(y), _n(n), _title(std::move(title)), _color(std::move(color)), _style(style)
    {
    }

    [[nodiscard]] const double* x() const { return _x; }
    [[nodiscard]] const double* y() const { return _y; }
    [[nodiscard]] int n() const { return _n; }
    [[nodiscard]] const std::string& title() const { return _title; }
    [[nodiscard]] const std::string& color() const { return _color; }
    [[nodiscard]] TraceStyle style() const { return _style; }

    /// The ends of the horizontal axis that this trace asks for.
    [[nodiscard]] std::optional<double> axisMin() const { return _axisMin; }
    [[nodiscard]] std::optional<double> axisMax() const { return _axisMax; }
    void setAxisMin(double min) { _axisMin = min; }
    void setAxisMax(double max) { _axisMax = max; }
    /// An automatic scale changes nothing.
    void setScale(const TraceScale& scale)
    {
        if (scale.automatic())
            return;
        _axisMin = scale.min();
        _axisMax = scale.max();
    }

    [[nodiscard]] const std::vector<Decoration>& getDecor() const { return _decorations; }
    void setDecor(std::vector<Decoration> decorations) { _decorations = std::move(decorations); }

private:
    const double* _x;
    const double* _y;
    int _n;
    std::string _title;
    std::string _color;
    TraceStyle _style;
    std::optional<double> _axisMin;
    std::optional<double> _axisMax;
    std::vector<Decoration> _decorations;
};

} // namespace veyra
