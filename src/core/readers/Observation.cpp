#include "core/readers/Observation.h"

#include "core/util/Strings.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

using namespace seriesId;

enum class Role {
    Measured,  ///< the sounding lasts as long as one of these does
    Ancillary, ///< may go on after the measurements have ended
    RhChannel, ///< measured, and present only when the sonde has several
};

struct RawSeries {
    std::string_view id;
    Quantity quantity;
    Role role;
    double (SoundingFile::*launchValue)() const = nullptr;
};

constexpr RawSeries rawSeries[] = {
    {rawTime, Quantity::Time, Role::Ancillary},
    {rawPres, Quantity::Pres, Role::Measured, &SoundingFile::launchPres},
    {rawTdry, Quantity::Tdry, Role::Measured, &SoundingFile::launchTdry},
    {rawRH, Quantity::Rh0, Role::Measured, &SoundingFile::launchRH},
    {rawRH0, Quantity::Rh0, Role::RhChannel, &SoundingFile::launchRH},
    {rawRH1, Quantity::Rh1, Role::RhChannel, &SoundingFile::launchRH},
    {rawRH2, Quantity::Rh2, Role::RhChannel, &SoundingFile::launchRH},
    {rawWdir, Quantity::Wdir, Role::Measured, &SoundingFile::launchWdir},
    {rawWspd, Quantity::Wspd, Role::Measured, &SoundingFile::launchWspd},
    {rawDz, Quantity::Dz, Role::Ancillary},
    {rawSats, Quantity::Sats, Role::Ancillary},
    {rawAlt, Quantity::Alt, Role::Ancillary, &SoundingFile::launchAlt},
    {rawGpsAlt, Quantity::GpsAlt, Role::Ancillary, &SoundingFile::launchGpsAlt},
    {rawLat, Quantity::Lat, Role::Ancillary, &SoundingFile::launchLat},
    {rawLon, Quantity::Lon, Role::Ancillary, &SoundingFile::launchLon},
    {rawDp, Quantity::Dp, Role::Measured},
    {rawMr, Quantity::Mr, Role::Measured},
    {rawVt, Quantity::Vt, Role::Measured},
    {rawPtemp, Quantity::Ptemp, Role::Measured},
    {rawWe, Quantity::We, Role::Measured},
    {rawW, Quantity::W, Role::Ancillary},
};

constexpr int rawVersionCount = 100000;

/// The index of the sample nearest to `time`, when that is less than 0.01 s away.
std::optional<int> sampleAt(const Series& series, double time)
{
    std::optional<int> nearest;
    double distance = 0.01;
    const int next = series.firstAtOrAfter(time);
    for (int i = std::max(next - 1, 0); i <= std::min(next, series.lastIndex()); ++i) {
        if (std::abs(series.time(i) - time) < distance) {
            distance = std::abs(series.time(i) - time);
            nearest = i;
        }
    }
    return nearest;
}

bool equilibratingAt(const Series& series, double time)
{
    const std::optional<int> index = sampleAt(series, time);
    return index && series.testAttribute(*index, Value::AmbientEquil);
}

double launchSample(const Series& series)
{
    const bool present = !series.empty() && series.front().testAnyAttribute(Value::Flight | Value::Surface);
    return present ? series.front().data() : missingValue;
}

LaunchParameter asRead(double value)
{
    LaunchParameter parameter;
    if (!isMissing(value))
        parameter.set(value);
    return parameter;
}

} // namespace

Observation::Observation(SoundingFile& reader) : _reader(&reader), _qcLastDataTime(-1), _maxLastDataTime(-1)
{
    for (const RawSeries& raw : rawSeries) {
        if (raw.role == Role::RhChannel && reader.numRhChan() <= 1)
            continue;
        Series& added = store(addRawData(raw.id, reader.series(raw.quantity)));
        if (raw.launchValue)
            prePend(added, (reader.*raw.launchValue)(), launchValueTime, launchAttribute());
    }
    prePend(series(rawTime), launchValueTime, launchValueTime, launchAttribute());
    trimToLastMeasurement(reader);
}

void Observation::shrinkToFit()
{
    for (auto& [id, samples] : _series)
        samples.shrinkToFit();
}

Observation::Observation(const Observation& other) : _reader(other._reader), _series(other._series) {}

void Observation::trimToLastMeasurement(SoundingFile& reader)
{
    std::optional<double> last;
    for (const RawSeries& raw : rawSeries) {
        const Series* samples = getSeries(raw.id);
        if (raw.role != Role::Ancillary && samples && !samples->empty())
            last = std::max(last, std::optional(samples->back().time()));
    }
    if (!last)
        return;

    _maxLastDataTime = *last;
    for (auto& [id, samples] : _series)
        samples.timeTrimRight(*last);
    reader.adjustErrStats(*last);
}

