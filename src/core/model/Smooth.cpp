#include "core/model/Smooth.h"

#include "core/model/BSplineAdapter.h"

namespace veyra {

bool Smooth::smooth(Series& series, double wavelength)
{
    if (wavelength == 0)
        return true;
    const BSplineAdapter fit(series, wavelength);
    if (!fit.spline.ok())
        return false;
    for (int i = 1; i < series.length(); ++i)
        series.setData(i, fit.spline.evaluate(series.time(i)));
    return true;
}

} // namespace veyra
