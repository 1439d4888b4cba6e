#pragma once

#include "core/util/UtcTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace veyra {

class EditorControl;
class MessageEdits;
class StatusAgent;
class VeyraConfigSet;
class WMO;

/// One open sounding file. The pages reach the sounding, its message and the window's options through it.
class DocumentController {
public:
    /// `set` outlives the document. `derived` marks the descent that a reader split off another file.
    DocumentController(std::string path, VeyraConfigSet* set, bool derived = false);
    ~DocumentController();

    /// Reads the file; false when it holds no valid sounding. `message` receives the reason, or the
    /// reader's warnings, and is otherwise left alone. What follows needs this to have run.
    [[nodiscard]] bool initializeDocument(StatusAgent& status, std::string& message);

    /// Quality control, levels and message. Returns the problems that QC found, if any. Should the memory
    /// run out, std::bad_alloc leaves the sounding half processed.
    std::string process();
    /// What to say then, under the file's name.
    [[nodiscard]] std::string outOfMemoryReason() const;

    [[nodiscard]] EditorControl* getEditor() const { return _editor.get(); }
    /// What the operator has corrected in the message, which every page that codes it again must ask about.
    [[nodiscard]] MessageEdits& messageEdits() const { return *_edits; }
    [[nodiscard]] VeyraConfigSet* getConfigSet() const { return _configSet; }
    /// Null when there is no message.
    [[nodiscard]] WMO* getWMO() const;
    [[nodiscard]] std::string derivedSndFile() const;

    void summaryAddItem(const std::string& topic, const std::string& item);
    void summaryClearPattern(const std::string& topic, const std::string& pattern);

    [[nodiscard]] const std::string& path() const { return _path; }
    /// Without its directory.
    [[nodiscard]] const std::string& fileName() const { return _fileName; }
    /// What the names of the products begin with: the file name less its last extension, and a "d" for a
    /// derived descent, whose products would otherwise replace those of its ascent.
    [[nodiscard]] std::string rootName() const;

    /// Dates the heading of the message: two minutes after the document was made.
    [[nodiscard]] UtcTime fileOpenTime() const { return fromUnixTime(_openTime); }
    /// The program and the present time, for the foot of a printed page.
    [[nodiscard]] static std::string credit();

private:
    [[nodiscard]] std::string underFileName(const std::string& text) const;
    void switchCapture() const;

    std::string _path;
    std::string _fileName;
    std::int64_t _openTime;
    std::unique_ptr<EditorControl> _editor;
    std::unique_ptr<MessageEdits> _edits;
    VeyraConfigSet* _configSet;
    bool _derived;
};

} // namespace veyra
