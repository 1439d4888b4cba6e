#pragma once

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

    /// False when the label is not that of a launch value.
    bool readLaunchValue(std::string_view label, std::string_view value);
    /// False when the value lacks a part of the date or time that the label promises.
    bool readRelease(std::string_view label, const std::string& value);
    void readText(std::string_view label, const std::string& value);
    void formatTime();

    bool _surfacePressureSeen = false;
};

} // namespace veyra
