#include "core/levels/Levels.h"
#include "core/met/Thermo.h"
#include "core/met/Wind.h"
#include "core/model/Series.h"
#include "core/model/SndMetaData.h"
#include "core/model/Summary.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/StatusAgent.h"
#include "core/wmo/WMO.h"
#include "core/wmo/WMOsection10.h"
#include "support/flight/Flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace veyra {
namespace {

using enum LevelType;
using enum LevelFieldId;
using Type = TempDecode::LEVEL_TYPE;
using Field = TempDecode::LEVEL_FIELD;

constexpr double standardPressures[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                                        70,   50,  30,  20,  10,  7,   5,   3,   2,   1};

struct Profile {
    double surface = 1012; ///< hPa, at sea level
    double top = 1;        ///< hPa
    double windTop = 1;    ///< hPa
};

/// What a receiver that splits at blanks and line ends reads.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        found.push_back(word);
    return found;
}

std::vector<std::string> wordsOfGroups(const WMO& message)
{
    std::string text;
    for (const WMOpart& part : message.parts)
        for (const WMOsection& section : part.sections)
            for (const WMOcodeGroup& group : section.groups)
                text += group.text() + " ";
    return words(text);
}

/// A height within what the code form expects of each standard level.
double heightOf(double p, double surface)
{
    const double scaleHeights = std::log(surface / p);
    return scaleHeights < 2 ? 8300 * scaleHeights - 350 * scaleHeights * scaleHeights
                            : 15200 + 6600 * (scaleHeights - 2);
}

/// The values wander over their whole ranges, since the code cares for none of them being likely.
Level levelAt(LevelType type, double p, const Profile& profile, bool withThermo, bool withWind)
{
    Level level(type, {{Pres, p}});
    if (withThermo) {
        level.setField(Tdry, -28 + 55 * std::cos(p));
        level.setField(RH, 60 + 39 * std::sin(3 * p));
    }
    if (withWind && p >= profile.windTop) {
        level.setField(Wspd, 46 + 45 * std::sin(7 * p));
        level.setField(Wdir, std::fmod(47.3 * p, 360));
    }
    return level;
}

std::vector<Level> levelsOf(const Profile& profile)
{
    std::vector<Level> levels = {levelAt(SurfaceThermo, profile.surface, profile, true, false),
                                 levelAt(SurfaceWinds, profile.surface, profile, false, true)};
    for (const double p : standardPressures) {
        if (p < profile.top)
            break;
        const bool reached = p <= profile.surface;
        levels.push_back(levelAt(Standard, p, profile, reached, reached));
        if (reached || profile.surface >= 949.5)
            levels.back().setField(Alt, heightOf(p, profile.surface));
    }
    for (double p = profile.surface - 7.3; p >= profile.top; p *= 0.83) {
        levels.push_back(levelAt(GDLTemperature, p, profile, true, false));
        if (p >= profile.windTop)
            levels.push_back(levelAt(GDLWindSpeed, p, profile, false, true));
    }
    for (const double p : {226.4, 100.0, 77.77}) {
        if (p >= profile.top)
            levels.push_back(levelAt(Tropopause, p, profile, true, true));
        if (p >= profile.windTop && p <= 100)
            levels.push_back(levelAt(MaximumWind, p, profile, false, true));
    }
    return levels;
}

bool agrees(std::optional<double> decoded, std::optional<double> coded, double tolerance)
{
    return std::abs(decoded.value_or(missingValue) - coded.value_or(missingValue)) <= tolerance;
}

/// Within the precision of the code.
bool matches(const TempDecode::Level& decoded, const Level& level)
{
    const double p = *level.getFieldData(Pres);
    const auto t = level.getFieldData(Tdry);
    const double dewPoint = t ? dewPt(*t, *level.getFieldData(RH)) : missingValue;
    auto direction = level.getFieldData(Wdir);
    if (direction && *direction <= 2.5)
        *direction += 360;
    // Half a knot is 0.26 m/s. A dew point has the errors of both TTT and DD.
    return agrees(decoded.field(Field::Pres), p, p < 100 ? 0.05 : 0.5) &&
           agrees(decoded.field(Field::Height), level.getFieldData(Alt), p > 500 ? 0.5 : 5) &&
           agrees(decoded.field(Field::Tdry), t, 0.15) && agrees(decoded.field(Field::Dp), dewPoint, 0.65) &&
           agrees(decoded.field(Field::Wspd), level.getFieldData(Wspd), 0.26) &&
           agrees(decoded.field(Field::Wdir), direction, 2.5);
}

