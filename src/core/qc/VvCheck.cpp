#include "core/config/ConfigSet.h"
#include "core/model/Summary.h"
#include "core/qc/DropsondeFallRate.h"
#include "core/qc/Samples.h"
#include "core/qc/SeriesGroup.h"
#include "core/qc/Sounding.h"
#include "core/util/DCapture.h"

#include <cmath>

namespace veyra {

using namespace seriesId;

namespace {

/// The GPS receiver solves for the three components of its velocity together, so a vertical one that
/// agrees with neither the pressures nor the parachute discredits the wind.
struct FallSpeeds {
    const Series& gps;
    const Series& hydrostatic;
    const Series& pres;
    const Series& tdry;
    DropsondeFallRate parachute;
    double tolerance; // m/s

    [[nodiscard]] bool condemn(const Value& wind) const
    {
        const double time = wind.time();
        const bool kept = wind.testAttribute(Value::Keep);
        const auto gpsVV = gps.interpolate(time, maxInterpolationGap);
        if (!gpsVV)
            return false;
        const auto hydroVV = hydrostatic.interpolate(time, maxInterpolationGap);
        const auto pressure = pres.interpolate(time, maxInterpolationGap);
        const auto temperature = tdry.interpolate(time, maxInterpolationGap);
        if (!hydroVV || !pressure || !temperature)
            return *gpsVV >= 0 && !kept;

        const double theoryVV = -parachute.value(*pressure, *temperature);
        DCapture::dcout << "   vvel time " << time << ", pres velocity " << *hydroVV
                        << ", theoretical velocity " << theoryVV << ", gps velocity " << *gpsVV << "\n";
        const bool fails =
            std::abs(*hydroVV - *gpsVV) > tolerance && std::abs(theoryVV - *gpsVV) > tolerance && !kept;
        if (fails)
            DCapture::dcout << "      *** Removing winds at time " << time
                            << ", gpsVV - theoryVV: " << *gpsVV - theoryVV
                            << ", gpsVV - hydroVV: " << *gpsVV - *hydroVV << "\n";
        return fails;
    }
};

} // namespace

void Sounding::vvCheck()
{
    if (!descending())
        return;
    DCapture::dcout << "vertical velocity check, wavelength " << _config.value("WindVVPresWL") << "\n";

    SeriesGroup group(*_observation, checked::windSpeed);
    const Series& winds = group.tested();
    const int first = firstMeasured(winds);
    const int last = lastMeasured(winds);
    if (last - first <= 2)
        return;

    const FallSpeeds speeds{.gps = series(rawDz),
                            .hydrostatic = series(qcVVDz),
                            .pres = series(qcVVPres),
                            .tdry = series(qcTdry),
                            .parachute = DropsondeFallRate::fromOptions(_config),
                            .tolerance = _config.value("WindVVdelta", 2.5)};
    std::vector<bool> failed(winds.length());
    for (int i = first; i < last; ++i)
        failed[i] = speeds.condemn(winds.getValue(i));
    _summary.addItem(topic::winds, "Points which failed the vertical velocity check:",
                     group.remove(failed, Value::VvCheck));
}

} // namespace veyra
