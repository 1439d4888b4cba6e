#pragma once

#include "core/model/SndMetaData.h"
#include "core/model/SoundingType.h"
#include "core/model/Summary.h"
#include "core/model/Value.h"
#include "core/util/Id.h"
#include "core/util/StatusAgent.h"

#include <ctime>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veyra {

class ConfigSet;
class Levels;
class Series;
class Sounding;
class TempDecode;
class WMO;

/// Takes one sounding file through reading, quality control, levels and message, and holds the results.
/// Programs call `getSounding`, `qcProcess`, `doLevels` and `doWMO` in this order, as far as they need;
/// each step discards the results of the later ones.
///
/// Without a valid sounding the later steps do nothing, there are no series, and whatever else asks about
/// the sounding must not be called, apart from `isValid`, `getSndfileErrorMsg` and `QCready`.
class EditorControl {
public:
    using Attributes = std::map<std::string, std::string>;

    /// `config` outlives the controller. `versionText` goes into the products as "VeyraVersion".
    EditorControl(ConfigSet& config, std::string versionText);
    virtual ~EditorControl();
    EditorControl(const EditorControl&) = delete;
    EditorControl& operator=(const EditorControl&) = delete;

    /// Not owned. Without one, progress is not reported.
    void setStatusAgent(StatusAgent* agent) { _statusAgent = agent ? agent : &_silence; }
    void setStatus(const std::string& text) { _statusAgent->SetStatus(text); }
    [[nodiscard]] ConfigSet& getConfigSet() const { return _config; }

    /// Reads the stream, or the file itself when its name ends in ".nc".
    void getSounding(const std::string& fileName, std::istream* stream);
    [[nodiscard]] bool isValid() const;
    /// Why the sounding is invalid, or the reader's warnings about a valid one.
    [[nodiscard]] std::string getSndfileErrorMsg() const;

    /// Starts the summary anew and, unless "DoQC" is 0, rebuilds the QC series.
    void qcProcess();
    [[nodiscard]] bool QCready() const;
    /// Whether the last run found a problem, and its lines, each beginning "- " and ending in a newline.
    [[nodiscard]] bool qcError() const { return !_qcErrorMsg.empty(); }
    [[nodiscard]] const std::string& qcErrorMsg() const { return _qcErrorMsg; }
    /// What the last run took as missing from the QC series, as beyond what any sounding can have by the
    /// table that the readers hold a file to: a sentence for each quantity, also in the summary.
    [[nodiscard]] const std::vector<std::string>& valuesTakenAsMissing() const
    {
        return _valuesTakenAsMissing;
    }

    /// Needs QC series and "DoLevels". The levels of a TEMP message are those that it reports.
    void doLevels();
    /// Null when there are none.
    [[nodiscard]] Levels* levels() { return _levels.get(); }
    [[nodiscard]] const Levels* levels() const { return _levels.get(); }

    /// Codes the levels that the user has not excluded, when one of them holds data of the sonde. Needs
    /// "DoWMO", and an input that is no TEMP message itself. A dropsonde's message then awaits
    /// `completeMessage`.
    void doWMO();
    /// Null when there is none.
    [[nodiscard]] WMO* wmo() { return _wmo.get(); }
    [[nodiscard]] const WMO* wmo() const { return _wmo.get(); }
    /// The number of groups that the message had when it was coded.
    [[nodiscard]] int origWMOgroupCount() const { return _origGroupCount; }

    /// Each changes whenever its data are made anew, but not when they are merely discarded.
    [[nodiscard]] int rawVersion() const;
    [[nodiscard]] int QCversion() const;
    [[nodiscard]] int levelsVersion() const { return _levelsVersion; }
    [[nodiscard]] int WMOversion() const { return _wmoVersion; }
    void changeRawVer();

    /// A series named in core/readers/SeriesId.h; null when there is none. A QC series lasts until the next
    /// `qcProcess`.
    [[nodiscard]] const Series* getSeries(const Id& id) const;
    /// The QC altitudes and positions that the options select for the products; null before QC.
    [[nodiscard]] const Series* getAltitudeSeries() const;
    [[nodiscard]] const Series* getLatitudeSeries() const;
    [[nodiscard]] const Series* getLongitudeSeries() const;
    /// Sets or clears the user's Keep or Ignore on a raw sample, for the next run. False when it is refused.
    bool setDataAtt(const Id& id, double time, Value::AttributeType attribute, bool set);
    /// Seconds since launch: where the QC series were cut, and the last measurement in the file.
    [[nodiscard]] double QClastDataTime() const;
    [[nodiscard]] double MaxLastDataTime() const;

