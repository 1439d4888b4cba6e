#pragma once

#include "core/readers/SoundingFile.h"

namespace veyra {

/// Reads a file that holds one TEMP message. The levels stay in `tempDecode()`; there are no raw series.
/// A message names neither month nor year, so the launch date lies in January 1970. A NIL report, which
/// holds no observation, is no sounding.
class WMOFile final : public SoundingFile {
public:
    static constexpr std::string_view nilReport = "NIL report: the station reports no observation.";

    WMOFile(std::string name, Lines lines, ConfigSet& config);
};

} // namespace veyra
