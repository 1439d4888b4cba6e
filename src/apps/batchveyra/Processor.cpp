#include "apps/batchveyra/Processor.h"

#include "core/control/EditorControl.h"
#include "core/util/DCapture.h"
#include "core/util/OutOfMemory.h"
#include "core/util/RevisionInfo.h"
#include "gui/qtutil/UserSettings.h"

#include <fstream>
#include <new>
#include <tuple>
#include <utility>

namespace veyra {

namespace {

/// A text of nothing but line ends stays as it is.
void dropLastLineEnds(std::string& text)
{
    if (const std::size_t last = text.find_last_not_of('\n'); last != std::string::npos)
        text.erase(last + 1);
}

void appendLines(std::string& text, const std::string& lines)
{
    if (!text.empty() && !text.ends_with('\n') && !lines.empty())
        text += '\n';
    text += lines;
}

} // namespace

Processor::Processor(const RegistryXML& registry, StatusAgent& status, SoundingDB* db, Progress& progress,
                     Listeners listeners)
    : _registry(registry), _status(status), _db(db), _progress(progress), _listeners(std::move(listeners)),
      _bufrTableDir(UserSettings(batchSettingsName).bufrDir().toStdString())
{
}

void Processor::run(const std::vector<std::string>& paths, std::size_t start, const bool& stop)
{
    if (start == 0)
        _progress = {};
    for (const std::string& path : paths)
        _progress.claims.addInput(path);

    for (std::size_t index = start; index < paths.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        QcINFO info{paths[index], PATHSTATUS::Processing};
        _listeners.onFile(number, info);
        processFile(info);
        _listeners.onFile(number, info);
        _status.SetStatus("Processing Finished");
        if (stop)
            return;
    }
    if (!_progress.derivedSndInfo.empty())
        processDerivedSnds();
}

void Processor::processDerivedSnds()
{
    std::vector<QcINFO> descents = std::exchange(_progress.derivedSndInfo, {});
    _listeners.onDerived(descents);

    const std::string firstSet = _registry.workingSetName();
    const bool hasSecondSet = _registry.useSet(_registry.getActive2SetName());
    for (QcINFO& info : descents) {
        if (hasSecondSet) {
            processFile(info);
            _status.SetStatus("Processing Finished");
        } else {
            info.status = PATHSTATUS::FileError;
            info.errMsg = "Active2 set not available. Can not process descending NILP sounding.";
        }
    }
    std::ignore = _registry.useSet(firstSet);
    _listeners.onDerived(descents);
}

void Processor::processFile(QcINFO& info)
{
    _status.SetStatus("Starting Processing of " + info.path);
    // Readers and quality control leave values in the set, so every file has one of its own.
    BatchVeyraConfigSet config(_registry);
    DCapture::enable(config.boolValue("QcDiagFile"));

    EditorControl control(config, "Veyra " + RevisionInfo::revision());
    std::ifstream stream(info.path, std::ios::binary);
    info.status = PATHSTATUS::FileError;
    _unsettled = requestedProducts(info);
    try {
        control.getSounding(info.path, &stream);
        if (control.isValid())
            processSounding(info, control);
        else
            info.errMsg = control.getSndfileErrorMsg();
    } catch (const std::bad_alloc&) {
        // A stray file can be larger than the memory, and must not take the rest of the batch with it.
        info.status = PATHSTATUS::FileError;
        info.errMsg = outOfMemorySentence(_unsettled);
    } catch (const std::exception& failure) {
        info.status = PATHSTATUS::FileError;
        info.errMsg = failure.what();
    }
    dropLastLineEnds(info.errMsg);
}

void Processor::processSounding(QcINFO& info, EditorControl& control)
{
    control.setStatusAgent(&_status);
    control.qcProcess();
    control.doLevels();

    _status.SetStatus("Saving Results");
    const std::string notSaved = save(info, control);
    info.errMsg = control.getSndfileErrorMsg();
    appendLines(info.errMsg, control.qcErrorMsg());
    appendLines(info.errMsg, notSaved);
    info.status = info.errMsg.empty() ? PATHSTATUS::Success : PATHSTATUS::QcError;

    // Without quality control nothing was stored, and a descent lacks the altitude at which it begins.
    if (qcMode(control.getConfigSet()) == QcMode::None)
        return;
    if (info.derived || _selections.boolValue("BatchSaveLevels"))
        _listeners.onSounding(info.path);
    if (const std::string descent = control.derivedSndFile(); !descent.empty())
        _progress.derivedSndInfo.push_back({.path = descent, .derived = true});
}

} // namespace veyra
