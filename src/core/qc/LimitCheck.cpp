#include "core/qc/ScalarAdjustment.h"
#include "core/qc/Sounding.h"

namespace veyra {

namespace {

struct Limits {
    const CheckedQuantity& quantity;
    double min;
    double max;
    std::string_view name = "limit check";
};

constexpr Limits physicalLimits[] = {
    {checked::pressure, 1, 1200},
    {checked::vvPressure, 1, 1200},
    {checked::temperature, -100, 50},
    {checked::humidity, 0, 120},
    {checked::windSpeed, 0, 150, "wind speed limit check"},
    {checked::windDirection, 0, 360, "wind direction limit check"},
    {checked::latitude, -90, 90, "latitude limit check"},
    {checked::longitude, -180, 180, "longitude limit check"},
    {checked::gpsAltitude, -300, 40000},
};

/// The GPS receiver's figures of quality are tested in their raw series, which must keep every sample.
struct RawLimits {
    std::string_view series;
    double min;
    double max;
};

constexpr RawLimits rawLimits[] = {{seriesId::rawSats, 0, 32}, {seriesId::rawWe, 0, 99}};

int flagBeyondLimits(Series& raw, double min, double max)
{
    int count = 0;
    for (int i = 0; i < raw.length(); ++i) {
        if (ScalarAdjustment::failsLimits(raw.getValue(i), min, max)) {
            raw.setAttribute(i, Value::LimitCheck);
            ++count;
        }
    }
    return count;
}

} // namespace

void Sounding::limitCheck()
{
    for (const auto& [quantity, min, max, name] : physicalLimits) {
        if (!quantity.existsIn(*_observation))
            continue;
        SeriesGroup group(*_observation, quantity);
        reportFailedPoints(quantity.topic, name, ScalarAdjustment::limits(group, min, max));
    }
    for (const auto& [name, min, max] : rawLimits)
        reportFailedPoints("QC for " + std::string(name), "limit check",
                           flagBeyondLimits(series(name), min, max));
}

} // namespace veyra
