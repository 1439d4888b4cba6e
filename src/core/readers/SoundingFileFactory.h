#pragma once

#include "core/readers/SoundingFile.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace veyra {

/// Recognises the format of an input and has it read.
class SoundingFileFactory {
public:
    SoundingFileFactory() = delete;

    /// The reader, which may be invalid, or null when no format matches. A name ending in ".nc" is opened
    /// as a netCDF file and `input` is not read; any other format is known by its first two lines.
    ///
    /// A valid reader of quality-controlled data holds "DoQC" at pass-through in `config`, until the next
    /// call with that set. `config` outlives the reader.
    [[nodiscard]] static std::unique_ptr<SoundingFile>
    newSoundingFile(ConfigSet& config, const std::string& name, std::istream& input);

    static void nameFormat(SoundingFile& reader, std::string_view format) { reader._formatName = format; }
    /// Once the reader is done: adds to its error text the launch values that it could not read, and the
    /// warnings that it noted by line.
    static void completeWarnings(SoundingFile& reader)
    {
        reader.warnUnreadableLaunch();
        reader.warnNotedLines();
    }
    /// For what the factory finds out about an input while it reads it.
    static void warnAbout(SoundingFile& reader, std::string_view text)
    {
        if (!reader._errorMsg.empty() && reader._errorMsg.back() != '\n')
            reader.warn("\n");
        reader.warn(text);
    }
};

/// Whether a part identifier of a TEMP message, such as "TTAA", stands in the text as a word, in any case.
[[nodiscard]] bool isWmoHeader(std::string_view text);

} // namespace veyra
