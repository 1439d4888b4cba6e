#pragma once

#include "core/readers/DFile.h"

#include <optional>
#include <vector>

namespace veyra {

/// What the D-files of the Nilp and Zorbe systems share beyond those of the dropsondes: the launch line is
/// taken at its word, and times count to a tenth of a second.
class RadiosondeDFile : public DFile {
protected:
    /// A shorter line is ignored.
    static constexpr std::size_t shortestLine = 36;
    static constexpr std::string_view dataBeforeLaunchError =
        "- Sounding data (S) line occurs before launch (LAU) line in file.\n";

    RadiosondeDFile(std::string fileName, Lines lines, ConfigSet& config);

    /// Takes the sonde id and the launch time from a launch line, or from a data line in its place.
    void decodeLaunchLine(const DFileLine& line);
    /// With its time in seconds since 1970, as the line states it; nothing, and a warning, when the date or
    /// the time is unreadable.
    [[nodiscard]] std::optional<Record> decodeDataLine(const DFileLine& line, DFileLine::Layout layout,
                                                       int lineNumber);

    /// Stores the records at their times since launch, and judges the file.
    void finish(std::vector<Record> records);

    bool _launchSeen = false;
};

} // namespace veyra
