#pragma once

#include "core/readers/HeaderValues.h"
#include "core/readers/SoundingFile.h"

namespace veyra {

/// The text export of the Vaisala MW41 sounding system, for ascents that have been through quality control:
/// lines of a label, a tab and a value, an empty line, and a comma-separated table.
class Mw41File : public SoundingFile {
public:
    /// Takes the lines as they were read, with their tabs and the empty ones.
    Mw41File(std::string fileName, Lines lines, ConfigSet& config);

private:
    /// Lines of a label and a value after the table begin another sounding, when a table follows them.
    [[nodiscard]] static std::optional<NextSounding> nextSounding(Lines lines);

    void scanHeader(LineCursor& lines);
    void readData(LineCursor& lines);

    /// False when the label is not that of a launch value. A value that is not wholly a number is
    /// missing and unreadable.
    bool readLaunchValue(std::string_view label, std::string_view value);
    /// Takes the launch time from the lines of the release; refuses the file where they give none, or one
    /// that cannot be read whole.
    void settleRelease(const std::optional<WrittenTime>& time, std::string_view fault);
    void readText(std::string_view label, const std::string& value);

    bool _surfacePressureSeen = false;
};

} // namespace veyra
