#include "core/model/PhysicalLimits.h"
#include "core/qc/ScalarAdjustment.h"
#include "core/qc/Sounding.h"

namespace veyra {

namespace {

struct Limits {
    const CheckedQuantity& quantity;
    possible::Range range;
    std::string_view name = "limit check";
};

constexpr Limits physicalLimits[] = {
    {checked::pressure, possible::pressure},
    {checked::vvPressure, possible::pressure},
    {checked::temperature, possible::temperature},
    {checked::humidity, possible::humidity},
    {checked::windSpeed, possible::windSpeed, "wind speed limit check"},
    {checked::windDirection, possible::windDirection, "wind direction limit check"},
    {checked::latitude, possible::latitude, "latitude limit check"},
    {checked::longitude, possible::longitude, "longitude limit check"},
    {checked::gpsAltitude, possible::gpsAltitude},
};

/// The GPS receiver's figures of quality are tested in their raw series, which must keep every sample.
struct RawLimits {
    std::string_view series;
    possible::Range range;
};

constexpr RawLimits rawLimits[] = {
    {seriesId::rawSats, possible::satellites},
    {seriesId::rawWe, possible::windError},
};

int flagBeyondLimits(Series& raw, possible::Range range)
{
    int count = 0;
    for (int i = 0; i < raw.length(); ++i) {
        if (ScalarAdjustment::failsLimits(raw.getValue(i), range.min, range.max)) {
            raw.setAttribute(i, Value::LimitCheck);
            ++count;
        }
    }
    return count;
}

} // namespace

void Sounding::limitCheck()
{
    for (const auto& [quantity, range, name] : physicalLimits) {
        if (!quantity.existsIn(*_observation))
            continue;
        SeriesGroup group(*_observation, quantity);
        reportFailedPoints(quantity.topic, name, ScalarAdjustment::limits(group, range.min, range.max));
    }
    for (const auto& [name, range] : rawLimits)
        reportFailedPoints("QC for " + std::string(name), "limit check",
                           flagBeyondLimits(series(name), range));
}

} // namespace veyra
