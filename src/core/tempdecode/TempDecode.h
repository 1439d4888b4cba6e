#pragma once

#include "core/util/UtcTime.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veyra {

/// The first fault in a message. `what()` says what is wrong and quotes the groups that follow.
class TempDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One decoded TEMP, TEMP SHIP, TEMP DROP or TEMP MOBIL message (WMO FM 35 to FM 38).
class TempDecode {
public:
    enum class LEVEL_TYPE {
        Generic = 0, ///< only in `profile()`
        Surface = 1,
        Mandatory = 2,
        Significant = 3,
        Tropopause = 4,
        MaxWind = 5,
        LayerWind150m = 6,         ///< WL150
        DeepLayerWind = 7,         ///< DLM WND
        MeanBLWind = 8,            ///< MBL WND
        LastWindHeight = 9,        ///< LST WND
        ReleasePoint = 10,         ///< REL
        SplashPointWindInteg = 11, ///< SPL
        SplashPointRawGps = 12,    ///< SPG
    };

    enum class LEVEL_FIELD {
        Pres = 0,   ///< hPa; the bottom of a layer
        Tdry = 1,   ///< °C
        Dp = 2,     ///< dew point, °C
        Wspd = 3,   ///< m/s, whatever unit the message uses
        Wdir = 4,   ///< degrees
        Height = 5, ///< m
        Va = 6,     ///< wind shear 1 km above the maximum wind, m/s
        Vb = 7,     ///< wind shear 1 km below it, m/s
        Time = 8,   ///< the figures hhmmss (hhmm for SPL) as one number
        Lat = 9,    ///< degrees north
        Lon = 10,   ///< degrees east
        Pres2 = 11, ///< the top of a layer, hPa
    };

    enum class WMO_MESSAGE_TYPE { Unknown = 0, Temp = 1, TempShip = 2, TempDrop = 3, TempMobil = 4 };

    /// Section 7's srrarasasa, by WMO code tables 3849, 3685 and 3872; a figure coded "/" is missing.
    struct SoundingSystem {
        std::optional<int> radiationCorrection; ///< sr
        std::optional<int> sondeType;           ///< rara
        std::optional<int> trackingTechnique;   ///< sasa
    };

    /// Part B's a4, by WMO code table 0265.
    struct MeasuringEquipment {
        std::optional<int> type; ///< missing where a4 is "/"
    };

    struct Level {
        LEVEL_TYPE type = LEVEL_TYPE::Generic;
        /// Only what the message gave.
        std::map<LEVEL_FIELD, double> fields;

        [[nodiscard]] std::optional<double> field(LEVEL_FIELD which) const;
        [[nodiscard]] std::string_view name() const;
        /// "unknown" from `Time` on.
        [[nodiscard]] static std::string_view fieldName(LEVEL_FIELD which);

        friend bool operator==(const Level&, const Level&) = default;
    };

    /// Characters of a line of a file of messages: a whole bulletin, of at most 15,000, may stand on one.
    static constexpr std::size_t longestLine = std::size_t{1} << 16;
    /// Bytes of a file of messages that are read. A report of four parts, each as long as a bulletin may be,
    /// fits four times over; what follows it is named, and may be cut short.
    static constexpr std::size_t longestInput = std::size_t{1} << 18;
    /// What is said of a file that goes on past `longestInput`, after its name.
    [[nodiscard]] static std::string cutRemark();

    /// No message: no levels, type "UNKNOWN".
    TempDecode() = default;
    /// Any text is either decoded or refused with a `TempDecodeError`.
    explicit TempDecode(std::string_view message);

    /// Empty when the message has none.
    [[nodiscard]] const std::string& abrHeader() const { return _abrHeader; }
    /// The block and station number IIiii of a TEMP.
    [[nodiscard]] const std::string& bsn() const { return _bsn; }
    /// Of a TEMP SHIP or TEMP MOBIL.
    [[nodiscard]] const std::string& callSign() const { return _callSign; }
    /// Degrees north and east; 0 when the message gives no position.
    [[nodiscard]] double latitude() const { return _latitude.value_or(0); }
    [[nodiscard]] double longitude() const { return _longitude.value_or(0); }
    [[nodiscard]] bool hasLatitude() const { return _latitude.has_value(); }
    [[nodiscard]] bool hasLongitude() const { return _longitude.has_value(); }
    [[nodiscard]] int dayOfMonth() const { return _dayOfMonth; }
    [[nodiscard]] bool windsInKnots() const { return _windsInKnots; }
    /// The nominal hour of section 1; -1 for an empty message.
    [[nodiscard]] int obsHour() const { return _obsHour; }
    /// The launch time of section 7 as hour × 100 + minute; -1 without that section.
    [[nodiscard]] int obsTime() const { return _obsTime; }
    /// False too for "8////", which `obsTime` gives as 0.
    [[nodiscard]] bool hasObsTime() const { return _hasObsTime; }

