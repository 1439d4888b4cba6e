#pragma once

#include "core/readers/SoundingFile.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veyra {

/// Veyra's own comma-separated format: lines of a key and a value, a "Fields" line that names the columns,
/// and a "Data" line for each record.
class CsvFile : public SoundingFile {
public:
    CsvFile(std::string fileName, Lines lines, ConfigSet& config);

private:
    /// A block of lines between records that gives again a key of the lines above it begins another sounding,
    /// as where two files were joined, when records follow it.
    [[nodiscard]] static std::optional<NextSounding> nextSounding(Lines lines);
    /// The launch that a block of such lines states.
    [[nodiscard]] static double launchTimeOf(Lines block);

    void followDirection() override;
    void decodeParamLine(std::string_view line, int lineNumber);
    void decodeDateLine(std::string_view key, const std::string& value, int UtcTime::*part);
    void decodeLaunchLine(std::string_view name, const std::string& value, Quantity quantity, int lineNumber);
    /// Whether the file gives the key two values, up to this line. The first time, names both lines.
    bool givenOtherwise(std::string_view key, const std::string& value, int lineNumber);
    void initFields(std::string_view names);
    /// Nothing when the line has another number of fields than the Fields line names.
    [[nodiscard]] std::optional<Record> decodeDataLine(std::string_view line, int lineNumber) const;
    [[nodiscard]] std::string* textParameter(std::string_view key);

    /// The columns declared so far; nothing for one that is read past.
    std::vector<std::optional<Quantity>> _columns;
    /// Why the first date or time line that cannot stand was not taken.
    std::string _dateError;
    struct Given {
        std::string value;
        int line;
        bool otherwise = false;
    };
    /// Of each key of a date part or a launch value, as the file first gives it.
    std::map<std::string, Given, std::less<>> _given;
};

} // namespace veyra
