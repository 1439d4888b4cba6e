// The round trip of a random sounding through the TEMP encoder and decoder. What the encoder codes must
// decode to what it was given, within the resolution of the code; a drop's remarks too.
#include "core/met/Thermo.h"
#include "core/tempdecode/TempDecode.h"
#include "core/wmo/WMOsection10.h"
#include "support/fuzz/RandomSounding.h"
#include "support/fuzz/StageChecks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace veyra::test {

namespace {

using enum LevelFieldId;
using Decoded = TempDecode::Level;
using Field = TempDecode::LEVEL_FIELD;
using Kind = TempDecode::LEVEL_TYPE;

struct Resolution {
    bool knots;

    /// Whole hPa up to 100 hPa, tenths above. Since "000" is 100 hPa, 99.95 hPa and more are coded 99.9,
    /// and a tropopause or maximum wind there 99.8, since "88999" and "77999" say there is none.
    [[nodiscard]] static double pres(double p) { return p < 100 ? (p > 99.75 ? 0.25 : 0.05) : 0.5; }
    /// Metres up to 500 hPa, decametres above.
    [[nodiscard]] static double height(double p) { return p > 500 ? 0.5 : 5; }
    /// Half a knot or half a m/s.
    [[nodiscard]] double wspd() const { return knots ? 0.26 : 0.5; }
};

/// Nothing when the user tagged the field or its level, which keeps it out of the message.
std::optional<double> reported(const Level& level, LevelFieldId id)
{
    return level.tag() ? std::nullopt : level.getFieldData(id);
}

bool near(std::optional<double> given, double decoded, double tolerance)
{
    return given && std::abs(*given - decoded) <= tolerance + 1e-9;
}

bool thermoAgrees(const Decoded& decoded, const Level& level)
{
    const auto t = reported(level, Tdry);
    const auto rh = reported(level, RH);
    const auto p = level.getFieldData(Pres);
    if (const auto height = decoded.field(Field::Height);
        height && !near(reported(level, Alt), *height, Resolution::height(p.value_or(0))))
        return false;
    const auto decodedT = decoded.field(Field::Tdry);
    if (decodedT && !near(t, *decodedT, 0.15))
        return false;
    // The depression is coded in tenths up to 5 °C and in whole degrees up to 49 °C, where the code ends.
    const auto dewPoint = decoded.field(Field::Dp);
    if (!dewPoint)
        return true;
    if (!decodedT || !t || !rh)
        return false;
    const double depression = dewPtDepression(*t, *rh);
    return near(std::min(depression, 49.0), *decodedT - *dewPoint, depression <= 5 ? 0.05 : 0.5);
}

bool windAgrees(const Decoded& decoded, const Level& level, const Resolution& resolution)
{
    const auto speed = decoded.field(Field::Wspd);
    if (speed && !near(reported(level, Wspd), *speed, resolution.wspd()))
        return false;
    const auto direction = decoded.field(Field::Wdir);
    if (!direction || speed.value_or(0) < 0.5)
        return true;
    const auto given = reported(level, Wdir);
    return given && std::abs(std::remainder(*given - *direction, 360.0)) <= 2.5 + 1e-9;
}

bool hasThermo(const Decoded& decoded)
{
    return decoded.field(Field::Tdry) || decoded.field(Field::Dp) || decoded.field(Field::Height);
}

bool hasWind(const Decoded& decoded)
{
    return decoded.field(Field::Wspd) || decoded.field(Field::Wdir);
}

/// The types of level that a decoded level may have come from.
bool mayStemFrom(Kind decoded, LevelType type)
{
    switch (decoded) {
    case Kind::Surface:
        return type == LevelType::SurfaceThermo || type == LevelType::SurfaceWinds ||
               type == LevelType::ExtrapolatedSfcPres;
    case Kind::Mandatory:
        return type == LevelType::Standard;
    case Kind::Tropopause:
        return type == LevelType::Tropopause;
    case Kind::MaxWind:
        return type == LevelType::MaximumWind;
    default:
        return type < LevelType::LastWindAltitude;
    }
}

/// Some level of a type that `decoded` can stem from agrees with its pressure and with one group of its
/// fields. The surface winds have a pressure of their own. A tagged standard level is still coded, without
/// its values.
bool found(const Decoded& decoded, const Levels& levels, const Resolution& resolution, bool wind)
{
    const double p = decoded.field(Field::Pres).value_or(missingValue);
    return std::ranges::any_of(levels.levels, [&](const Level& level) {
        if (!mayStemFrom(decoded.type, level.levelType()))
            return false;
        const bool surfaceWind = wind && decoded.type == Kind::Surface;
        if (!surfaceWind && !near(level.getFieldData(Pres), p, Resolution::pres(p)))
            return false;
        return wind ? windAgrees(decoded, level, resolution) : thermoAgrees(decoded, level);
    });
}

std::string describe(const Decoded& decoded)
{
    std::ostringstream text;
    text << decoded.name();
    for (const auto& [field, value] : decoded.fields)
        text << ' ' << Decoded::fieldName(field) << '=' << value;
    return text.str();
}

/// The levels of the types that `decoded` may stem from at its pressure, as the encoder was given them.
std::string candidates(const Decoded& decoded, const Levels& levels)
{
    const double p = decoded.field(Field::Pres).value_or(missingValue);
    std::ostringstream text;
    for (const Level& level : levels.levels) {
        if (!mayStemFrom(decoded.type, level.levelType()) || !near(level.getFieldData(Pres), p, 1))
            continue;
        text << "\n  given " << level.LTname();
        for (int id = 0; id < static_cast<int>(LevelFieldId::None); ++id)
            if (const auto value = level.getFieldData(static_cast<LevelFieldId>(id)))
                text << ' ' << Level::LFname(static_cast<LevelFieldId>(id)) << '=' << *value;
    }
    return text.str();
}

std::string unknownLevel(const TempDecode& message, const Levels& levels)
{
    const Resolution resolution{message.windsInKnots()};
    for (const Decoded& decoded : message.allLevels()) {
        if (decoded.type > Kind::MaxWind || !decoded.field(Field::Pres))
            continue;
        const bool thermo = hasThermo(decoded) || !hasWind(decoded);
        if ((thermo && !found(decoded, levels, resolution, false)) ||
            (hasWind(decoded) && !found(decoded, levels, resolution, true)))
            return "no level was coded as " + describe(decoded) + candidates(decoded, levels);
    }
    return {};
}

/// The level that each remark of a drop is made from; any other comes from the surface.
constexpr std::pair<Kind, LevelType> remarkSources[] = {
    {Kind::LayerWind150m, LevelType::MeanWind150m},   {Kind::DeepLayerWind, LevelType::DeepLayerMeanWind},
    {Kind::MeanBLWind, LevelType::MeanBLWind},        {Kind::LastWindHeight, LevelType::LastWindAltitude},
    {Kind::ReleasePoint, LevelType::ReleaseLocation}, {Kind::SplashPointRawGps, LevelType::SplashLocation},
};

std::optional<Level> remarkSource(Kind kind, const Levels& levels)
{
    const auto source = std::ranges::find(remarkSources, kind, &std::pair<Kind, LevelType>::first);
    const LevelType type = source == std::end(remarkSources) ? LevelType::SurfaceThermo : source->second;
    constexpr double anyPressure = 2000;
    const std::vector<Level> found = levels.subsetByType(type, 0, anyPressure, false);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

/// Seconds of the day at which a level lies, from the launch time.
double secondOfDay(const Level& level, const SndMetaData& meta)
{
    const double launch = meta.hour * 3600 + meta.min * 60 + meta.sec;
    return std::fmod(launch + reported(level, Time).value_or(0) + 86400, 86400.0);
}

/// hhmmss, or hhmm, as a number: the seconds of the day.
double decodedSecondOfDay(double figures, bool withSeconds)
{
    const int value = static_cast<int>(figures) * (withSeconds ? 1 : 100);
    return value / 10000 * 3600 + value / 100 % 100 * 60 + value % 100;
}

bool remarkAgrees(const Decoded& decoded, const Level& level, const Resolution& resolution,
                  const SndMetaData& meta)
{
    const auto near100 = [&](LevelFieldId id, Field field, double tolerance) {
        const auto value = decoded.field(field);
        return !value || near(reported(level, id), *value, tolerance);
    };
    // The three figures of a layer's pressure read 99 hPa as 1099 hPa. Only a drop that fails above
    // 100 hPa has such a layer, and no code can tell the two.
    const auto layerNear = [&](LevelFieldId id, Field field) {
        const auto given = reported(level, id);
        const auto value = decoded.field(field);
        return near100(id, field, 0.5) ||
               (given && value && *given < 99.5 && near(*given + 1000, *value, 0.5));
    };
    if (hasWind(decoded) && !windAgrees(decoded, level, resolution))
        return false;
    // WL150 gives the height truncated, LST WND rounded; DLM WND its layer in whole hPa.
    const double height = decoded.type == Kind::LayerWind150m ? 1 : 0.5;
    if (!near100(Alt, Field::Height, height) || !layerNear(PresBot, Field::Pres) ||
        !layerNear(PresTop, Field::Pres2) || !near100(Latitude, Field::Lat, 0.005) ||
        !near100(Longitude, Field::Lon, 0.005))
        return false;
    const auto time = decoded.field(Field::Time);
    if (!time)
        return true;
    const bool withSeconds = decoded.type != Kind::SplashPointWindInteg;
    const double apart = std::abs(decodedSecondOfDay(*time, withSeconds) - secondOfDay(level, meta));
    return std::min(apart, 86400 - apart) <= (withSeconds ? 1 : 60);
}

std::string unknownRemark(const TempDecode& message, const Levels& levels, const SndMetaData& meta)
{
    const Resolution resolution{message.windsInKnots()};
    for (const Decoded& decoded : message.allLevels()) {
        if (decoded.type <= Kind::MaxWind)
            continue;
        const auto source = remarkSource(decoded.type, levels);
        if (!source || !remarkAgrees(decoded, *source, resolution, meta))
            return "no level was coded as the remark " + describe(decoded);
    }
    return {};
}

std::string missedStandardLevel(const TempDecode& message, const Levels& levels)
{
    std::set<double> decoded;
    for (const Decoded& level : message.levels({Kind::Mandatory}))
        decoded.insert(level.field(Field::Pres).value_or(missingValue));
    for (const Level& level : levels.subsetByType(LevelType::Standard))
        if (const auto p = level.getFieldData(Pres); p && reported(level, Tdry) && !decoded.contains(*p))
            return "the standard level at " + std::to_string(*p) + " hPa was not coded";
    return {};
}

/// The user's tags, which a find may need to be understood.
std::string tags(const Levels& levels)
{
    std::ostringstream text;
    for (const Level& level : levels.levels) {
        const double p = level.getField(Pres) ? level.getField(Pres)->value() : missingValue;
        if (level.tag())
            text << "\n  tagged " << level.LTname() << " at " << p << " hPa";
        for (int id = 0; id < static_cast<int>(LevelFieldId::None); ++id)
            if (const LevelField* field = level.getField(static_cast<LevelFieldId>(id));
                field && field->tag())
                text << "\n  tagged " << Level::LFname(field->id()) << " of " << level.LTname() << " at " << p
                     << " hPa";
    }
    return text.str();
}

} // namespace

std::string checkRoundTrip(std::span<const std::uint8_t> bytes)
{
    FuzzBytes input(bytes);
    const RandomSounding sounding(input);
    const Levels levels = sounding.levels();
    WMO coded(levels, sounding.type, sounding.meta);
    for (WMOsection* section : coded.findSection(10))
        set62626(*section, {}, levels, sounding.meta);
    const std::string text = coded.text(true);
    try {
        const TempDecode message(text);
        std::string fault = unknownLevel(message, levels);
        if (fault.empty())
            fault = missedStandardLevel(message, levels);
        if (fault.empty())
            fault = unknownRemark(message, levels, sounding.meta);
        return fault.empty() ? "" : fault + tags(levels) + "\nin\n" + text;
    } catch (const TempDecodeError& error) {
        return std::string("the decoder refuses the encoder's message: ") + error.what() + tags(levels) +
               "\nin\n" + text;
    }
}

} // namespace veyra::test
