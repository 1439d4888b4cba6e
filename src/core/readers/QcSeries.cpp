// The part of Observation that builds the QC series.
#include "core/met/Wind.h"
#include "core/model/QcAttribute.h"
#include "core/readers/Observation.h"
#include "core/util/DCapture.h"
#include "core/util/Strings.h"

#include <utility>

namespace veyra {

namespace {

using namespace seriesId;

constexpr std::pair<std::string_view, std::string_view> copiedFromRaw[] = {
    {qcTime, rawTime},    {qcPres, rawPres}, {qcTdry, rawTdry}, {qcRH, rawRH},    {qcGpsAlt, rawGpsAlt},
    {qcRawSats, rawSats}, {qcRawDp, rawDp},  {qcRawMr, rawMr},  {qcRawVt, rawVt}, {qcRawPtemp, rawPtemp},
};

constexpr std::string_view filledByQc[] = {qcLat, qcLon, qcAltUp, qcAltDn, qcAltMissing, qcDz, qcW};

bool isQcSeries(const Id& id)
{
    return contains(id.name(), "QC");
}

std::string_view removalLabel(Value::AttributeType attribute)
{
    switch (attribute) {
    case Value::PTU:
        return "PTU error";
    case Value::GPS:
        return "GPS error";
    case Value::Ignore:
        return "IGNORE";
    default:
        return "";
    }
}

void keepCommonTimes(Series& first, Series& second)
{
    std::tie(first, second) = first.matchSeries(second);
}

} // namespace

void Observation::initQCdata(double endTime, int rhChannel)
{
    eraseQCdata();
    selectRhChannel(rhChannel);
    // The copy must not inherit where an earlier run ended.
    series(rawTime).clearAttribute(Value::AfterLastData);

    for (const auto& [qc, raw] : copiedFromRaw)
        store(Series(series(raw), qc));
    for (const std::string_view id : filledByQc)
        store(Series(id));
    removeFlagged({qcPres, qcTdry, qcRH, qcGpsAlt}, Value::Ignore);
    if (_reader->descending()) {
        store(Series(series(qcPres), qcVVPres));
        store(Series(qcVVDz));
    }
    initQCpositions();
    initQCwinds();

    for (const auto& [id, samples] : _series)
        DCapture::dcout << "Series: " << id.name() << "\n";

    SetQCLastDataTime(endTime);
    _qcAvailable = true;
    ++_qcVersion;
    rawVersionUp();
}

void Observation::eraseQCdata()
{
    _qcAvailable = false;
    std::erase_if(_series, [](const auto& entry) { return isQcSeries(entry.first); });
}

void Observation::selectRhChannel(int channel)
{
    if (numRhChan() > 1)
        store(Series(series(channel == 1 ? rawRH1 : channel == 2 ? rawRH2 : rawRH0), rawRH));
}

void Observation::initQCpositions()
{
    prePend(series(qcLat), _reader->launchLat(), launchValueTime, launchAttribute());
    prePend(series(qcLon), _reader->launchLon(), launchValueTime, launchAttribute());

    Series& lat = store(Series(series(rawLat), qcGpsLat));
    Series& lon = store(Series(series(rawLon), qcGpsLon));
    removeFlagged({qcGpsLat, qcGpsLon}, Value::Ignore);
    keepCommonTimes(lat, lon);
}

void Observation::initQCwinds()
{
    Series& speed = store(Series(series(rawWspd), qcWspd));
    Series& direction = store(Series(series(rawWdir), qcWdir));
    removeFlagged({qcWdir, qcWspd}, Value::Ignore);
    keepCommonTimes(speed, direction);

    // A lone wind, as a rule the launch wind of a sonde without GPS, is no profile.
    if (speed.length() == 1) {
        speed.removeAll();
        direction.removeAll();
    }

    // With the same flags, whatever removes a time from one wind series removes it from all four.
    for (int i = 0; i < speed.length(); ++i) {
        speed.setAttributes(i, direction.attributes(i));
        direction.setAttributes(i, speed.attributes(i));
    }
    auto [u, v] = makeUandV(speed, direction);
    store(std::move(u));
    store(std::move(v));
}

std::pair<Series, Series> Observation::makeUandV(const Series& speed, const Series& direction)
{
    Series u(qcU);
    Series v(qcV);
    u.reserve(direction.samples().size());
    v.reserve(direction.samples().size());
    for (int i = 0; i < direction.length(); ++i) {
        const WindComponents wind = UandV(speed.data(i), direction.data(i));
        u.appendValue(Value(wind.u, direction.time(i), direction.attributes(i)));
        v.appendValue(Value(wind.v, direction.time(i), direction.attributes(i)));
    }
    return {std::move(u), std::move(v)};
}

void Observation::removeAttFlaggedData(Series& series, Value::AttributeType attribute)
{
    const auto doomed = [attribute](const Value& sample) {
        return sample.testAttribute(attribute) && !sample.testAttribute(Value::Keep);
    };
    for (int i = series.lastIndex(); DCapture::enabled() && i >= 0; --i) {
        if (doomed(series.getValue(i))) {
            DCapture::dcout << removalLabel(attribute) << " removal " << series.id().name() << " " << i
                            << "  " << series.time(i) << ":" << series.data(i) << "\n";
        }
    }
    series.removeIf(doomed);
}

void Observation::removeFlagged(std::initializer_list<std::string_view> ids, Value::AttributeType attribute)
{
    for (const std::string_view id : ids) {
        if (Series* samples = getSeries(id))
            removeAttFlaggedData(*samples, attribute);
    }
}

void Observation::SetQCLastDataTime(double time)
{
    _qcLastDataTime = time > 0 ? time : _maxLastDataTime;
    for (auto& [id, samples] : _series) {
        if (isQcSeries(id))
            samples.timeTrimRight(_qcLastDataTime);
    }

    Series& times = series(rawTime);
    times.clearAttribute(Value::AfterLastData);
    QcAttribute(times, Value::AfterLastData).setAttributesAfter(_qcLastDataTime);
}

void Observation::removeBadCrcFromKortu()
{
    if (soundingType() != SoundingType::Kortu)
        return;
    removeFlagged({qcPres, qcTdry, qcRH, qcVVPres}, Value::PTU);
    removeFlagged({qcWdir, qcWspd, qcGpsLat, qcGpsLon, qcGpsAlt, qcRawSats, qcU, qcV}, Value::GPS);
    keepCommonTimes(series(qcGpsLat), series(qcGpsLon));
}

void Observation::removeBadIdFromKortu()
{
    if (soundingType() != SoundingType::Kortu)
        return;
    removeFlagged({qcPres, qcTdry, qcRH, qcWdir, qcWspd, qcGpsLat, qcGpsLon, qcGpsAlt, qcU, qcV, qcRawSats,
                   qcTime, qcVVPres},
                  Value::BadSondeId);
    keepCommonTimes(series(qcGpsLat), series(qcGpsLon));
}

} // namespace veyra
