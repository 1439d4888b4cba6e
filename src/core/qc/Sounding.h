#pragma once

#include "core/qc/Altitude.h"
#include "core/qc/RSTdryTC.h"
#include "core/readers/Observation.h"
#include "core/readers/SoundingFile.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veyra {

class ConfigSet;
class KortuTdryTimeConstant;
class StatusAgent;
class Summary;
class TimeConstant;
struct CheckedQuantity;

/// One sounding: what was read from its file, and the quality control that derives the QC series from it.
///
/// Of an invalid sounding ask only `isValid`, `getSndfileErrorMsg` and `getSndfileSummaryInfo`.
class Sounding {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    /// Reads the input; bad input gives an invalid sounding. A name ending in ".nc" is opened as a file and
    /// needs no stream. `config` and `summary` outlive the sounding.
    Sounding(const std::string& fileName, std::istream* stream, ConfigSet& config, Summary& summary);
    Sounding(const Sounding&) = delete;
    Sounding& operator=(const Sounding&) = delete;

    [[nodiscard]] bool isValid() const { return _sndFile != nullptr; }
    /// Why the sounding is invalid, or the reader's warnings about a valid one.
    [[nodiscard]] const std::string& getSndfileErrorMsg() const { return _sndFileErrorMsg; }
    [[nodiscard]] const std::vector<std::string>& getSndfileSummaryInfo() const
    {
        return _sndFileSummaryInfo;
    }

    /// Builds the QC series anew from the raw ones, with the present options, marks and RH channel. What
    /// pointed to a QC series is then invalid. The caller clears the summary first, and does not call this
    /// when "DoQC" is 0.
    void qcProcess(StatusAgent& status);
    /// Whether the last run found a problem, and its lines, each beginning "- " and ending in a newline.
    [[nodiscard]] bool qcError() const { return !_qcErrorMsg.empty(); }
    [[nodiscard]] const std::string& qcErrorMsg() const { return _qcErrorMsg; }
    /// For the products: what the last run recorded, by key, then the metadata of an MW41 file.
    [[nodiscard]] Attributes attributes() const;
    /// Only what the last run recorded.
    [[nodiscard]] const std::map<std::string, std::string>& attributeMap() const { return _attributeMap; }

    /// Null when there is none.
    [[nodiscard]] Series* getSeries(const Id& id) { return _observation->getSeries(id); }
    [[nodiscard]] const Series* getSeries(const Id& id) const { return _observation->getSeries(id); }
    /// The heights that the products report, as the options choose them; null before the first run.
    /// The summary notes it when they are set to missing.
    [[nodiscard]] Series* getAltSeries();
    /// Sets or clears the user's Keep or Ignore on a raw sample, for the next run. "RawRH" stands for the
    /// channel in use. False when the mark is refused.
    bool setDataAtt(const Id& id, double time, Value::AttributeType attribute, bool set);

    /// With the overrides and option texts of the last run.
    [[nodiscard]] const SndMetaData& getSndMetaData() const { return _sndMetaData; }
    [[nodiscard]] SndMetaData getOrigSndMetaData() const { return _observation->getSndMetaData(); }
    /// Applies the options to the metadata. Every run begins with it.
    void updateSndMetaData(bool applyLaunchOverrides);

    /// m: the launch altitude of an ascent, which may be missing; under a dropsonde "SfcAltOverride", which
    /// the summary notes, or else 0.
    [[nodiscard]] double getSfcAlt();
    /// Whether the data of a drop show that it ended above the surface, which is then not assumed.
    [[nodiscard]] bool endsInMidAir() const { return _endsInMidAir; }
    /// m: the launch altitude found by integrating up from the surface.
    [[nodiscard]] std::optional<double> estLaunchAlt() const;
    /// m: the altitude of the last frame, found by integrating down from the launch.
    [[nodiscard]] std::optional<double> estTermAlt() const;
    /// hPa: the pressure extrapolated to the surface.
    [[nodiscard]] std::optional<double> getRawTermPres() const;

    /// The humidity channel, 0 to 2. A new choice takes effect at the next run.
    [[nodiscard]] int RHselection() const { return _rhSelection; }
    void selectRH(int channel) { _rhSelection = channel; }
    [[nodiscard]] int numRhChan() const { return _sndFile->numRhChan(); }
    [[nodiscard]] bool rhHeatingOn() const { return _observation->rhHeatingOn(); }

    [[nodiscard]] bool QCavail() const { return _observation->QCavail(); }
    [[nodiscard]] int QCversion() const { return _observation->QCversion(); }
    [[nodiscard]] int RawVersion() const { return _observation->RawVersion(); }
    void changeRawVer() { _observation->rawVersionUp(); }
    /// Seconds since launch: where the QC series were cut, and the last measurement in the file.
    [[nodiscard]] double QClastDataTime() const { return _observation->GetQCLastDataTime(); }
    [[nodiscard]] double maxLastDataTime() const { return _observation->GetMaxLastDataTime(); }

    [[nodiscard]] std::string description() const { return _sndFile->description(); }
    [[nodiscard]] SoundingType soundingType() const { return _sndFile->soundingType(); }
    [[nodiscard]] SensorType sensorType() const { return _sensorType; }
    /// Wind samples per second: as the dropsonde's own file gives them, else as the file's winds are spaced.
    [[nodiscard]] int windRate() const;
    /// Empty unless the input was a TEMP message.
    [[nodiscard]] const TempDecode& tempDecode() const { return _sndFile->tempDecode(); }
    /// The path of the descent that the reader split off; empty when there is none.
    [[nodiscard]] const std::string& derivedSndFile() const { return _sndFile->derivedSndFile(); }

