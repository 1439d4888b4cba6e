#pragma once

#include "core/readers/RadiosondeDFile.h"

#include <string>
#include <vector>

namespace veyra {

/// The D-file of the Nilp sounding system. It is an ascent, unless its pressures rise over the record: such
/// is the descent which this reader derives from an ascent that went on after burst, whatever a file's name.
class NilpFile : public RadiosondeDFile {
public:
    enum class LineType {
        AircraftData = 1,
        Launch = 2,
        SoundingData = 3,
        Project = 4,
        OperatorAndComments = 5,
        DataType = 6,
        PreLaunchObs = 7,
        Sonde = 10,
        StandardComments = 11,
        Ignored = 12,
    };

    static constexpr std::string_view notWrittenError = "- Descending D-file could not be written.\n";
    [[nodiscard]] static std::string derivedName(const std::string& fileName) { return fileName + 'd'; }
    /// Why no descent was derived from the ascent although one could be: another file has its name.
    [[nodiscard]] static std::string occupiedError(const std::string& fileName);

    /// With `deriveDescending`, writes the descent next to the input, with burst as its launch.
    NilpFile(std::string fileName, Lines lines, ConfigSet& config, bool deriveDescending);

    std::string updateDescendingGeoAlt(double altitude) override;

private:
    [[nodiscard]] static const LineSignature<LineType>& signatureOf(std::string_view line);
    [[nodiscard]] static LineType lineType(std::string_view line) { return signatureOf(line).type; }

    void readData(Lines lines);
    void decodeTextLine(LineType type, std::string_view value);

    [[nodiscard]] static bool descends(Lines lines);
    /// The lines, with the date of each record that `DayCarry` puts on a later day than it states.
    [[nodiscard]] static std::vector<std::string> onTheirDays(Lines lines);
    void checkDescendingSnd(Lines lines);
    void deriveLines(Lines lines);
    [[nodiscard]] bool mayReplace(const std::string& path, Lines ascent) const;
    [[nodiscard]] bool isOwnDescent(std::string_view text, Lines ascent) const;

    std::vector<std::string> _derivedLines;
    std::size_t _derivedAircraftLine = 0; ///< its index in `_derivedLines`
};

} // namespace veyra
