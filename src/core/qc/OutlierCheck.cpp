#include "core/qc/OutlierCheck.h"

#include "core/config/ConfigSet.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/util/DCapture.h"

#include <cmath>

namespace veyra {

namespace {

struct OutlierTest {
    const CheckedQuantity& quantity;
    std::string_view disableOption;
    std::string_view factorOption;
    bool notesBeingDisabled = true;
};

constexpr OutlierTest outlierTests[] = {
    {checked::pressure, "PresDisableOutlierCheck", "PresOutlier"},
    {checked::vvPressure, "PresDisableOutlierCheck", "PresOutlier", false},
    {checked::temperature, "TdryDisableOutlierCheck", "TdryOutlier"},
    {checked::humidity, "RHDisableOutlierCheck", "RHOutlier"},
    {checked::windSpeed, "WindDisableOutlierCheck", "WindOutlier"},
};

} // namespace

int OutlierCheck::check(SeriesGroup& group, double factor)
{
    const Series& tested = group.tested();
    const Trend trend = tested.trend();
    DCapture::dcout << "outlier check for " << tested.id().name() << ", trend slope " << trend.slope()
                    << ", trend offset " << trend.offset() << ", trend std dev " << trend.stdDevDetrend()
                    << "\n";

    const double limit = trend.stdDevDetrend() * factor;
    std::vector<bool> failed(tested.length());
    for (int i = tested.lastIndex(); i > 0; --i) {
        const double distance = std::abs(trend.offset() + trend.slope() * tested.time(i) - tested.data(i));
        failed[i] = distance > limit && !isKept(tested, i);
        if (failed[i])
            DCapture::dcout << "   Removing " << tested.data(i) << " (time " << tested.time(i) << ")\n";
    }
    return group.remove(failed, Value::OutlierCheck);
}

void Sounding::outlierCheck()
{
    for (const OutlierTest& test : outlierTests) {
        if (_config.boolValue(test.disableOption)) {
            if (test.notesBeingDisabled)
                _summary.addItem(test.quantity.topic, "Outlier check disabled");
        } else if (test.quantity.existsIn(*_observation)) {
            SeriesGroup group(*_observation, test.quantity);
            reportFailedPoints(test.quantity.topic, "outlier check",
                               OutlierCheck::check(group, _config.value(test.factorOption)));
        }
    }
}

} // namespace veyra
