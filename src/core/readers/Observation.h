#pragma once

#include "core/model/Series.h"
#include "core/model/SndMetaData.h"
#include "core/readers/SeriesId.h"
#include "core/readers/SoundingFile.h"
#include "core/util/Id.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace veyra {

/// Every series of one sounding, under the identifiers of `seriesId`: the raw ones, copied once from the
/// reader, and the QC ones, rebuilt from them for each run of quality control.
///
/// No series holds a missing value, and launch values lie at -1 s. A pointer or reference to a raw series
/// lasts as long as the store, one to a QC series until the next `initQCdata` or `eraseQCdata`.
class Observation {
public:
    /// Without a reader there are no series, and nothing that needs the reader may be called.
    Observation() = default;
    /// The reader is valid and outlives the store. Whatever it holds after its last measurement of
    /// pressure, temperature, humidity or wind is left out, of its error counts too.
    explicit Observation(SoundingFile& reader);
    /// Copies the series, but neither the versions, the last-data times nor `QCavail`.
    Observation(const Observation& other);
    Observation& operator=(const Observation&) = delete;

    /// Null when there is none.
    [[nodiscard]] Series* getSeries(const Id& id);
    [[nodiscard]] const Series* getSeries(const Id& id) const;
    /// For a series that is known to exist.
    [[nodiscard]] Series& series(const Id& id) { return _series.at(id); }
    [[nodiscard]] const Series& series(const Id& id) const { return _series.at(id); }
    /// The identifiers that contain the text, sorted.
    [[nodiscard]] std::vector<std::string> findNamedSeries(std::string_view text) const;

    /// Sets or clears a flag on the sample within 0.01 s of `time`, if there is one. Ignore and Keep
    /// displace each other. False when it is refused: Keep on a sample of the equilibration period, and
    /// any flag on a raw humidity of that period.
    bool setDataAtt(const Id& id, double time, Value::AttributeType attribute, bool on);

    /// As read, without the user's overrides.
    [[nodiscard]] SndMetaData getSndMetaData() const;

    /// Rebuilds the QC series from the raw ones, without the ignored samples and up to `endTime` (see
    /// `SetQCLastDataTime`). The four wind series share their times, and so do the two of GPS position.
    void initQCdata(double endTime, int rhChannel);
    void initQCdata(int rhChannel) { initQCdata(-1, rhChannel); }
    void eraseQCdata();
    /// Cuts the QC series after `time`, or after the last measurement when `time` is not positive, and
    /// flags the raw times beyond.
    void SetQCLastDataTime(double time);
    /// For Kortu soundings: removes the QC samples with telemetry errors, and those of another sonde.
    void removeBadCrcFromKortu();
    void removeBadIdFromKortu();
    /// Gives back the room that the samples removed by quality control left in the series.
    void shrinkToFit();

    [[nodiscard]] bool QCavail() const { return _qcAvailable; }
    [[nodiscard]] int QCversion() const { return _qcVersion; }
    /// Counts the changes to the raw series, from 0 to 99999 and round again.
    [[nodiscard]] int RawVersion() const { return _rawVersion; }
    void rawVersionUp();
    [[nodiscard]] double GetQCLastDataTime() const { return _qcLastDataTime; }
    /// The time of the last measurement; -1 when there is none.
    [[nodiscard]] double GetMaxLastDataTime() const { return _maxLastDataTime; }

    [[nodiscard]] SoundingType soundingType() const { return _reader->soundingType(); }
    [[nodiscard]] int numRhChan() const { return _reader->numRhChan(); }
    [[nodiscard]] bool rhHeatingOn() const { return _reader->rhHeatingOn(); }
    [[nodiscard]] bool needsTDDryBiasCorr() const { return _reader->needsTDDryBiasCorr(); }
    [[nodiscard]] bool TDDryBiasCorrPresent() const { return _reader->TDDryBiasCorrPresent(); }

    /// The samples of `source` that are not missing, under a new name.
    [[nodiscard]] static Series addRawData(const Id& id, const Series& source);
    /// Puts a flagged sample in front, unless the value is missing.
    static void prePend(Series& series, double value, double time, Value::AttributeType attribute);
    /// "QCU" and "QCV" of two series with the same times, with the flags of the directions.
    [[nodiscard]] static std::pair<Series, Series> makeUandV(const Series& speed, const Series& direction);
    /// Removes the samples that carry the attribute, except those flagged Keep.
    static void removeAttFlaggedData(Series& series, Value::AttributeType attribute);

private:
    Series& store(Series series);
    [[nodiscard]] Value::AttributeType launchAttribute() const;
    void trimToLastMeasurement(SoundingFile& reader);
    void selectRhChannel(int channel);
    void initQCpositions();
    void initQCwinds();
    /// From those of the series that exist.
    void removeFlagged(std::initializer_list<std::string_view> ids, Value::AttributeType attribute);

    const SoundingFile* _reader = nullptr;
    std::map<Id, Series> _series;
    bool _qcAvailable = false;
    int _rawVersion = 0;
    int _qcVersion = 0;
    double _qcLastDataTime = 0;
    double _maxLastDataTime = 0;
};

} // namespace veyra
