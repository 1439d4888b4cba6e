#include "core/config/ConfigSet.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"

namespace veyra {

using namespace seriesId;

namespace {

struct Offset {
    std::string_view series;
    std::string_view option;

    /// The launch value did not come from the sonde's sensor, and stays.
    static void apply(Series& series, double offset)
    {
        for (int i = firstMeasured(series); i < series.length(); ++i)
            series.setData(i, series.data(i) + offset);
    }
};

constexpr Offset sensorOffsets[] = {
    {qcPres, "PresOffset"},
    {qcVVPres, "PresOffset"},
    {qcTdry, "TdryOffset"},
    {qcRH, "RHOffset"},
};

} // namespace

void Sounding::offsets()
{
    for (const Offset& offset : sensorOffsets)
        if (Series* target = getSeries(offset.series))
            Offset::apply(*target, _config.value(offset.option, 0));
}

} // namespace veyra
