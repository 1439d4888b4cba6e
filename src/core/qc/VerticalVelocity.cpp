#include "core/qc/VerticalVelocity.h"

#include "core/config/ConfigSet.h"
#include "core/met/Thermo.h"
#include "core/model/BSplineAdapter.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"
#include "core/util/DCapture.h"
#include "core/util/Numbers.h"

namespace veyra {

using namespace seriesId;

namespace {

constexpr double dryAirConstant = 287.04; // J / (kg K)
/// s. The slope needs a fit even when the pressures themselves are not to be smoothed.
constexpr double defaultWavelength = 10;

} // namespace

bool VerticalVelocity::verticalVelocity(const Series& pres, const Series& tdry, const Series& rh, Series& out,
                                        double wavelength)
{
    out.removeAll();
    if (pres.length() <= 2)
        return false;
    const BSplineAdapter fit(pres, wavelength);
    if (!fit.spline.ok())
        return false;

    out.reserve(pres.length());
    for (int i = firstMeasured(pres); i < pres.length(); ++i) {
        const double time = pres.time(i);
        const auto temperature = tdry.interpolate(time, maxInterpolationGap);
        if (!temperature)
            continue;
        const double humidity = rh.interpolate(time, maxInterpolationGap).value_or(assumedRH);
        const double virtualTemperature = Tv(pres.data(i), *temperature, humidity);
        const double tendency = fit.spline.slope(time);
        const double dz = -dryAirConstant * virtualTemperature / (standardGravity * pres.data(i)) * tendency;
        out.appendValue(dz, time);
        if (DCapture::enabled())
            DCapture::dcout << stringFormat(
                "vertical velocity %d time:%.2f P:%.2f T:%.2f RH:%.2f Tv:%.2f dP/dt%.2f vv:%.2f\n", i, time,
                pres.data(i), *temperature, humidity, virtualTemperature, tendency, dz);
    }
    return true;
}

void Sounding::verticalVelocity(const std::string& label)
{
    const auto derive = [&](const Series& pres, Series& out, double wavelength, const char* heading,
                            const std::string& source) {
        if (VerticalVelocity::verticalVelocity(pres, series(qcTdry), series(qcRH), out, wavelength))
            return;
        _summary.addItem(heading, "Unable to compute vertical velocity from " + source + " (" + label +
                                      ", usually due to spline fit failure)");
        reportError("Unable to compute vertical velocity from pressure (" + label + ")");
    };

    const double wavelength = _config.value("PresSmoothWL", 0);
    derive(series(qcPres), series(qcDz), wavelength != 0 ? wavelength : defaultWavelength, topic::pressure,
           "pressure");
    if (descending())
        derive(series(qcVVPres), series(qcVVDz), _config.value("WindVVPresWL"), topic::vvPressure,
               "vv pressure");
}

/// For a file that carries no fall or rise rate of its own: the rate that quality control finds from the
/// pressures.
void Sounding::passThroughFallRate()
{
    const double wavelength = _config.value("PresSmoothWL", 0);
    if (!VerticalVelocity::verticalVelocity(series(qcPres), series(qcTdry), series(qcRH), series(qcDz),
                                            wavelength != 0 ? wavelength : defaultWavelength))
        series(qcDz).removeAll();
    series(qcDz).timeTrimRight(QClastDataTime());
}

} // namespace veyra
