#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace veyra {

/// The numbers are stored in the sounding database and must not change.
enum class LevelType {
    Standard = 0,
    SurfaceThermo = 1,
    SurfaceWinds = 2,
    ExtrapolatedSfcPres = 3,
    LowermostThermo = 4,
    LowermostWinds = 5,
    UppermostThermo = 6,
    UppermostWinds = 7,
    Mb110Temperature = 8,
    Mb110Winds = 9,
    Tropopause = 10,
    InversionTop = 11,
    InversionBottom = 12,
    MissingTdryTop = 13,
    MissingTdryBottom = 14,
    MissingRHTop = 15,
    MissingRHBottom = 16,
    DoubtfulAltitude = 17,
    DoubtfulTemperature = 18,
    ExtrapolatedAltitude = 19,
    StationBasePressure = 20,
    Freezing = 21,
    GDLTemperature = 22,
    GDLRH = 23,
    GDLWindSpeed = 24,
    GDLWindDirection = 25,
    MaximumWind = 26,
    WindShearAbove = 27,
    WindShearBelow = 28,
    // The remarks of a dropsonde's 62626 group.
    LastWindAltitude = 29,
    MeanWind150m = 30,
    DeepLayerMeanWind = 31,
    MeanBLWind = 32,
    SplashLocation = 33,
    ReleaseLocation = 34,
};

enum class LevelFieldId {
    Time = 0,       ///< s since launch
    Pres = 1,       ///< hPa
    Tdry = 2,       ///< °C
    RH = 3,         ///< %
    Wspd = 4,       ///< m/s
    Wdir = 5,       ///< degrees
    U = 6,          ///< m/s
    V = 7,          ///< m/s
    Alt = 8,        ///< m
    PresTop = 9,    ///< hPa, top of a layer
    PresBot = 10,   ///< hPa, bottom of a layer
    Latitude = 11,  ///< degrees north
    Longitude = 12, ///< degrees east
    None = 13,
};

/// One value of a level. The user sets its tag to keep this value out of the message.
class LevelField {
public:
    LevelField() = default;
    LevelField(LevelFieldId id, double value) : _id(id), _value(value) {}

    [[nodiscard]] LevelFieldId id() const { return _id; }
    [[nodiscard]] double value() const { return _value; }
    void setValue(double value) { _value = value; }
    [[nodiscard]] bool tag() const { return _tag; }
    void setTag(bool excluded) { _tag = excluded; }

private:
    LevelFieldId _id = LevelFieldId::None;
    double _value = 0;
    bool _tag = false;
};

/// One line of a TEMP or TEMP DROP message before it is coded.
class Level {
public:
    /// The fields are set as by `setField`.
    explicit Level(LevelType type,
                   std::initializer_list<std::pair<LevelFieldId, std::optional<double>>> fields = {});

    [[nodiscard]] LevelType levelType() const { return _type; }

    /// The user sets the tag to keep the whole level out of the message.
    [[nodiscard]] bool tag() const { return _tag; }
    void tag(bool excluded) { _tag = excluded; }

    /// A field that exists keeps its tag. Without a finite value the level stays as it is.
    void setField(LevelFieldId id, std::optional<double> value);

    /// Nothing when the field is absent or tagged. The tag of the level plays no part.
    [[nodiscard]] std::optional<double> getFieldData(LevelFieldId id) const;

    /// The stored field, tagged or not; null when absent.
    [[nodiscard]] LevelField* getField(LevelFieldId id);
    [[nodiscard]] const LevelField* getField(LevelFieldId id) const;

    /// True when `getFieldData` gives none of temperature, humidity, wind speed and wind direction.
    [[nodiscard]] bool empty() const;

    [[nodiscard]] std::string LTname() const;
    [[nodiscard]] static std::string LFname(LevelFieldId id);

    /// By pressure (the top of the atmosphere first), time and type; by time alone when either level has
    /// no pressure. Tags play no part. This is no strict weak order: sort with `inMessageOrder`.
    [[nodiscard]] bool operator<(const Level& other) const;
    /// Both have a pressure, and it is the same.
    [[nodiscard]] bool operator==(const Level& other) const;

private:
    LevelType _type;
    std::map<LevelFieldId, LevelField> _fields;
    bool _tag = false;
};

/// The order of a list of levels: those with a pressure first, by pressure, time (none last) and type,
/// then those without one by time. It agrees with `Level::operator<` on levels that have both.
[[nodiscard]] bool inMessageOrder(const Level& a, const Level& b);

} // namespace veyra