void expectRoundTrip(const Profile& profile, TempMsgType type)
{
    const std::vector<Level> levels = levelsOf(profile);
    const std::string text = WMO(Levels(levels), type, SndMetaData{.day = 12}).text(true);
    SCOPED_TRACE(text);
    const TempDecode message(text);

    const std::map<LevelType, Type> decodedAs = {
        {Standard, Type::Mandatory}, {Tropopause, Type::Tropopause}, {MaximumWind, Type::MaxWind}};
    std::size_t found = 0;
    for (const Level& level : levels) {
        if (level.empty() && !level.getFieldData(Alt))
            continue;
        const auto entry = decodedAs.find(level.levelType());
        const auto candidates =
            message.levels({entry == decodedAs.end() ? Type::Significant : entry->second});
        const auto count = std::count_if(candidates.begin(), candidates.end(),
                                         [&](const auto& decoded) { return matches(decoded, level); });
        EXPECT_EQ(count, 1) << level.LTname() << " at " << *level.getFieldData(Pres);
        ++found;
    }

    const auto surface = message.levels({Type::Surface});
    ASSERT_EQ(surface.size(), 1U);
    EXPECT_TRUE(matches(surface[0], levelAt(SurfaceThermo, profile.surface, profile, true, true)));
    EXPECT_EQ(message.allLevels().size(), found + 1);
}

TEST(RoundTrip, OfEveryCodeFormWithDefaultTexts)
{
    for (const auto type :
         {TempMsgType::Temp, TempMsgType::TempShip, TempMsgType::TempMobil, TempMsgType::TempDrop})
        expectRoundTrip({}, type);
}

TEST(RoundTrip, WhereverTheSoundingAndItsWindsEnd)
{
    for (const double top : standardPressures)
        for (const double windTop : standardPressures)
            if (windTop >= top)
                expectRoundTrip({.top = top, .windTop = windTop}, TempMsgType::Temp);
}

TEST(RoundTrip, FromADeepLowToAStrongHigh)
{
    for (double surface = 870; surface < 1060; surface += 4) {
        expectRoundTrip({.surface = surface, .top = 700, .windTop = 700}, TempMsgType::TempDrop);
        expectRoundTrip({.surface = surface, .top = 500, .windTop = 500}, TempMsgType::Temp);
    }
}

Levels computedLevels(const test::Flight& flight)
{
    Series pres, tdry, rh, wspd, wdir, u, v, alt, lat, lon, dz;
    for (const test::Record& r : flight.truth) {
        const WindComponents wind = UandV(r.wspd, r.wdir);
        const std::pair<Series*, double> samples[] = {
            {&pres, r.pres}, {&tdry, r.tdry}, {&rh, r.rh},   {&wspd, r.wspd}, {&wdir, r.wdir}, {&u, wind.u},
            {&v, wind.v},    {&alt, r.alt},   {&lat, r.lat}, {&lon, r.lon},   {&dz, r.dz}};
        for (const auto& [series, value] : samples)
            series->appendValue(value, r.time);
    }
    StatusAgent silence;
    Summary summary;
    return {silence,
            summary,
            {pres, tdry, rh, wspd, wdir, u, v, alt, lat, lon, dz},
            {1, 1, 10, 5, 5, 10, flight.ascending}};
}

TEST(RoundTrip, OfComputedLevelsGivesTheAtmosphereBack)
{
    const struct {
        test::Flight flight;
        TempMsgType type;
        std::size_t standardLevels;
    } cases[] = {{test::drop(), TempMsgType::TempDrop, 9},
                 {test::ascent({.startHeight = 1700, .burstHeight = 37000}), TempMsgType::TempMobil, 15}};
    for (const auto& c : cases) {
        const std::string text = WMO(computedLevels(c.flight), c.type, SndMetaData{.day = 12}).text();
        SCOPED_TRACE(text);
        const TempDecode message(text);
        EXPECT_EQ(message.levels({Type::Mandatory}).size(), c.standardLevels);
        EXPECT_GT(message.levels({Type::Significant}).size(), 8U);
        for (const auto& level : message.levels({Type::Mandatory})) {
            const test::Air air = test::airAtPressure(level.field(Field::Pres).value());
            EXPECT_NEAR(level.field(Field::Height).value(), air.height, 5.5);
            EXPECT_NEAR(level.field(Field::Tdry).value(), air.tdry, 0.2);
            EXPECT_NEAR(level.field(Field::Wspd).value(), air.wspd, 0.4);
        }
    }
}

