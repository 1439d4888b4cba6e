// Whether a drop ended at the surface, or its data end in mid-air.
#include "core/config/ConfigSet.h"
#include "core/met/Thermo.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/util/Numbers.h"

#include <algorithm>

namespace veyra {

using namespace seriesId;

namespace {

/// m above the surface. A sonde that reaches it sends its last frame a few metres above. Where the end
/// is found from: integrated down from the aircraft over 13 km, the height is good to a few tens of
/// metres (the aircraft's altitude, the sensors' calibration, geometric against geopotential metres); a
/// GPS altitude may be one over the ellipsoid, which lies up to about 110 m off sea level. One witness
/// alone must therefore clear both; two that agree are seldom both so far off, and a lower bound keeps a
/// drop that lost its last hundred metres from being given a surface there.
constexpr double midAirHeight = 150;
constexpr double midAirHeightAgreed = 50;
/// m. A GPS fix carried down further shares too much of the integration with the aircraft's witness.
constexpr double independentFix = 1000;

} // namespace

/// The GPS altitude at that time. Where the fixes end earlier, the last one is carried down to the end of
/// the heights by the hydrostatic thickness in between, so that a fix lost early does not count as an end
/// above the surface; a fix after the end of the heights lies below it, and counts as it is.
std::optional<Sounding::GpsWitness> Sounding::gpsAt(double time, const Series& heights) const
{
    const Series& gps = *getSeries(qcGpsAlt);
    const double span = _config.value("AltInterpSpan");
    if (const auto there = gps.interpolate(time, span))
        return GpsWitness{*there, true};

    const int fix = gps.firstAfter(time) - 1;
    if (fix < 0 || heights.empty())
        return std::nullopt;
    if (gps.time(fix) >= heights.back().time())
        return GpsWitness{gps.data(fix), true};
    const auto fixHeight = heights.interpolate(gps.time(fix), span);
    if (!fixHeight)
        return std::nullopt;
    const double carried = *fixHeight - heights.back().data();
    return GpsWitness{gps.data(fix) - carried, carried < independentFix};
}

/// The heights end with the last temperature. Where the last pressures have none, the layer down to the
/// last pressure is added at the temperature and humidity of its top.
Series Sounding::downToLastPressure(Series heights) const
{
    const Value& last = getSeries(qcPres)->back();
    if (heights.empty() || heights.back().time() >= last.time())
        return heights;
    const double top = heights.back().time();
    const double span = _config.value("AltInterpSpan");
    const auto pres = getSeries(qcPres)->interpolate(top, span);
    const auto tdry = getSeries(qcTdry)->interpolate(top, span);
    const double rh = getSeries(qcRH)->interpolate(top, span).value_or(assumedRH);
    if (pres && tdry)
        heights.insertValue(
            Value(heights.back().data() - deltaZ(last.data(), *pres, *tdry, *tdry, rh, rh), last.time()));
    return heights;
}

bool Sounding::detectMidAirEnd(double lastFrame, bool pressuresEndEarly)
{
    if (_config.boolValue("SfcAltUnknown") || series(qcTdry).length() < 2 || series(qcPres).length() < 2)
        return false;

    const bool launchKnown = _sndMetaData.launchAlt.avail(_config.boolValue("UseIgnoredLaunch"));
    const Series heights = downToLastPressure(
        integrateDown(dropColumn(), launchKnown ? _sndMetaData.launchAlt.value() : 0).heights);
    const Value& last = series(qcPres).back();
    if (heights.empty() || heights.back().time() != last.time())
        return false;

    // Each witness that the sounding holds must place the end well above the surface.
    std::vector<double> ends;
    if (launchKnown)
        ends.push_back(heights.back().data());
    // Pressures that end too early for a surface to be extrapolated are asked where they ended; a fix
    // taken later is no witness of that.
    const auto gps = gpsAt(pressuresEndEarly ? last.time() : lastFrame, heights);
    if (gps)
        ends.push_back(gps->alt);
    const double surface = getSfcAlt();
    const double bound = ends.size() > 1 && gps->independent ? midAirHeightAgreed : midAirHeight;
    if (ends.empty() || std::ranges::any_of(ends, [&](double end) { return end - surface <= bound; }))
        return false;

    assumeNoSurface(last.data(), ends.front(),
                    pressuresEndEarly ? std::optional(lastFrame - last.time()) : std::nullopt);
    return true;
}

void Sounding::assumeNoSurface(double pres, double alt, std::optional<double> pressuresLost)
{
    _endsInMidAir = true;
    const std::string where =
        pressuresLost ? stringFormat("The pressures end at %.1fmb and %.0fm, %.0fs before the other data,",
                                     pres, alt, *pressuresLost)
                      : stringFormat("The data end at %.1fmb and %.0fm,", pres, alt);
    const std::string problem = where + " above the surface: no surface was assumed.";
    _summary.addItem("Surface Observation", problem);
    reportError(problem);
}

/// A processed drop that reached the surface ends with its surface observation, the row at the surface
/// altitude from which its heights were integrated. The text formats have no mark for that row, so without
/// this it would be read back as one more sample in the air, and the message would lose its surface. A
/// drop whose heights end well above the surface ended in mid-air, and is read back as such.
void Sounding::markSurfaceRow()
{
    // Half the coarsest height resolution that a product writes (whole metres).
    constexpr double heightRounding = 0.5;

    const Series& pres = series(qcPres);
    if (!endsAtKnownSurface() || pres.empty())
        return;
    const double time = pres.back().time();
    const Series& heights = series(qcAltUp);
    const int row = heights.indexFromTime(time);
    if (row < 0 || isMissing(heights.data(row)))
        return;
    const double aboveSurface = heights.data(row) - getSfcAlt();
    if (aboveSurface > midAirHeight)
        assumeNoSurface(pres.back().data(), heights.data(row));
    if (std::abs(aboveSurface) > heightRounding)
        return;

    for (const std::string_view name : {qcTime, qcPres, qcVVPres, qcTdry, qcRH}) {
        Series& observed = series(name);
        if (const int i = observed.indexFromTime(time); i >= 0 && !isMissing(observed.data(i)))
            observed.setAttribute(i, Value::Surface);
    }
}

} // namespace veyra
