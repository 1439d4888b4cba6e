#include "core/skewt/SkewT.h"

#include "core/skewt/IsoPleth.h"
#include "core/util/Missing.h"

#include <algorithm>
#include <cmath>

namespace veyra::skewt {

namespace {

constexpr Box diagramBox{.left = 0.08, .right = 0.9, .bottom = 0.07, .top = 0.9};
constexpr Box windBox{.left = 0.9, .right = 1.0, .bottom = 0.07, .top = 0.9};
constexpr Point labelPlace{0.12, 0.01};

constexpr double smallestPressureSpan = 1;      // hPa
constexpr double smallestTemperatureSpan = 0.1; // °C

bool usable(std::same_as<double> auto... values)
{
    return ((std::isfinite(values) && !isMissing(values)) && ...);
}

} // namespace

SkewT::SkewT(SkewTAdapter& renderer, const Samples& samples, int barbs, Captions captions,
             const Limits& limits)
    : _renderer(renderer), _captions(std::move(captions)), _barbs(barbs),
      _initialLimits(limits.valid() ? limits : Limits()), _limits(_initialLimits)
{
    for (std::size_t row = 0; row < samples.pres.size(); ++row) {
        const auto at = [row](std::span<const double> column) {
            return row < column.size() ? column[row] : missingValue;
        };
        const double pres = samples.pres[row];
        if (usable(pres, at(samples.tdry)))
            _temperatures.push_back({pres, at(samples.tdry)});
        if (usable(pres, at(samples.dewPoint)))
            _dewPoints.push_back({pres, at(samples.dewPoint)});
        if (usable(pres, at(samples.wspd), at(samples.wdir)))
            _winds.push_back({pres, at(samples.wspd), at(samples.wdir)});
    }
    brandNewPlot();
}

SkewTRect SkewT::area() const
{
    return {_renderer, diagramBox, _limits};
}

void SkewT::brandNewPlot()
{
    _renderer.init();
    _windColumn.emplace(_renderer, windBox, _limits, _barbs).draw(_winds);

    const SkewTRect diagram = area();
    drawIsoTherms(diagram);
    drawAdiabats(diagram);
    drawIsoPress(diagram);
    drawPAdiabats(diagram);
    drawIsoMR(diagram);
    for (const TracePoint& point : _temperatures)
        diagram.addTdry(diagram.place(point.t, point.pres));
    for (const TracePoint& point : _dewPoints)
        diagram.addDp(diagram.place(point.t, point.pres));

    _renderer.title(_captions.title);
    _renderer.subTitle(_captions.subTitle);
    _renderer.Text("|l" + _captions.label, labelPlace, Colour::Black);
    _renderer.draw_finished();
}

Limits SkewT::rescaleLimits(const Box& selected) const
{
    const SkewTRect diagram = area();
    const Point lowerLeft = diagram.convertFromPage(
        {std::max(selected.left, diagramBox.left), std::max(selected.bottom, diagramBox.bottom)});
    const Point upperRight = diagram.convertFromPage(
        {std::min(selected.right, diagramBox.right), std::min(selected.top, diagramBox.top)});
    return {.tmin = diagram.t(lowerLeft),
            .tmax = diagram.t({upperRight.x, lowerLeft.y}),
            .pmin = diagram.p(upperRight.y),
            .pmax = diagram.p(lowerLeft.y)};
}

void SkewT::zoomin()
{
    const Limits zoomed = rescaleLimits(_renderer.extents());
    if (!zoomed.valid() || zoomed.pmax - zoomed.pmin < smallestPressureSpan ||
        zoomed.tmax - zoomed.tmin < smallestTemperatureSpan)
        return;
    _limits = zoomed;
    brandNewPlot();
}

void SkewT::unzoom()
{
    _limits = _initialLimits;
    brandNewPlot();
}

void SkewT::drawTdry(double pres, double tdry)
{
    if (!usable(pres, tdry))
        return;
    _temperatures.push_back({pres, tdry});
    area().addTdry(area().place(tdry, pres));
}

void SkewT::drawDp(double pres, double dewPoint)
{
    if (!usable(pres, dewPoint))
        return;
    _dewPoints.push_back({pres, dewPoint});
    area().addDp(area().place(dewPoint, pres));
}

void SkewT::drawWind(double pres, double speed, double direction)
{
    if (!usable(pres, speed, direction))
        return;
    _winds.push_back({pres, speed, direction});
    _windColumn->drawBarb(_winds.back());
}

} // namespace veyra::skewt
