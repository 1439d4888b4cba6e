// Whether a drop ended at the surface, or its data end in mid-air.
#include "core/config/ConfigSet.h"
#include "core/model/Summary.h"
#include "core/qc/Sounding.h"
#include "core/util/Numbers.h"

#include <algorithm>

namespace veyra {

using namespace seriesId;

namespace {

/// m above the surface. A sonde that reaches it sends its last frame a few metres above. Where the end
/// is found from: integrated down from the aircraft over 13 km, the height is good to a few tens of
/// metres (the aircraft's altitude, the sensors' calibration, geometric against geopotential metres); a
/// GPS altitude may be one over the ellipsoid, which lies up to about 110 m off sea level.
constexpr double midAirHeight = 150;

} // namespace

/// The GPS altitude of the last fix. One before the last pressure is carried down to it by the
/// hydrostatic thickness in between, so that a fix lost early does not count as an end above the surface.
std::optional<double> Sounding::gpsEndHeight(const Series& heights) const
{
    const Series& gps = *getSeries(qcGpsAlt);
    if (gps.empty())
        return std::nullopt;
    const Value& fix = gps.back();
    if (fix.time() >= heights.back().time())
        return fix.data();
    const auto there = heights.interpolate(fix.time(), _config.value("AltInterpSpan"));
    return there ? std::optional(fix.data() - (*there - heights.back().data())) : std::nullopt;
}

bool Sounding::detectMidAirEnd()
{
    if (_config.boolValue("SfcAltUnknown") || series(qcTdry).length() < 2 || series(qcPres).length() < 2)
        return false;

    const bool launchKnown = _sndMetaData.launchAlt.avail(_config.boolValue("UseIgnoredLaunch"));
    const Series heights =
        integrateDown(dropColumn(), launchKnown ? _sndMetaData.launchAlt.value() : 0).heights;
    const Value& last = series(qcPres).back();
    if (heights.empty() || heights.back().time() != last.time())
        return false;

    // Each witness that the sounding holds must place the end well above the surface.
    std::vector<double> ends;
    if (launchKnown)
        ends.push_back(heights.back().data());
    if (const auto gps = gpsEndHeight(heights))
        ends.push_back(*gps);
    const double surface = getSfcAlt();
    if (ends.empty() || std::ranges::any_of(ends, [&](double end) { return end - surface <= midAirHeight; }))
        return false;

    _endsInMidAir = true;
    const std::string problem =
        stringFormat("The data end at %.1fmb and %.0fm, above the surface: no surface was assumed.",
                     last.data(), ends.front());
    _summary.addItem("Surface Observation", problem);
    reportError(problem);
    return true;
}

} // namespace veyra
