#include "core/config/VeyraConfigSet.h"
#include "core/model/Summary.h"
#include "core/qc/Overrides.h"
#include "core/qc/Sounding.h"
#include "core/qc/SummaryTopics.h"
#include "core/qc/TimeConstant.h"
#include "core/util/DCapture.h"
#include "core/util/Numbers.h"
#include "core/util/StatusAgent.h"

#include <cmath>
#include <functional>

namespace veyra {

using namespace seriesId;

void Sounding::qcProcess(StatusAgent& status)
{
    runPipeline(status);
    // A long sounding can ill afford the room that the samples removed by the checks leave behind.
    _observation->shrinkToFit();
}

void Sounding::runPipeline(StatusAgent& status)
{
    describeRun();
    status.AppendStatus("initializing");
    initialize();

    const QcMode mode = qcMode(_config);
    if (mode == QcMode::Pass) {
        passThrough();
        return;
    }

    status.AppendStatus("applying TD dry bias correction");
    TDDryBiasCorrect();
    logKeepIgnoreAtts();
    if (mode == QcMode::TdDryBias || soundingType() == SoundingType::Wmo)
        return;

    _summary.addItem(topic::description, "Processed with config set: " + _config.getSetName());
    runSteps(status);
}

void Sounding::runSteps(StatusAgent& status)
{
    enum class Gate { Always, DropOnly, AscentOnly };
    using enum Gate;
    struct Step {
        const char* status; ///< null: the step is not announced
        Gate gate;
        std::function<void()> run;
    };

    KortuTdryTimeConstant timeConstant(_sensorType);
    // clang-format off
    const Step steps[] = {
        {"applying launch parameters",  Always,     [&] { applySndMetaData(); }},
        {"applying offsets",            Always,     [&] { offsets(); }},
        {"ambient equilibration",       DropOnly,   [&] { ambient(); }},
        {"post splash check",           Always,     [&] { postSplashCheck(); }},
        {"RH thresholding",             Always,     [&] { rhThresholding(); }},
        {"limit checks",                Always,     [&] { limitCheck(); }},
        {"satellite check",             Always,     [&] { satsCheck(); }},
        {"wind error check",            Always,     [&] { weCheck(); }},
        {"buddy check",                 Always,     [&] { buddyCheck(); }},
        {"outlier check",               Always,     [&] { outlierCheck(); }},
        {"filter check",                Always,     [&] { filterCheck(); }},
        {"pressure smoothing",          AscentOnly, [&] { smoothUpPres(); }},
        {"pressure smoothing",          DropOnly,   [&] { smoothDropPres(); }},
        {"pressure mono check",         Always,     [&] { presMonoCheck(); }},
        {"compute vertical velocity",   Always,     [&] { verticalVelocity("temperature sensor time constant"); }},
        {"updating time constants",     Always,     [&] { updateTimeConstants(timeConstant); }},
        {"dynamic tdry adjustment",     Always,     [&] { TdryDynAdjust(timeConstant); }},
        {"RH limit checking",           Always,     [&] { RHThreshold(); }},
        {"final smoothing",             Always,     [&] { smooth(); }},
        {"RH limit checking",           Always,     [&] { RHThreshold(); }},
        {nullptr,                       Always,     [&] { removeRHWithoutTemp(); }},
        {"pressure adjustment",         DropOnly,   [&] { adjustPressures(); }},
        {"compute vertical velocity",   Always,     [&] { verticalVelocity("final"); }},
        {"vertical velocity check",     Always,     [&] { vvCheck(); }},
        {"compute w (dropsondes only)", Always,     [&] { verticalWind(); }},
        {nullptr,                       DropOnly,   [&] { createSfcObs(); }},
        {"dynamic winds adjustment",    Always,     [&] { WindDynAdjust(); }},
        {"fast fall check",             Always,     [&] { fastFallCheck(); }},
        {"compute altitudes",           Always,     [&] { altitudes(); }},
        {"compute position",            Always,     [&] { position(); }},
        {nullptr,                       AscentOnly, [&] { updateDerivedFile(); }},
    };
    // clang-format on

    for (const Step& step : steps) {
        if (step.gate == (descending() ? AscentOnly : DropOnly))
            continue;
        if (step.status)
            status.AppendStatus(step.status);
        step.run();
    }
}

void Sounding::describeRun()
{
    _summary.addItem(topic::description, description());
    for (const std::string& line : _sndFile->getSummaryInfo())
        _summary.addItem(topic::description, line);

    DCapture::dcout << "\n--- Processing " << description() << " ---\n\n";
    if (DCapture::enabled())
        _summary.addItem("Diagnostic Capture", DCapture::instance()->fileName());
}

void Sounding::initialize()
{
    _qcErrorMsg.clear();
    _endsInMidAir = false;
    _attributeMap.clear();
    updateSndMetaData(true);
    if (QCavail())
        clearQcAtt();

    if (const auto end = endOfDropTime(_config)) {
        // The cut goes through the middle of that tenth of a second.
        _observation->initQCdata((std::trunc(10 * *end) + 0.5) / 10, _rhSelection);
        _summary.addItem(topic::userModifications, "End of drop time overridden to: " + formatFixed(*end, 6));
    } else {
        _observation->initQCdata(_rhSelection);
    }

    if (_config.boolValue("DiscardBadCrcData"))
        _observation->removeBadCrcFromKortu();
    if (_config.boolValue("DiscardBadSondeId"))
        _observation->removeBadIdFromKortu();
}

void Sounding::passThrough()
{
    const auto copy = [this](std::string_view from, std::string_view to) {
        series(to) = Series(series(from), to);
        series(to).timeTrimRight(QClastDataTime());
    };
    copy(rawDz, qcDz);
    copy(rawW, qcW);
    if (series(qcDz).empty() && soundingType() != SoundingType::Wmo)
        passThroughFallRate();
    copy(rawAlt, qcAltUp);
    if (descending()) {
        copy(rawAlt, qcAltDn);
        markSurfaceRow();
    }
}

void Sounding::updateDerivedFile()
{
    const Series& heights = series(qcAltUp);
    if (!derivedSndFile().empty() && !heights.empty())
        _qcErrorMsg += _sndFile->updateDescendingGeoAlt(heights.back().data());
}

} // namespace veyra
