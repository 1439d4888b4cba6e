#include "core/config/ConfigSet.h"
#include "core/qc/Samples.h"
#include "core/qc/SeriesGroup.h"
#include "core/qc/Sounding.h"

namespace veyra {

/// Removes the pressures that go back against the last one accepted. Equal ones pass.
void Sounding::presMonoCheck()
{
    SeriesGroup group(*_observation, checked::pressure);
    const Series& pres = group.tested();
    if (!_config.boolValue("PresMonoCheck") || pres.empty())
        return;

    std::vector<bool> failed(pres.length());
    double reference = pres.data(0);
    for (int i = 1; i < pres.length(); ++i) {
        const double value = pres.data(i);
        const bool goesBack = descending() ? value < reference : value > reference;
        failed[i] = (goesBack || value < 1) && !isKept(pres, i);
        if (!failed[i])
            reference = value;
    }
    reportFailedPoints(topic::pressure, "monotonic check", group.remove(failed, Value::MpresCheck));
}

} // namespace veyra
