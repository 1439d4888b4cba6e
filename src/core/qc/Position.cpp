#include "core/qc/Position.h"

#include "core/config/ConfigSet.h"
#include "core/met/Earth.h"
#include "core/model/PhysicalLimits.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"

namespace veyra {

using namespace seriesId;

namespace {

/// km between two times, at the mean of the speeds at both.
std::optional<double> drift(const Series& speed, double from, double to, double span)
{
    const auto first = speed.interpolate(from, span);
    const auto second = speed.interpolate(to, span);
    if (!first || !second)
        return std::nullopt;
    return (to - from) * ((*first + *second) / 2) / 1000;
}

/// At a pole a degree has no length, and the coordinate stays as it is.
double degrees(double km, double kmPerDegree)
{
    return kmPerDegree > 0 ? km / kmPerDegree : 0;
}

/// Without a launch wind, the first one measured stands in for it, in a copy that `standIn` holds.
const Series& fromLaunch(const Series& component, Series& standIn)
{
    if (startsWithLaunchValue(component))
        return component;
    standIn = component;
    standIn.prependValue(component.data(0), launchValueTime);
    return standIn;
}

} // namespace

void Position::calculate(const Series& u, const Series& v, Series& lat, Series& lon, double span)
{
    double latitude = lat.data(0);
    double longitude = lon.data(0);
    lon.setData(0, wrapLongitude(longitude));
    const std::size_t later = u.empty() ? 0 : u.samples().size() - 1;
    lat.reserve(lat.samples().size() + later);
    lon.reserve(lon.samples().size() + later);
    for (int i = 1; i < u.length(); ++i) {
        const double time = u.time(i);
        const auto north = drift(v, lat.back().time(), time, span);
        const auto east = drift(u, lat.back().time(), time, span);
        if (!north || !east)
            return;
        latitude += degrees(*north, kmperdeglat(latitude));
        longitude += degrees(*east, kmperdeglon(latitude));
        lat.appendValue(latitude, time);
        lon.appendValue(wrapLongitude(longitude), time);
    }
}

void Sounding::position()
{
    if (series(qcU).empty() || series(qcLat).empty() || series(qcLon).empty())
        return;
    // Wrapping would turn a placeholder such as 999 into a credible longitude.
    if (!possible::latitude.holds(series(qcLat).data(0)) || !possible::longitude.holds(series(qcLon).data(0)))
        return;
    Series u;
    Series v;
    Position::calculate(fromLaunch(series(qcU), u), fromLaunch(series(qcV), v), series(qcLat), series(qcLon),
                        _config.value("PosInterpSpan", maxInterpolationGap));
}

} // namespace veyra
