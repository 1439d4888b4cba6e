#include "core/config/ConfigSet.h"
#include "core/met/Wind.h"
#include "core/model/Smooth.h"
#include "core/qc/Sounding.h"

namespace veyra {

using namespace seriesId;

namespace {

/// Over its last `length` seconds, `smoothed` gives way to `detailed`, a lighter smoothing of the same
/// samples. That keeps what a dropsonde measures just above the surface.
void blendEnd(Series& smoothed, const Series& detailed, double length)
{
    if (length <= 0 || detailed.empty())
        return;
    const double end = detailed.back().time();
    for (int i = detailed.lastIndex(); i >= 0 && detailed.time(i) >= end - length; --i) {
        const double weight = (end - smoothed.time(i)) / length;
        smoothed.setData(i, weight * smoothed.data(i) + (1 - weight) * detailed.data(i));
    }
}

} // namespace

bool Sounding::smoothOrReport(Series& target, double wavelength, std::string_view name)
{
    const bool done = Smooth::smooth(target, wavelength);
    if (!done)
        reportError("Final smoothing failed for " + std::string(name));
    return done;
}

void Sounding::smoothUpPres()
{
    smoothOrReport(series(qcPres), _config.value("PresSmoothWL"), "pressure");
}

void Sounding::smoothDropPres()
{
    smoothOrReport(series(qcVVPres), _config.value("WindVVPresWL"), "VV pressure");

    const double blendLength = _config.value("BlendLength");
    Series& pres = series(qcPres);
    Series detailed = pres;
    smoothOrReport(pres, _config.value("PresSmoothWL"), "pressure");
    if (smoothOrReport(detailed, blendLength, "blended pressure"))
        blendEnd(pres, detailed, blendLength);
}

void Sounding::smooth()
{
    smoothOrReport(series(qcTdry), _config.value("TdrySmoothWL"), "tdry");
    smoothOrReport(series(qcRH), _config.value("RHSmoothWL"), "RH");
    if (descending())
        smoothDropWinds();
    else
        smoothUpWinds();
    updateSpeedAndDirection();
}

void Sounding::smoothUpWinds()
{
    const double wavelength = _config.value("WindSmoothWL");
    if (smoothOrReport(series(qcU), wavelength, "winds"))
        smoothOrReport(series(qcV), wavelength, "winds");
}

void Sounding::smoothDropWinds()
{
    const double wavelength = _config.value("WindSmoothWL");
    const double blendLength = _config.value("BlendLength");
    Series& u = series(qcU);
    Series& v = series(qcV);
    Series detailedU = u;
    Series detailedV = v;
    if (smoothOrReport(u, wavelength, "U winds") && smoothOrReport(v, wavelength, "V winds") &&
        smoothOrReport(detailedU, blendLength, "Uprime winds") &&
        smoothOrReport(detailedV, blendLength, "Vprime winds")) {
        blendEnd(u, detailedU, blendLength);
        blendEnd(v, detailedV, blendLength);
    }
}

void Sounding::updateSpeedAndDirection()
{
    const Series& u = series(qcU);
    const Series& v = series(qcV);
    Series& speed = series(qcWspd);
    Series& direction = series(qcWdir);
    for (int i = 0; i < speed.length(); ++i) {
        const Wind wind = SpeedDir(u.data(i), v.data(i));
        speed.setData(i, wind.speed);
        direction.setData(i, wind.direction);
    }
}

} // namespace veyra