    /// With the user's overrides when `current`, else as read.
    [[nodiscard]] SndMetaData getSndMetaData(bool current) const;
    /// The current metadata, under the station that made the sounding: a TEMP message names its own, where
    /// any other input takes the configured "BSN" and "CallSign".
    [[nodiscard]] SndMetaData stationMetaData() const;
    [[nodiscard]] bool ascending() const;
    /// The name of the file and what its reader says of it.
    [[nodiscard]] std::string description() const;
    [[nodiscard]] SoundingType soundingType() const;
    /// The message that a TEMP input holds; an empty one for any other input.
    [[nodiscard]] const TempDecode& tempDecode() const;
    /// Like "S33.5000 E151.2500"; empty without a usable launch position.
    [[nodiscard]] std::string getLaunchPosString() const;
    /// Wind samples per second.
    [[nodiscard]] int windRate() const;
    /// The path of the descent that the reader split off; empty when there is none.
    [[nodiscard]] std::string derivedSndFile() const;

    /// m: the altitude of the launch, integrated up from the surface; that of the last frame, integrated
    /// down from the launch; and that of the surface, which may be missing for an ascent.
    [[nodiscard]] std::optional<double> estLaunchAlt() const;
    [[nodiscard]] std::optional<double> estTermAlt() const;
    [[nodiscard]] double getSfcAlt() const;
    /// hPa, extrapolated to the surface.
    [[nodiscard]] std::optional<double> getRawTermPres() const;

    [[nodiscard]] int numRhChan() const;
    [[nodiscard]] bool rhHeatingOn() const;
    [[nodiscard]] int RHselection() const;
    /// 0 to 2, for the next run.
    void selectRH(int channel);

    /// What the products record of the processing. `withConfig` adds the name of the set and its options,
    /// of which `filtered` keeps those flagged as output attributes.
    [[nodiscard]] Attributes attributes(bool withConfig, bool filtered) const;
    [[nodiscard]] Attributes filteredAttributes() const { return attributes(true, true); }
    [[nodiscard]] Attributes baseAttributes() const { return attributes(false, false); }
    /// The options alone. The limits of a disabled check read as values that pass everything.
    [[nodiscard]] Attributes attributesConfig(bool filtered) const;
    /// What QC recorded, then the metadata of an MW41 file.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> attributesSnd() const;

    void summaryAddItem(const std::string& topic, const std::string& item) { _summary.addItem(topic, item); }
    /// Notes under "Processing Steps" how long a step took; that it was done, while the processing time is
    /// pinned.
    void noteDuration(const std::string& done, std::time_t start);
    /// Removes the topic's items that contain the pattern.
    void summaryClearPattern(const std::string& topic, const std::string& pattern)
    {
        _summary.clearPattern(topic, pattern);
    }
    [[nodiscard]] std::vector<std::string> summaryItems(const std::string& topic) const
    {
        return _summary.items(topic);
    }
    [[nodiscard]] std::string summaryTxt() const { return _summary.toTxt(); }
    [[nodiscard]] std::string summaryHtml() const { return _summary.toHtml(); }

private:
    void discardLevels();
    void recordSfcAltitude();
    /// Of the QC series that the products, the levels and the message take.
    void takeImpossibleAsMissing();
    /// Notes the duration, and reports "Ready".
    void finishStep(const std::string& done, std::time_t start);
    void doSummaryStats();
    void addWMOLevels();

    ConfigSet& _config;
    std::string _versionText;
    StatusAgent _silence;
    StatusAgent* _statusAgent = &_silence;
    Summary _summary;
    std::unique_ptr<Sounding> _sounding;
    std::unique_ptr<Levels> _levels;
    std::unique_ptr<WMO> _wmo;
    std::string _qcErrorMsg;
    std::vector<std::string> _valuesTakenAsMissing;
    int _levelsVersion = 0;
    int _wmoVersion = 0;
    int _origGroupCount = 0;
};

} // namespace veyra
