#include "core/model/PhysicalLimits.h"
#include "core/qc/ScalarAdjustment.h"
#include "core/qc/Sounding.h"
#include "core/readers/ValueLimits.h"

#include <optional>

namespace veyra {

namespace {

struct Limits {
    const CheckedQuantity& quantity;
    possible::Range range;
    /// What a removal names, by the records; nothing where another row names the same values.
    std::optional<Quantity> named;
    std::string_view name = "limit check";
};

constexpr Limits physicalLimits[] = {
    {checked::pressure, possible::pressure, Quantity::Pres},
    {checked::vvPressure, possible::pressure, std::nullopt},
    {checked::temperature, possible::temperature, Quantity::Tdry},
    {checked::humidity, possible::humidity, Quantity::Rh0},
    {checked::windSpeed, possible::windSpeed, Quantity::Wspd, "wind speed limit check"},
    {checked::windDirection, possible::windDirection, Quantity::Wdir, "wind direction limit check"},
    {checked::latitude, possible::latitude, Quantity::Lat, "latitude limit check"},
    {checked::longitude, possible::longitude, Quantity::Lon, "longitude limit check"},
    {checked::gpsAltitude, possible::height, Quantity::GpsAlt},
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

/// The warning lines that name the records of the failed samples. A value may fail here that the reader
/// kept, once an offset has moved it.
std::string removals(const SoundingFile& reader, Quantity quantity, possible::Range range,
                     const Series& tested, const std::vector<bool>& failed)
{
    std::vector<double> times;
    for (int i = 0; i < tested.length(); ++i) {
        // A launch value is named where it is read, and a launch longitude counted through the whole
        // circle fails here without fault.
        if (failed[i] && tested.time(i) != launchValueTime)
            times.push_back(tested.time(i));
    }
    if (times.empty())
        return {};
    const PossibleValues& named = *possibleValues(quantity);
    const std::string removed = "that the limit check removed, as not " + named.between(range);
    const RecordPhrases phrases = named.held(removed, removed);
    return reader.namedRecords(times, phrases.one, phrases.many);
}

} // namespace

void Sounding::limitCheck()
{
    for (const auto& [quantity, range, named, name] : physicalLimits) {
        if (!quantity.existsIn(*_observation))
            continue;
        SeriesGroup group(*_observation, quantity);
        const std::vector<bool> failed = ScalarAdjustment::failures(group.tested(), range.min, range.max);
        if (named)
            _qcErrorMsg += removals(*_sndFile, *named, range, group.tested(), failed);
        reportFailedPoints(quantity.topic, name, group.remove(failed, Value::LimitCheck));
    }
    for (const auto& [name, range] : rawLimits)
        reportFailedPoints("QC for " + std::string(name), "limit check",
                           flagBeyondLimits(series(name), range));
}

} // namespace veyra
