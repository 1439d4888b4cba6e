#include "core/control/EditorControl.h"

#include "core/config/VeyraConfigSet.h"
#include "core/levels/Levels.h"
#include "core/qc/Sounding.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "core/util/UtcTime.h"
#include "core/wmo/WMO.h"

#include <cmath>

namespace veyra {

EditorControl::EditorControl(ConfigSet& config, std::string versionText)
    : _config(config), _versionText(std::move(versionText))
{
}

EditorControl::~EditorControl() = default;

void EditorControl::getSounding(const std::string& fileName, std::istream* stream)
{
    setStatus("Loading Data...");
    discardLevels();
    _sounding.reset();

    const std::time_t start = std::time(nullptr);
    _sounding = std::make_unique<Sounding>(fileName, stream, _config, _summary);
    if (!isValid())
        return;

    setStatus("Loaded format " + SoundingTypeName(soundingType()));
    recordSfcAltitude();
    finishStep("Data loaded", start);
}

void EditorControl::qcProcess()
{
    if (!isValid())
        return;

    _qcErrorMsg.clear();
    _valuesTakenAsMissing.clear();
    _summary.clear();
    for (const std::string& line : _sounding->getSndfileSummaryInfo())
        _summary.addItem("File Processing", line);
    discardLevels();
    if (qcMode(_config) == QcMode::None)
        return;

    setStatus("QC processing...");
    const std::time_t start = std::time(nullptr);
    _sounding->qcProcess(*_statusAgent);
    takeImpossibleAsMissing();
    recordSfcAltitude();

    _qcErrorMsg = _sounding->qcErrorMsg();
    std::vector<std::string_view> problems = splitFields(_qcErrorMsg, "\n");
    if (problems.back().empty())
        problems.pop_back();
    for (const std::string_view problem : problems)
        _summary.addItem("QC Processing Errors", std::string(problem));

    finishStep("QC processing completed", start);
    doSummaryStats();
}

void EditorControl::doWMO()
{
    if (!_config.boolValue("DoWMO") || !QCready() || soundingType() == SoundingType::Wmo)
        return;

    setStatus("Creating WMO message...");
    _wmo.reset();
    // A message of the launch observation alone would hold nothing of the sounding.
    if (!_levels || !_levels->holdsSondeData())
        return;

    const std::time_t start = std::time(nullptr);
    const bool excludeAbrHdr = _config.intValue("ExcludeAbrHdr") != 0;
    SndMetaData meta = getSndMetaData(true);
    if (meta.ascending) {
        meta.callSign = _config.text("CallSign");
        meta.BSN = _config.text("BSN");
        _wmo =
            std::make_unique<WMO>(*_levels, tempMsgTypeFromOption(_config.value("TempMsgType")), meta,
                                  excludeAbrHdr, _config.text("UpsondeICAO"), _config.text("UpsondeAbrHdr"));
    } else {
        _wmo = std::make_unique<WMO>(*_levels, TempMsgType::TempDrop, meta, excludeAbrHdr);
    }

    ++_wmoVersion;
    _origGroupCount = _wmo->groupCount();
    finishStep("WMO message coded", start);
}

void EditorControl::discardLevels()
{
    _wmo.reset();
    _levels.reset();
}

void EditorControl::recordSfcAltitude()
{
    _config.add("SfcAltitude", getSfcAlt(), {.outputAttribute = true});
}

void EditorControl::noteDuration(const std::string& done, std::time_t start)
{
    // A pinned processing time asks for the same products from run to run, which a clock would change.
    if (pinnedProcessingTime()) {
        _summary.addItem("Processing Steps", done);
        return;
    }
    const double seconds = std::difftime(std::time(nullptr), start);
    const std::string elapsed = seconds < 1 ? "less than 1.0" : stringFormat("%4.1f", seconds);
    _summary.addItem("Processing Steps", done + " (in " + elapsed + "s)");
}

void EditorControl::finishStep(const std::string& done, std::time_t start)
{
    noteDuration(done, start);
    setStatus("Ready");
}

std::string EditorControl::getLaunchPosString() const
{
    const SndMetaData& meta = _sounding->getSndMetaData();
    const double lat = meta.launchLat.usableValue();
    const double lon = meta.launchLon.usableValue();
    if (!(std::abs(lat) <= 90 && std::abs(lon) <= 180))
        return {};
    return stringFormat("%c%.4f %c%.4f", lat < 0 ? 'S' : 'N', std::abs(lat), lon < 0 ? 'W' : 'E',
                        std::abs(lon));
}

} // namespace veyra
