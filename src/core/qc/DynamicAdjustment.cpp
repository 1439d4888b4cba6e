#include "core/qc/DynamicAdjustment.h"

#include "core/config/ConfigSet.h"
#include "core/model/BSplineAdapter.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"

namespace veyra {

bool DynamicAdjustment::adjust(Series& series, const TimeConstant& timeConstant, double wavelength)
{
    if (series.length() <= 2)
        return false;
    const BSplineAdapter fit(series, wavelength);
    if (!fit.spline.ok())
        return false;

    for (int i = firstMeasured(series); i <= lastMeasured(series); ++i)
        if (const auto tau = timeConstant.value(series.time(i)))
            series.setData(i, series.data(i) + *tau * fit.spline.slope(series.time(i)));
    return true;
}

void Sounding::TdryDynAdjust(const TimeConstant& timeConstant)
{
    if (!_config.boolValue("TdryDynCor") || !_config.exists("TdryDynCorWL"))
        return;
    if (DynamicAdjustment::adjust(series(seriesId::qcTdry), timeConstant, _config.value("TdryDynCorWL")))
        return;
    _summary.addItem(topic::temperature,
                     "Unable to dynamically adjust temperature (usually due to spline fit failure)");
    reportError("Unable to dynamically adjust temperature");
}

} // namespace veyra
