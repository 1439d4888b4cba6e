#pragma once

#include "core/bspline/BSpline.h"
#include "core/model/Series.h"

namespace veyra {

/// A low-pass fit of a series against time. Test `spline.ok()` before using it.
struct BSplineAdapter {
    /// `wavelength` is the cutoff in seconds.
    BSplineAdapter(const Series& series, double wavelength,
                   BoundaryCondition boundary = BoundaryCondition::ZeroSecondDerivative)
        : times(series.timeArray()), values(series.dataArray()), spline(times, values, wavelength, boundary)
    {
    }

    std::vector<double> times;
    std::vector<double> values;
    BSpline<double> spline;
};

} // namespace veyra
