#include "core/met/Wind.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"

namespace veyra {

using namespace seriesId;

namespace {

/// Makes `value` the first sample. The missing value removes the launch sample instead.
void setLaunchSample(Series& series, double value, Value::AttributeType attribute)
{
    const bool present = startsWithLaunchValue(series);
    if (isMissing(value)) {
        if (present)
            series.remove(0);
        return;
    }
    if (present)
        series.setData(0, value);
    else
        series.prependValue(value, launchValueTime);
    series.setAttribute(0, attribute);
}

/// A quantity that the sonde did not measure gets no launch value either.
void applyLaunchParam(Series& series, double value, Value::AttributeType attribute)
{
    if (!series.empty())
        setLaunchSample(series, value, attribute);
}

/// Half a wind or half a position is of no use, and would put the two series out of step.
void checkLaunchPair(Series& first, Series& second)
{
    if (startsWithLaunchValue(first) != startsWithLaunchValue(second))
        (startsWithLaunchValue(first) ? first : second).remove(0);
}

struct FedSeries {
    std::string_view name;
    LaunchParameter SndMetaData::*parameter;
};

constexpr FedSeries fedSeries[] = {
    {qcPres, &SndMetaData::launchPres},  {qcVVPres, &SndMetaData::launchPres},
    {qcTdry, &SndMetaData::launchTdry},  {qcRH, &SndMetaData::launchRH},
    {qcWspd, &SndMetaData::launchWspd},  {qcWdir, &SndMetaData::launchWdir},
    {qcGpsLat, &SndMetaData::launchLat}, {qcGpsLon, &SndMetaData::launchLon},
};

} // namespace

void Sounding::applySndMetaData()
{
    const Value::AttributeType attribute = descending() ? Value::Flight : Value::Surface;
    for (const auto& [name, parameter] : fedSeries)
        if (Series* target = getSeries(name))
            applyLaunchParam(*target, (_sndMetaData.*parameter).usableValue(), attribute);

    // The track is empty until it is integrated from here.
    setLaunchSample(series(qcLat), _sndMetaData.launchLat.usableValue(), attribute);
    setLaunchSample(series(qcLon), _sndMetaData.launchLon.usableValue(), attribute);

    checkLaunchPair(series(qcLat), series(qcLon));
    checkLaunchPair(series(qcGpsLat), series(qcGpsLon));
    checkLaunchPair(series(qcWspd), series(qcWdir));

    WindComponents wind{missingValue, missingValue};
    if (startsWithLaunchValue(series(qcWspd)))
        wind = UandV(series(qcWspd).data(0), series(qcWdir).data(0));
    applyLaunchParam(series(qcU), wind.u, attribute);
    applyLaunchParam(series(qcV), wind.v, attribute);
}

} // namespace veyra