Series& Observation::store(Series series)
{
    Id id = series.id();
    return _series.insert_or_assign(std::move(id), std::move(series)).first->second;
}

Value::AttributeType Observation::launchAttribute() const
{
    return _reader->descending() ? Value::Flight : Value::Surface;
}

Series* Observation::getSeries(const Id& id)
{
    const auto found = _series.find(id);
    return found == _series.end() ? nullptr : &found->second;
}

const Series* Observation::getSeries(const Id& id) const
{
    const auto found = _series.find(id);
    return found == _series.end() ? nullptr : &found->second;
}

std::vector<std::string> Observation::findNamedSeries(std::string_view text) const
{
    std::vector<std::string> names;
    for (const auto& [id, samples] : _series) {
        if (contains(id.name(), text))
            names.push_back(id.name());
    }
    return names;
}

Series Observation::addRawData(const Id& id, const Series& source)
{
    const auto present = [](const Value& sample) { return !isMissing(sample.data()); };
    std::vector<Value> samples;
    // With room for the launch value, and no more: the raw series are kept as long as the sounding.
    samples.reserve(static_cast<std::size_t>(std::ranges::count_if(source, present)) + 1);
    std::ranges::copy_if(source, std::back_inserter(samples), present);
    return {id, std::move(samples)};
}

void Observation::prePend(Series& series, double value, double time, Value::AttributeType attribute)
{
    if (isMissing(value))
        return;
    series.prependValue(value, time);
    series.setAttribute(0, attribute);
}

bool Observation::setDataAtt(const Id& id, double time, Value::AttributeType attribute, bool on)
{
    Series* const samples = getSeries(id);
    const std::optional<int> index = samples ? sampleAt(*samples, time) : std::nullopt;
    if (!index)
        return true;
    if (!on) {
        samples->clearAttribute(*index, attribute);
        return true;
    }

    if (attribute == Value::Keep && samples->testAttribute(*index, Value::AmbientEquil))
        return false;
    if (contains(id.name(), rawRH) && equilibratingAt(series(rawRH), time))
        return false;

    if (attribute == Value::Ignore || attribute == Value::Keep)
        samples->clearAttribute(*index, Value::Ignore | Value::Keep);
    samples->setAttribute(*index, attribute);
    return true;
}

SndMetaData Observation::getSndMetaData() const
{
    const SoundingFile& reader = *_reader;
    SndMetaData meta;

    meta.launchPres = asRead(launchSample(series(rawPres)));
    meta.launchTdry = asRead(launchSample(series(rawTdry)));
    meta.launchRH = asRead(launchSample(series(rawRH)));
    meta.launchWspd = asRead(launchSample(series(rawWspd)));
    meta.launchWdir = asRead(launchSample(series(rawWdir)));
    meta.launchAlt = asRead(reader.launchAlt());
    meta.launchGpsAlt = asRead(reader.launchGpsAlt());
    meta.launchLat = asRead(reader.launchLat());
    meta.launchLon = asRead(reader.launchLon());
    meta.launchObsSource = reader.launchObsSource();
    meta.launchObsTime = reader.launchObsTime();
    meta.unixLaunchObsTime = reader.unixLaunchObsTime();

    meta.launchTime = wholeUnixTime(reader.launchTime());
    meta.year = reader.year();
    meta.month = reader.month();
    meta.day = reader.day();
    meta.hour = reader.hour();
    meta.min = reader.min();
    meta.sec = reader.sec();

    meta.WMOequipType = reader.WMOequipType();
    meta.WMOradCorrection = reader.WMOradCorrection();
    meta.WMOtrackingType = reader.WMOtrackingType();
    meta.WMOsondeType = reader.WMOsondeType();

    meta.ascending = reader.ascending();
    meta.ptuWindTimeDiff = reader.ptuWindTimeDiff();
    meta.sondeModel = reader.sondeModel();
    meta.sondeId = reader.sondeId();
    meta.platformType = reader.platformType();
    meta.platformId = reader.platformId();
    meta.comments = reader.comments();
    meta.project = reader.project();
    meta.flight = reader.flight();
    meta.siteId = reader.siteId();
    meta.sysOperator = reader.sysOperator();
    meta.dataType = reader.dataType();
    meta.filename = reader.filename();
    meta.dropName = reader.dropName();
    return meta;
}

void Observation::rawVersionUp()
{
    _rawVersion = (_rawVersion + 1) % rawVersionCount;
}

} // namespace veyra
