#pragma once

#include "core/readers/RadiosondeDFile.h"

namespace veyra {

/// The D-file of the Zorbe mobile sounding system, for ascents.
class ZorbeFile : public RadiosondeDFile {
public:
    enum class LineType {
        AircraftData = 1,
        Launch = 2,
        SoundingData = 3,
        Project = 4,
        Comments = 5,
        OperatorAndComments = 6,
        SondeDynamicError = 7,
        DataType = 8,
        Operator = 9,
        LaunchPosition = 10,
        PreLaunchObs = 11,
        TimeOffset = 12,
        Sonde = 15,
    };

    ZorbeFile(std::string fileName, Lines lines, ConfigSet& config);

private:
    /// Null for a line of no kind that the reader reads.
    [[nodiscard]] static const LineSignature<LineType>* signatureOf(std::string_view line);

    void readData(Lines lines);
    void decodeTextLine(LineType type, std::string_view value);
    /// Names a value that is not wholly a number, which is taken as missing.
    void readLaunchPosition(std::string_view value);

    double _sondeDynamicError = 0; ///< hPa
};

} // namespace veyra