    /// Nothing when no part has section 7.
    [[nodiscard]] const std::optional<SoundingSystem>& soundingSystem() const { return _soundingSystem; }
    /// Nothing without a part B.
    [[nodiscard]] const std::optional<MeasuringEquipment>& measuringEquipment() const { return _equipment; }
    /// °C, of the 9snTwTwTw group after section 7's launch time; nothing without one or where it is "/".
    [[nodiscard]] std::optional<double> seaTemperature() const { return _seaTemperature; }

    /// The launch, in UTC. The message names a day and a nominal hour: they are placed in the last month
    /// that has that day and in which the launch is no later than `processingTime` (seconds since 1970),
    /// which may be set by hand a little before it: 3 hours. The nominal hour may lie after the processing.
    /// A sonde goes up before its nominal hour, for 00 UTC the evening before: a launch time more than 12
    /// hours past the nominal hour is of the day before. Without a day, only the hour and minute are known;
    /// the year and month are then those of 1970-01. Without a launch time, the nominal day and hour.
    [[nodiscard]] UtcTime launchDate(std::int64_t processingTime) const;
    /// Section 7 codes the launch time, or a figure of it, with "/": when the sonde went up is not known.
    [[nodiscard]] bool launchTimeMissing() const { return _launchTimeMissing; }
    /// Of a TEMP DROP's 61616 mission line: the agency and aircraft ("AF302"), empty where it names none,
    /// and the observation number of its "OB 03".
    [[nodiscard]] const std::string& aircraft() const { return _aircraft; }
    [[nodiscard]] std::optional<int> observationNumber() const { return _observationNumber; }

    [[nodiscard]] WMO_MESSAGE_TYPE messageType() const { return _messageType; }
    /// "TEMP", "TEMP SHIP", "TEMP DROP", "TEMP MOBIL" or "UNKNOWN".
    [[nodiscard]] std::string wmoType() const;

    /// Type after type, and within a type in the order of the message.
    [[nodiscard]] const std::vector<Level>& allLevels() const { return _levels; }
    [[nodiscard]] std::vector<Level> levels(const std::set<LEVEL_TYPE>& types) const;
    /// The surface, mandatory and significant levels merged into one level for each pressure, lowest
    /// pressure first. Where they disagree, the later in `allLevels()` holds.
    [[nodiscard]] std::vector<Level> profile() const;

    /// Every code group of the message.
    [[nodiscard]] const std::vector<std::string>& tokens() const { return _tokens; }

    /// A NIL report: parts, but none of them with an observation (NIL, or a regional group in its place).
    [[nodiscard]] bool isNil() const { return _parts > 0 && _observedParts == 0; }
    /// What the decoder passed over that was neither a section it reads nor one that it may leave unread,
    /// one sentence each.
    [[nodiscard]] const std::vector<std::string>& skipped() const { return _skipped; }

    /// Whether the text, the first lines of a file, begins as a message does: with the first part
    /// identifier after no more than a starting line (SOH, ZCZC, a channel number) and a heading.
    [[nodiscard]] static bool beginsWithPart(std::string_view text);

private:
    class Decoder;

    std::string _abrHeader;
    std::string _bsn;
    std::string _callSign;
    std::optional<double> _latitude;
    std::optional<double> _longitude;
    int _dayOfMonth = 0;
    bool _windsInKnots = false;
    int _obsHour = -1;
    int _obsTime = -1;
    bool _hasObsTime = false;
    bool _launchTimeMissing = false;
    std::optional<SoundingSystem> _soundingSystem;
    std::optional<MeasuringEquipment> _equipment;
    std::optional<double> _seaTemperature;
    std::string _aircraft;
    std::optional<int> _observationNumber;
    WMO_MESSAGE_TYPE _messageType = WMO_MESSAGE_TYPE::Unknown;
    std::vector<std::string> _tokens;
    std::vector<Level> _levels;
    int _parts = 0;
    int _observedParts = 0;
    std::vector<std::string> _skipped;
};

/// The profile, one line for each pressure.
std::ostream& operator<<(std::ostream& out, const TempDecode& message);

} // namespace veyra
