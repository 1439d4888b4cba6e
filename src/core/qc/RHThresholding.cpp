#include "core/config/ConfigSet.h"
#include "core/model/QcAttribute.h"
#include "core/model/Summary.h"
#include "core/qc/ScalarAdjustment.h"
#include "core/qc/Sounding.h"

#include <algorithm>

namespace veyra {

using namespace seriesId;

/// A sensor reads a little beyond the range in very dry air and in cloud. What lies further out is left
/// to the limit check.
void Sounding::rhThresholding()
{
    if (!_config.boolValue("RHThreshold"))
        return;

    Series& rh = series(qcRH);
    const QcAttribute flag(series(rawRH), Value::RHThreshold);
    int count = 0;
    for (int i = 0; i < rh.length(); ++i) {
        const double value = rh.data(i);
        if ((value >= -5 && value < 0) || (value > 100 && value < 110)) {
            rh.setData(i, std::clamp(value, 0.0, 100.0));
            flag.setAttribute(rh.time(i));
            ++count;
        }
    }
    _summary.addItem(topic::humidity, "Points which were forced to 0% or 100%: ", count);
}

void Sounding::RHThreshold()
{
    reportFailedPoints(topic::humidity, "lower limit check",
                       ScalarAdjustment::minThreshold(series(qcRH), 0.1));
    reportFailedPoints(topic::humidity, "upper limit check",
                       ScalarAdjustment::maxThreshold(series(qcRH), 100));
}

void Sounding::removeRHWithoutTemp()
{
    const Series& tdry = series(qcTdry);
    const int removed =
        series(qcRH).removeIf([&](const Value& rh) { return tdry.indexFromTime(rh.time()) < 0; });
    _summary.addItem(topic::humidity,
                     "Points which were removed because there was no matching temperature: ", removed);
}

} // namespace veyra