TEST(RoundTrip, OfPositionsInAllQuadrants)
{
    for (const double lat : {-89.97, -33.86, -0.04, 19.96, 90.0}) {
        for (const double lon : {-179.99, -80.12, 0.0, 151.21}) {
            SndMetaData meta{.callSign = "DBLK", .min = 31, .hour = 23, .day = 29, .month = 2, .year = 2024};
            meta.launchLat.set(lat);
            meta.launchLon.set(lon);
            const TempDecode message(WMO(Levels(), TempMsgType::TempShip, meta).text());
            EXPECT_NEAR(message.latitude(), lat, 0.05);
            EXPECT_NEAR(message.longitude(), lon, 0.05);
            EXPECT_EQ(message.callSign(), "DBLK");
            EXPECT_EQ(message.dayOfMonth(), 1);
            EXPECT_EQ(message.obsTime(), 2331);
        }
    }
}

TEST(RoundTrip, OfEveryRemarkWhereverTheLinesAreCut)
{
    // A knot is 1852 m an hour.
    const double knots50 = 50 * (1852.0 / 3600);
    const std::vector<Level> common = {
        Level(LastWindAltitude, {{Pres, 1000}, {Alt, 45}}),
        Level(MeanBLWind, {{Pres, 950}, {Wspd, knots50}, {Wdir, 85}}),
        Level(DeepLayerMeanWind, {{Pres, 1013}, {PresBot, 1013}, {PresTop, 65}, {Wspd, knots50}, {Wdir, 0}}),
        Level(MeanWind150m, {{Pres, 1005}, {Alt, 85}, {Wspd, knots50}, {Wdir, 70}}),
        Level(ReleaseLocation, {{Pres, 65}, {Time, -1}, {Latitude, -12.34}, {Longitude, 179.99}})};
    const double decoded50 = knots50;
    const std::vector<TempDecode::Level> expected = {
        {Type::LayerWind150m, {{Field::Wspd, decoded50}, {Field::Wdir, 70}, {Field::Height, 85}}},
        {Type::DeepLayerWind,
         {{Field::Pres, 1013}, {Field::Pres2, 65}, {Field::Wspd, decoded50}, {Field::Wdir, 360}}},
        {Type::MeanBLWind, {{Field::Wspd, decoded50}, {Field::Wdir, 85}}},
        {Type::LastWindHeight, {{Field::Height, 45}}},
        {Type::ReleasePoint, {{Field::Time, 115959}, {Field::Lat, -12.34}, {Field::Lon, 179.99}}}};
    const SndMetaData meta{.hour = 12, .day = 12};

    for (const bool gps : {false, true}) {
        std::vector<Level> given = common;
        given.push_back(Level(gps ? SplashLocation : SurfaceThermo,
                              {{Pres, 1013}, {Time, 754}, {Latitude, -12.3}, {Longitude, -179.95}}));
        std::vector<TempDecode::Level> all = expected;
        all.push_back({gps ? Type::SplashPointRawGps : Type::SplashPointWindInteg,
                       {{Field::Time, gps ? 121234 : 1212}, {Field::Lat, -12.3}, {Field::Lon, -179.95}}});

        const Levels levels(given);
        for (std::size_t shift = 0; shift < 65; ++shift) {
            WMO message(levels, TempMsgType::TempDrop, meta);
            for (WMOsection* section : message.findSection(10)) {
                set61616(*section, "AF300 TODD  0112A        OB 05");
                set62626(*section, {std::string(shift, 'X') + " EYEWALL", 2, true, true, "/////", "SH012025"},
                         levels, meta);
            }
            EXPECT_TRUE(TempDecode(message.text()).allLevels() == all) << message.text();
            EXPECT_EQ(words(message.text()), wordsOfGroups(message)) << message.text();
        }
    }
}

} // namespace
} // namespace veyra
