#pragma once

#include "core/skewt/Rect.h"

#include <set>
#include <vector>

namespace veyra::skewt {

/// The column of wind barbs: equal segments of log pressure, each with the lowest wind that lies in it.
class WindBarbs : public PresRect {
public:
    struct WindData {
        double pressure;  ///< hPa
        double speed;     ///< m/s
        double direction; ///< degrees
    };

    WindBarbs(SkewTAdapter& renderer, const Box& page, const Limits& limits, int segments)
        : PresRect(renderer, page, limits), _segments(segments)
    {
    }

    /// The winds may come in any order.
    void draw(std::vector<WindData> winds);
    /// Unless its segment has a barb already, or it lies above the column, or its speed is absurd.
    void drawBarb(const WindData& wind);

private:
    [[nodiscard]] int presSegmentIndex(double pressure) const;

    int _segments;
    std::set<int> _taken;
};

} // namespace veyra::skewt
