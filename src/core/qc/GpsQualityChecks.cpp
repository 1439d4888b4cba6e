#include "core/config/ConfigSet.h"
#include "core/model/Summary.h"
#include "core/qc/Samples.h"
#include "core/qc/SeriesGroup.h"
#include "core/qc/Sounding.h"
#include "core/util/DCapture.h"

namespace veyra {

using namespace seriesId;

namespace {

/// Whether the stricter limit of the wind error holds at that time.
bool betweenSurfaceAndHighLevels(const Series& gpsAlt, double time)
{
    const auto altitude = gpsAlt.interpolate(time, 1);
    return altitude && *altitude > 100 && *altitude < 10000;
}

} // namespace

void Sounding::satsCheck()
{
    for (const CheckedQuantity& quantity :
         {checked::windDirection, checked::latitude, checked::gpsAltitude}) {
        if (_config.boolValue("WindDisableSatsCheck"))
            _summary.addItem(quantity.topic, "Satellites check disabled");
        else
            checkAndRemoveSats(quantity, _config.intValue("WindSats"));
    }
}

void Sounding::checkAndRemoveSats(const CheckedQuantity& quantity, int minimum)
{
    SeriesGroup group(*_observation, quantity);
    const Series& tested = group.tested();
    const Series& sats = series(qcRawSats);

    std::vector<bool> failed(tested.length());
    int matches = 0;
    forEachCommonTime(sats, tested, [&](int count, int sample) {
        const int match = matches++;
        if (tested.testAttribute(sample, Value::Flight))
            return;
        const double time = sats.time(count);
        DCapture::dcout << "  i:" << match << " j:" << sample << " time:" << time
                        << " sats:" << sats.data(count) << "\n";
        failed[sample] = sats.data(count) < minimum && !isKept(tested, sample);
        if (failed[sample])
            DCapture::dcout << "   removing at time:" << time << " (" << time << ") sats:" << sats.data(count)
                            << "\n";
    });

    if (matches == 0)
        _summary.addItem(quantity.topic, "Sats check not applied.");
    else
        reportFailedPoints(quantity.topic, "number of satellites check",
                           group.remove(failed, Value::SatsCheck));
}

void Sounding::weCheck()
{
    if (_sensorType != SensorType::RS41) {
        _summary.addItem(topic::winds, "Wind error check not applied (sonde is not xRD41)");
        return;
    }
    if (_config.boolValue("WindDisableErrorCheck")) {
        _summary.addItem(topic::winds, "Wind error check disabled");
        return;
    }

    SeriesGroup group(*_observation, checked::windDirection);
    const Series& winds = group.tested();
    const Series& errors = series(rawWe);
    const Series& gpsAlt = series(qcGpsAlt);
    const double low = _config.value("WindErrorLow");
    const double high = _config.value("WindErrorHigh");

    std::vector<bool> failed(winds.length());
    forEachCommonTime(errors, winds, [&](int error, int wind) {
        if (errors.testAttribute(error, Value::LimitCheck) || winds.testAttribute(wind, Value::Flight))
            return;
        const double limit = betweenSurfaceAndHighLevels(gpsAlt, winds.time(wind)) ? low : high;
        failed[wind] = errors.data(error) > limit && !isKept(winds, wind);
    });
    reportFailedPoints(topic::winds, "wind error check", group.remove(failed, Value::WindErrCheck));
}

} // namespace veyra
