#pragma once

#include "core/readers/DFile.h"

#include <optional>
#include <vector>

namespace veyra {

/// Reads the D-file of the Kortu dropsonde data system, whose lines are tagged "KORTU" or "VYK".
class KortuFile final : public DFile {
public:
    enum class KortuLineType {
        PreLaunchData = 0,
        AircraftData = 1,
        Launch = 2,
        SoundingData = 3,
        Project = 4,
        DropName = 5,
        Aircraft = 6,
        Comments = 7,
        SondeDynamicError = 8,
        DataType = 9,
        SysOperator = 10,
        PreLaunchObs = 11,
        TimeOffset = 12,
        MetWindOffset = 13,
        Format = 14,
        FormatComment = 15,
        Version = 16,
        StandardComments = 17,
        NameAndComments = 18,
        SondeType = 19,
        SondeId = 20,
        SondeIdAndType = 21,
        Sensor = 22,
        LaunchTime = 23,
        NoMatch = 24,
    };

    KortuFile(std::string name, Lines lines, ConfigSet& config);

    [[nodiscard]] bool isRD41() const override { return isRss421OfType('A'); }
    [[nodiscard]] bool isQTV58() const override { return isRss421OfType('N'); }

private:
    void readData(Lines lines);
    void decodeLine(std::string_view line, int lineNumber);
    void decodeDataLine(KortuLineType type, std::string_view line, int lineNumber);
    /// Turns the data lines into records, once the format of the file is known.
    void storeDataLines();
    /// Puts the data lines on their days, and leaves out those out of place and those of another flight; a
    /// file written from the end of the flight back is read forward.
    void placeDataLines();
    /// Leaves out, and names, the lines whose time repeats that of an earlier line, as a line written twice.
    void leaveOutRepeatedLines();
    /// Leaves out, and names, the lines of another flight that follow those of the first.
    void keepFirstFlightLines();
    void applyStatus(std::string_view status, const Record& record);
    void decodeLaunchLine(std::string_view line);
    void decodeLaunchComment(std::string_view value);
    /// Keeps the first stated launch whose date or time does not exist, which the reader then refuses.
    void noteImpossibleLaunch(std::string_view date, std::string_view time);
    void decodeComment(KortuLineType type, std::string_view value);
    void decodeSondeComment(KortuLineType type, std::string_view value);
    void checkSondeId(const std::string& id);
    void scanKeywords(std::string_view text);
    void setAndSummarise(std::string& field, std::string_view label, std::string_view value);
    void finish();
    void checkPrelaunchData();

    [[nodiscard]] static std::optional<double> checkedTimeTag(std::string_view date, std::string_view time);
    [[nodiscard]] int windRate() const;
    [[nodiscard]] bool isRss421OfType(char typeCode) const;

    /// A data line whose date and time have been read. It points into the lines, as `DFileLine` does.
    struct DataLine {
        KortuLineType type;
        DFileLine words;
        double time; ///< as stated, until it is put on its day
        int number;  ///< of its line
    };

    [[nodiscard]] static std::vector<double> timesOf(std::span<const DataLine> lines);

    double _formatVersion = 1.4;
    DFileLine::Layout _layout = DFileLine::Layout::Short;
    std::vector<DataLine> _dataLines;
    struct AircraftLine {
        DFileLine words;
        int number; ///< of its line
    };
    std::optional<AircraftLine> _aircraftLine;
    double _lastTime = 0;
    bool _launchSeen = false;
    bool _launchLineInvalid = false;
    std::optional<UtcTime> _impossibleLaunch; ///< a stated launch whose date or time does not exist
    bool _rsSonde = false;                    ///< of the RS92 family
    std::string _sondeTypeCode;
};

} // namespace veyra
