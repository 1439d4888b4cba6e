#include "core/qc/DynWindAdjustment.h"

#include "core/config/ConfigSet.h"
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

/// Over the last so many seconds, a fit with this cutoff takes over.
constexpr double endLength = 4;

} // namespace

bool DynWindAdjustment::adjust(const Series& fallRate, Series& component, double wavelength)
{
    const std::string& name = component.id().name();
    DCapture::dcout << "*** dynamic wind adjustment for " << name << "\n**** dyn wind adjustment for " << name
                    << "\n  index  time  spd  accel  fall rate  correction\n";
    if (component.length() <= 2)
        return false;
    const BSplineAdapter fit(component, wavelength);
    const BSpline<double> endFit(fit.times, fit.values, endLength);
    if (!fit.spline.ok() || !endFit.ok())
        return false;

    const double end = component.back().time();
    for (int i = firstMeasured(component); i <= lastMeasured(component); ++i) {
        const double time = component.time(i);
        const auto dz = fallRate.interpolate(time, maxInterpolationGap);
        if (!dz)
            continue;
        const double measured = component.data(i);
        const double acceleration = fit.spline.slope(time);
        double corrected = measured - *dz * acceleration / standardGravity;
        if (time >= end - endLength) {
            const double weight = (end - time) / endLength;
            corrected =
                (1 - weight) * (measured - *dz * endFit.slope(time) / standardGravity) + weight * corrected;
        }
        if (DCapture::enabled())
            DCapture::dcout << stringFormat("%06d  %.2f  %.2f  %.2f  %.2f  %.2f\n", i, time, measured,
                                            acceleration, *dz, measured - corrected);
        component.setData(i, corrected);
    }
    return true;
}

void Sounding::WindDynAdjust()
{
    if (!_config.boolValue("WindDynCor") || !_config.exists("WindDynCorWL"))
        return;
    const double wavelength = _config.value("WindDynCorWL");
    if (DynWindAdjustment::adjust(series(qcDz), series(qcU), wavelength) &&
        DynWindAdjustment::adjust(series(qcDz), series(qcV), wavelength)) {
        updateSpeedAndDirection();
        return;
    }
    _summary.addItem(topic::winds, "Unable to dynamically adjust winds (usually due to spline fit failure)");
    reportError("Unable to dynamically adjust winds");
}

} // namespace veyra
