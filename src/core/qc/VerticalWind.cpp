#include "core/config/ConfigSet.h"
#include "core/model/Summary.h"
#include "core/qc/DropsondeFallRate.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"
#include "core/util/DCapture.h"
#include "core/util/Numbers.h"

namespace veyra {

using namespace seriesId;

namespace {

/// The vertical motion of the air (m/s, upward): by how much the sonde falls slower than it would in still
/// air.
Series w(const Series& fallRate, const Series& pres, const Series& tdry, const DropsondeFallRate& parachute)
{
    DCapture::dcout << "vertical wind computation for " << fallRate.id().name()
                    << ", area: " << parachute.chuteArea << ", Cd: " << parachute.dragCoef
                    << ", mass: " << parachute.mass
                    << "\n  n     Time       Dz    Fall       P       T      W\n";
    Series out(qcW);
    if (fallRate.length() <= 2)
        return out;

    out.reserve(fallRate.samples().size());
    for (int i = firstMeasured(fallRate); i < fallRate.length(); ++i) {
        const double time = fallRate.time(i);
        const auto temperature = tdry.interpolate(time, maxInterpolationGap);
        const auto pressure = pres.interpolate(time, maxInterpolationGap);
        if (!temperature || !pressure)
            continue;
        const double fall = parachute.value(*pressure, *temperature);
        out.appendValue(fallRate.data(i) + fall, time);
        if (DCapture::enabled())
            DCapture::dcout << stringFormat("%06d  %.2f  %.2f  %.2f  %.2f  %.2f  %.2f\n", i, time,
                                            fallRate.data(i), -fall, *pressure, *temperature,
                                            out.back().data());
    }
    return out;
}

} // namespace

void Sounding::verticalWind()
{
    if (!descending())
        return;
    if (_config.boolValue("WindDisableW"))
        _summary.addItem(topic::winds, "Vertical winds not calculated");
    else
        series(qcW) =
            w(series(qcDz), series(qcPres), series(qcTdry), DropsondeFallRate::fromOptions(_config));
}

} // namespace veyra
