#include "apps/veyraqt/views/DocumentController.h"

#include "apps/veyraqt/views/MessageEdits.h"
#include "core/config/VeyraConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/util/DCapture.h"
#include "core/util/OutOfMemory.h"
#include "core/util/RevisionInfo.h"

#include <ctime>
#include <fstream>
#include <new>

namespace veyra {

namespace {

constexpr int secondsUntilSending = 120;

} // namespace

DocumentController::DocumentController(std::string path, VeyraConfigSet* set, bool derived)
    : _path(std::move(path)), _fileName(_path.substr(_path.find_last_of("/\\") + 1)),
      _openTime(std::time(nullptr) + secondsUntilSending), _configSet(set), _derived(derived)
{
}

DocumentController::~DocumentController() = default;

bool DocumentController::initializeDocument(StatusAgent& status, std::string& message)
{
    _editor = std::make_unique<EditorControl>(*_configSet, "Veyra " + RevisionInfo::revision());
    _editor->setStatusAgent(&status);
    _edits = std::make_unique<MessageEdits>(*_editor);
    switchCapture();
    std::ifstream stream(_path, std::ios::binary);
    try {
        _editor->getSounding(_path, &stream);
    } catch (const std::bad_alloc&) {
        message = outOfMemoryReason();
        return false;
    }

    const std::string errors = _editor->getSndfileErrorMsg();
    if (!_editor->isValid())
        message = underFileName(
            "This file is not in an acceptable format for Veyra. File opening errors are:\n\n" + errors);
    else if (!errors.empty())
        message = underFileName(errors);
    return _editor->isValid();
}

std::string DocumentController::process()
{
    switchCapture();
    _editor->qcProcess();
    _editor->doLevels();
    _editor->doWMO();
    return _editor->qcError() ? underFileName(_editor->qcErrorMsg()) : std::string();
}

std::string DocumentController::outOfMemoryReason() const
{
    return underFileName(outOfMemorySentence({}) + ".");
}

WMO* DocumentController::getWMO() const
{
    return _editor->wmo();
}

std::string DocumentController::derivedSndFile() const
{
    return _editor->derivedSndFile();
}

void DocumentController::summaryAddItem(const std::string& topic, const std::string& item)
{
    _editor->summaryAddItem(topic, item);
}

void DocumentController::summaryClearPattern(const std::string& topic, const std::string& pattern)
{
    _editor->summaryClearPattern(topic, pattern);
}

std::string DocumentController::rootName() const
{
    return _fileName.substr(0, _fileName.rfind('.')) + (_derived ? "d" : "");
}

std::string DocumentController::credit()
{
    return "Veyra " + RevisionInfo::tag() + ", " + formatUtc("%d %b %Y  %H:%M UTC", std::time(nullptr));
}

std::string DocumentController::underFileName(const std::string& text) const
{
    return '"' + _fileName + "\":\n\n" + text;
}

void DocumentController::switchCapture() const
{
    // There is one switch for the whole program, but every window has its own option.
    DCapture::enable(_configSet->boolValue("QcDiagFile"));
}

} // namespace veyra