    [[nodiscard]] int getPtuErrNum() const { return _sndFile->getPtuErrNum(); }
    [[nodiscard]] int getGpsErrNum() const { return _sndFile->getGpsErrNum(); }
    [[nodiscard]] int getPGErrNum() const { return _sndFile->getPGErrNum(); }
    [[nodiscard]] int getLlaErrNum() const { return _sndFile->getLlaErrNum(); }
    [[nodiscard]] int getWrongIdNum() const { return _sndFile->getWrongIdNum(); }

private:
    // The steps of `qcProcess`, in their order. Each is defined in the file of its algorithm.
    void initialize();
    void passThrough();
    void passThroughFallRate();
    void markSurfaceRow();
    void TDDryBiasCorrect();
    void logKeepIgnoreAtts();
    void applySndMetaData();
    void offsets();
    void ambient();
    void postSplashCheck();
    void rhThresholding();
    void limitCheck();
    void satsCheck();
    void weCheck();
    void buddyCheck();
    void outlierCheck();
    void filterCheck();
    void smoothUpPres();
    void smoothDropPres();
    void presMonoCheck();
    void verticalVelocity(const std::string& label);
    void updateTimeConstants(KortuTdryTimeConstant& timeConstant);
    void TdryDynAdjust(const TimeConstant& timeConstant);
    void RHThreshold();
    void smooth();
    void removeRHWithoutTemp();
    void adjustPressures();
    void vvCheck();
    void verticalWind();
    void createSfcObs();
    void WindDynAdjust();
    void fastFallCheck();
    void altitudes();
    void position();
    void updateDerivedFile();

    // What those steps are made of.
    void describeRun();
    void runPipeline(StatusAgent& status);
    void runSteps(StatusAgent& status);
    void lpIgnoreAndOverride(const std::string& name, LaunchParameter& parameter);
    /// Launch values beyond any possible one become missing, each with a QC error line.
    void withdrawImpossibleLaunchValues();
    void clearQcAtt();
    void equilibrateSensors();
    void equilibratePressure(double tdryTime);
    void equilibrateWinds();
    void checkAndRemoveSats(const CheckedQuantity& quantity, int minimum);
    bool smoothOrReport(Series& target, double wavelength, std::string_view name);
    void smoothUpWinds();
    void smoothDropWinds();
    void updateSpeedAndDirection();
    void adjustPres(Series& pres, double surfacePres);
    [[nodiscard]] double lastUsableFrameTime();
    void reportEarlyEndOfPressures(double lastFrame);
    /// Whether the sounding shows that the drop ended above the surface, at its last usable frame or, when
    /// its pressures end too early for the surface to be extrapolated from them, at its last pressure. It
    /// says so when it does.
    bool detectMidAirEnd(double lastFrame, bool pressuresEndEarly);
    void integrateAscent();
    /// A QC series as it stands, or a copy where it must begin with a sample that it lacks.
    class ColumnSeries {
    public:
        explicit ColumnSeries(const Series& series) : _series(&series) {}
        [[nodiscard]] const Series& get() const { return _copy ? *_copy : *_series; }
        /// The copy, made at the first call.
        Series& copy();

    private:
        const Series* _series;
        std::optional<Series> _copy;
    };
    /// A drop's pressures, temperatures and humidities, each beginning with the aircraft's value.
    struct DropColumn {
        ColumnSeries pres;
        ColumnSeries tdry;
        ColumnSeries rh;
    };
    [[nodiscard]] DropColumn dropColumn() const;
    [[nodiscard]] Altitude::Integration integrateDown(DropColumn column, double launchAlt) const;
    void integrateDrop();
    void reportMissingHeights();
    struct GpsWitness {
        double alt;
        /// The fix lies close enough to the end to count as a witness independent of the aircraft's.
        bool independent;
    };
    [[nodiscard]] std::optional<GpsWitness> gpsAt(double time, const Series& heights) const;
    [[nodiscard]] Series downToLastPressure(Series heights) const;
    /// The drop ended in mid-air, at that pressure (hPa) and height (m); or its pressures did, so many
    /// seconds before the other data.
    void assumeNoSurface(double pres, double alt, std::optional<double> pressuresLost = std::nullopt);

    [[nodiscard]] Series& series(const Id& id) { return _observation->series(id); }
    [[nodiscard]] bool descending() const { return !_sndMetaData.ascending; }
    [[nodiscard]] bool endsAtKnownSurface() const;
    /// Adds a line to the QC error text. The run goes on.
    void reportError(std::string_view problem);
    void reportFailedPoints(const std::string& topic, std::string_view check, int count);

    ConfigSet& _config;
    Summary& _summary;
    std::unique_ptr<SoundingFile> _sndFile;
    std::optional<Observation> _observation;
    std::string _sndFileErrorMsg;
    std::vector<std::string> _sndFileSummaryInfo;
    SensorType _sensorType = SensorType::RS80;
    /// Wind samples per second of the records as read.
    std::optional<int> _measuredWindRate;
    SndMetaData _sndMetaData;
    int _rhSelection = 0;
    /// The data of the drop show that it ended above the surface.
    bool _endsInMidAir = false;
    std::string _qcErrorMsg;
    std::map<std::string, std::string> _attributeMap;
};

} // namespace veyra
