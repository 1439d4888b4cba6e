#pragma once

#include "core/skewt/Limits.h"
#include "core/skewt/SkewTAdapter.h"
#include "core/skewt/WindBarbs.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veyra::skewt {

/// Columns of a sounding, row for row. What is missing, not finite or beyond a column's end is left out.
struct Samples {
    std::span<const double> pres;     ///< hPa
    std::span<const double> tdry;     ///< °C
    std::span<const double> dewPoint; ///< °C
    std::span<const double> wspd;     ///< m/s
    std::span<const double> wdir;     ///< degrees
};

struct Captions {
    std::string title;
    std::string subTitle;
    std::string label; ///< below the diagram
};

/// A skew-T log-p diagram of one sounding, with a column of wind barbs at its right.
class SkewT {
public:
    /// Copies the samples and draws at once. The renderer must outlive the diagram. Limits that are not
    /// valid give way to the default ones.
    SkewT(SkewTAdapter& renderer, const Samples& samples, int barbs, Captions captions,
          const Limits& limits = {});
    SkewT(const SkewT&) = delete;
    SkewT& operator=(const SkewT&) = delete;

    [[nodiscard]] const Limits& limits() const { return _limits; }

    /// Draws what lies in the renderer's `extents`, unless that is under 1 hPa or 0.1 °C of the diagram.
    void zoomin();
    /// Draws with the limits of the constructor.
    void unzoom();
    /// Draws again, for a renderer whose shape has changed.
    void resize() { brandNewPlot(); }

    void maximize() { _renderer.maximize(); }
    void print() { _renderer.print(); }

    /// These add a sample and hand it to the renderer, without finishing a drawing.
    void drawTdry(double pres, double tdry);
    void drawDp(double pres, double dewPoint);
    void drawWind(double pres, double speed, double direction);

private:
    struct TracePoint {
        double pres;
        double t;
    };
    using SkewTtrace = std::vector<TracePoint>;

    [[nodiscard]] SkewTRect area() const;
    [[nodiscard]] Limits rescaleLimits(const Box& selected) const;
    void brandNewPlot();

    SkewTAdapter& _renderer;
    Captions _captions;
    int _barbs;
    Limits _initialLimits;
    Limits _limits;
    SkewTtrace _temperatures;
    SkewTtrace _dewPoints;
    std::vector<WindBarbs::WindData> _winds;
    std::optional<WindBarbs> _windColumn; ///< of the present drawing
};

} // namespace veyra::skewt
