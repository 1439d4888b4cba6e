#include "core/levels/Levels.h"
#include "core/products/DecodedBufr.h"
#include "core/products/ProductFixture.h"
#include "core/products/bufr/VeyraToBUFR.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/RevisionInfo.h"
#include "support/flight/Atmosphere.h"

#include <numeric>

namespace veyra {
namespace {

using test::DecodedBufr;
using testing::ElementsAre;
using testing::HasSubstr;
using enum LevelFieldId;

constexpr const char* significance = "extendedVerticalSoundingSignificance";

// Flag table 0 08 042.
constexpr int surface = 131072;
constexpr int standard = 65536;
constexpr int maximumWind = 16384;
constexpr int significantWind = 2048;
constexpr int release = 8;

auto near(const std::vector<double>& expected, double tolerance = 1e-7)
{
    return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

class BufrProduct : public test::ProductFixture {
protected:
    void SetUp() override
    {
        ProductFixture::SetUp();
        metadata = control.getSndMetaData(true);
    }

    /// Through the product writer, with the controller's metadata and options.
    DecodedBufr written(const Levels* levels = nullptr)
    {
        std::ostringstream out;
        EXPECT_EQ(writeProduct(ProductFormat::Bufr, "product", out, {profile, control, levels}).error, "");
        return DecodedBufr(out.str());
    }

    /// With `metadata`, and no attributes but these.
    DecodedBufr converted(const EditorControl::Attributes& attributes = {}, const Levels* levels = nullptr)
    {
        const auto convert = [&](VeyraToBUFR&& converter) {
            converter.process(metadata, attributes, levels, profile);
            return DecodedBufr(converter.save());
        };
        return metadata.ascending ? convert(VeyraToBUFR_BC25("")) : convert(VeyraToBUFR_BC26(""));
    }

    static void expectNumbers(const DecodedBufr& message,
                              std::initializer_list<std::pair<const char*, std::vector<double>>> expected)
    {
        for (const auto& [key, values] : expected)
            EXPECT_THAT(message.numbers(key), near(values)) << key;
    }

    const EditorControl::Attributes resampled{{"ResampleBufr", "1"}};
    const test::ScopedEnv noChosenTables{"BUFR_TABLES", std::nullopt};
    SndMetaData metadata;
};

TEST_F(BufrProduct, ADropIsATempDropMessageFromTheSurfaceUpwards)
{
    const test::GermanLocale german;
    config.set("ObsNum", 12);
    config.set("BufrOrigCenter", 7);
    const DecodedBufr message = written();

    expectNumbers(message, {{"edition", {4}},
                            {"masterTablesVersionNumber", {25}},
                            {"localTablesVersionNumber", {0}},
                            {"bufrHeaderCentre", {7}},
                            {"bufrHeaderSubCentre", {0}},
                            {"updateSequenceNumber", {0}},
                            {"localSectionPresent", {0}},
                            {"dataCategory", {2}},
                            {"internationalDataSubCategory", {7}},
                            {"dataSubCategory", {0}},
                            {"numberOfSubsets", {1}},
                            {"compressedData", {0}},
                            {"correctionAlgorithmsForHumidityMeasurements", {0}},
                            {"geopotentialHeightCalculation", {0}},
                            {"observationSequenceNumber", {12}},
                            {"radiosondeType", {90}},
                            {"solarAndInfraredRadiationCorrection", {0}},
                            {"trackingTechniqueOrStatusOfSystem", {8}},
                            {"measuringEquipmentType", {0}},
                            {"timeSignificance", {18}},
                            {"year", {2008}},
                            {"month", {2}},
                            {"day", {29}},
                            {"hour", {23}},
                            {"minute", {59}},
                            {"second", {58}},
                            {"latitude", {10.99999}},
                            {"longitude", {-105.25}},
                            {"heightOfStationGroundAboveMeanSeaLevel", {none}},
                            {"height", {9612}},
                            {"timePeriod", {2, 0}},
                            {significance, {0, release}},
                            {"pressure", {100000, 30000}},
                            {"nonCoordinateGeopotentialHeight", {110, 9612}},
                            {"latitudeDisplacement", {-22.49999, 0}},
                            {"longitudeDisplacement", {-75.62654, 0}},
                            {"airTemperature", {293.15, 243.15}},
                            {"windDirection", {37, 270}},
                            {"windSpeed", {5, 20}},
                            {"delayedDescriptorReplicationFactor", {0}}});
    EXPECT_THAT(message.numbers("dewpointTemperature"), near({282.42, 243.15}, 0.011));
    EXPECT_THAT(message.numbers("unexpandedDescriptors"), ElementsAre(1081, 2017, 25061, 2191, 1023, 309053));
    EXPECT_EQ(message.text("typicalDate") + message.text("typicalTime"), "20080229235958");
    EXPECT_EQ(message.text("radiosondeSerialNumber"), "123");
    EXPECT_EQ(message.text("softwareVersionNumber"), "Veyra" + RevisionInfo::aev());
    EXPECT_EQ(message.text("aircraftFlightNumber"), "AF001");
}

TEST_F(BufrProduct, AnAscentIsATempMessageThatNamesItsStation)
{
    config.set("BSN", "03005");
    config.set("CallSign", "DBLK");
    config.set("TempMsgType", 1);
    process(shortAscent());
    const DecodedBufr message = written();

    EXPECT_THAT(message.numbers("unexpandedDescriptors"), ElementsAre(1081, 2017, 25061, 2191, 309052));
    EXPECT_EQ(message.text("shipOrMobileLandStationIdentifier"), "DBLK");
    expectNumbers(message, {{"internationalDataSubCategory", {5}},
                            {"bufrHeaderCentre", {65535}},
                            {"blockNumber", {3}},
                            {"stationNumber", {5}},
                            {"correctionAlgorithmsForHumidityMeasurements", {3}},
                            {"solarAndInfraredRadiationCorrection", {4}},
                            {"latitude", {16.25}},
                            {"height", {10}},
                            {"cloudType", {none, none, none}},
                            {"oceanographicWaterTemperature", {none}},
                            {significance, {0, 0}},
                            {"pressure", {30000, 100000}},
                            {"delayedDescriptorReplicationFactor", {0}}});
}

TEST_F(BufrProduct, CodesWhatTheOptionsSayOrLeavesItMissing)
{
    const struct {
        bool ascending;
        const char *attribute, *text, *key;
        double expected;
    } cases[] = {
        {true, "TempMsgType", "0", "internationalDataSubCategory", 4},
        {true, "TempMsgType", "2", "internationalDataSubCategory", 6},
        {true, "TempMsgType", "3", "internationalDataSubCategory", 0},
        {true, "BSN", "99999", "blockNumber", none},
        {true, "BSN", "7246", "stationNumber", none},
        {true, "BSN", "-7246", "blockNumber", none},
        {false, "ObsNum", "-999", "observationSequenceNumber", 99},
        {false, "ObsNum", "1e+06", "observationSequenceNumber", none},
        {false, "BufrOrigCenter", "98.7", "bufrHeaderCentre", 98},
        {false, "BufrOrigCenter", "65543", "bufrHeaderCentre", 65535},
    };
    for (const auto& c : cases) {
        metadata.ascending = c.ascending;
        EXPECT_EQ(converted({{c.attribute, c.text}}).number(c.key), c.expected)
            << c.attribute << "=" << c.text;
    }
}

TEST_F(BufrProduct, FitsTheTextsOfTheMetadataToTheirElements)
{
    metadata.ascending = true;
    metadata.sondeId = "12345678901234567890123";
    metadata.callSign = "CALL";
    metadata.WMOsondeType = "96";
    metadata.WMOtrackingType = "//";
    const DecodedBufr message = converted();
    EXPECT_EQ(message.text("radiosondeSerialNumber"), "12345678901234567890");
    EXPECT_EQ(message.text("shipOrMobileLandStationIdentifier"), "");
    expectNumbers(message, {{"radiosondeType", {96}}, {"trackingTechniqueOrStatusOfSystem", {none}}});

    metadata = {};
    EXPECT_EQ(converted().text("shipOrMobileLandStationIdentifier"), "");
    metadata.WMOsondeType = metadata.WMOtrackingType = "";
    expectNumbers(converted(), {{"radiosondeType", {9}}, {"trackingTechniqueOrStatusOfSystem", {19}}});
}

TEST_F(BufrProduct, IsHeadedByTheLaunchTimeUnlessTheClockIsPinned)
{
    EXPECT_EQ(written().heading, "IUDA01 KWBC 020000\r\r\n");

    const test::ScopedEnv unpinned("VEYRA_OVERRIDE_PROCESSING_TIME", std::nullopt);
    config.set("BufrOrigCenterICAO", "EDZW");
    config.set("BufrAbrHdr", "");
    EXPECT_EQ(written().heading, "UZPN13 EDZW 292359\r\r\n");

    config.set("BufrAddAbrHdr", 0);
    EXPECT_EQ(written().heading, "");
}

TEST_F(BufrProduct, AveragesEachSecondWindsByComponentsAndLongitudesTheShortWay)
{
    metadata.ascending = true;
    metadata.launchLon.set(179.99);
    profile = {.time = {-0.5, 0.5, 1.2, 1.7, 2, 3.1, 3.6, none},
               .pres = {1000, 998, 990, NAN, none, 980, 979, 978},
               .wspd = {10, 10, 10, 10, none, 4, 4, none},
               .wdir = {350, 10, 270, 270, none, 90, 270, none},
               .lon = {179.99, 179.99, 179.98, -179.96, none, none, -179.98, none}};
    expectNumbers(converted(resampled), {{"timePeriod", {1, 2, 4}},
                                         {"pressure", {99900, 99000, 97900}},
                                         {"windDirection", {360, 270, 0}},
                                         {"windSpeed", {9.8, 10, 0}},
                                         {"longitudeDisplacement", {0, 0.02, 0.03}}});
}

TEST_F(BufrProduct, CodesMissingWhatAnElementCannotHold)
{
    metadata.ascending = true;
    profile = {.time = {-1, 24573, 24574, none, NAN},
               .pres = {0, 1638.2, 1638.3, -0.1, 1e300},
               .tdry = {-273.15, 382.19, 382.3, -274, INFINITY},
               .wspd = {0.04, 409.4, 409.5, -1, 3},
               .wdir = {123, 0.4, 359.6, 400, NAN},
               .alt = {-1000, 130070, 130071, -1001, -1e300}};
    expectNumbers(converted(), {{"timePeriod", {0, 24574, none, none, none}},
                                {"pressure", {0, 163820, none, none, none}},
                                {"airTemperature", {0, 655.34, none, none, none}},
                                {"windSpeed", {0, 409.4, none, none, 3}},
                                {"windDirection", {0, 360, 360, none, none}},
                                {"nonCoordinateGeopotentialHeight", {-1000, 130070, none, none, none}}});
}

TEST_F(BufrProduct, FlagsEachTypeOfLevel)
{
    // The bits of each LevelType, in the order of their numbers. The surface wind is not at the surface's
    // time, so it is a wind level of its own.
    const std::vector<std::vector<int>> bits = {{2}, {1},  {7}, {},  {},  {},   {5, 6}, {14}, {5, 6}, {7},
                                                {3}, {5},  {5}, {8}, {9}, {10}, {11},   {},   {5},    {},
                                                {},  {16}, {5}, {6}, {7}, {7},  {4},    {},   {},     {}};
    metadata.ascending = true;
    profile = {};
    Levels levels;
    std::vector<double> expected;
    for (int type = 0; const std::vector<int>& ofType : bits) {
        levels.levels.push_back(Level(LevelType(type), {{Time, type}, {Pres, 900 - type}, {Tdry, 0}}));
        if (!ofType.empty())
            expected.push_back(std::accumulate(ofType.begin(), ofType.end(), 0,
                                               [](int flags, int bit) { return flags + (262144 >> bit); }));
        ++type;
    }
    EXPECT_EQ(converted({}, &levels).numbers(significance), expected);
}

TEST_F(BufrProduct, LevelsOfOneSecondShareASampleOnlyAtOnePressure)
{
    profile = {.time = {-1, 0, 1, 1.5, 3},
               .pres = {848, 849, 850, 851, 853},
               .tdry = {8, 9, 10, 11, 13},
               .wspd = {none, none, none, none, 6},
               .wdir = {none, none, none, none, 90}};
    const Levels levels({
        Level(LevelType::GDLWindSpeed, {{Time, -0.5}, {Pres, 848.5}, {Wspd, 20}}),
        Level(LevelType::Standard, {{Time, 1}, {Pres, 850}, {Tdry, 10}, {Wspd, 25}}),
        Level(LevelType::MaximumWind, {{Time, 1.01}, {Pres, 850.02}, {Wspd, 26}}),
        Level(LevelType::StationBasePressure, {{Time, 1.2}, {Pres, 850.4}, {Tdry, 50}}),
        Level(LevelType::GDLWindSpeed, {{Time, 1.4}, {Pres, 850.9}, {Wspd, 15}}),
        Level(LevelType::GDLWindSpeed, {{Time, 2.2}, {Pres, 852}, {Wspd, 12}}),
        Level(LevelType::Standard, {{Time, 3}, {Pres, 925}}),
        Level(LevelType::Standard, {{Pres, 1000}, {Tdry, 20}}),
        // The surface takes nothing from the other samples of its second.
        Level(LevelType::SurfaceThermo, {{Time, 3.6}, {Pres, 854}, {Tdry, 14}}),
    });
    constexpr int wind = significantWind;
    expectNumbers(converted(resampled, &levels),
                  {{"timePeriod", {4, 4, 3, 2, 2, 1, 0, 0}},
                   {significance, {surface, 0, wind, wind, standard + maximumWind, 0, wind, release}},
                   {"pressure", {85400, 85300, 85200, 85090, 85000, 84900, 84850, 84800}},
                   {"airTemperature", {287.15, 286.15, none, 283.65, 283.15, 282.15, 281.15, 281.15}},
                   {"windSpeed", {none, 6, 12, 15, 26, none, 20, none}}});
}

TEST_F(BufrProduct, AWholeFlightRisesThroughItsStandardLevelsInEitherDirection)
{
    for (const bool resample : {true, false})
        for (const test::Flight& flight : {test::drop({.startHeight = 3500, .rate = 2, .noise = 1}),
                                           test::ascent({.burstHeight = 3500, .noise = 1})}) {
            SCOPED_TRACE(testing::Message()
                         << "ascending " << flight.ascending << ", resampled " << resample);
            config.set("ResampleBufr", resample);
            process(flight);
            profile = Profile::fromQC(control);
            const DecodedBufr message = written(control.levels());
            const auto flags = message.numbers(significance);
            auto pressures = message.numbers("pressure");

            std::vector<double> standardPressures;
            for (std::size_t i = 0; i < flags.size(); ++i) {
                if (static_cast<int>(flags[i]) & standard)
                    standardPressures.push_back(pressures[i]);
            }
            EXPECT_THAT(standardPressures, ElementsAre(100000, 92500, 85000, 70000));
            EXPECT_TRUE(static_cast<int>(flags.front()) & surface);
            std::erase(pressures, none);
            EXPECT_TRUE(std::is_sorted(pressures.rbegin(), pressures.rend()));
        }
}

TEST_F(BufrProduct, OnlyTheSurfaceIsFlaggedAsSuchAndTheTenMetreWindKeepsToItsOwnValues)
{
    test::Flight drop = test::drop({.startHeight = 1500, .noise = 1, .sensorLag = true});
    test::Flight withoutSurfaceThermo = drop;
    for (test::Record& record : withoutSurfaceThermo.records)
        if (record.alt < 300)
            record.tdry = record.rh = none;
    const test::Flight ascent = test::ascent({.burstHeight = 1500, .noise = 1});
    const test::Air sea = test::airAtHeight(0);
    const test::Air launch{.height = ascent.launch.alt,
                           .pres = ascent.launch.pres,
                           .tdry = ascent.launch.tdry,
                           .dewPoint = test::dewPointOf(ascent.launch.tdry, ascent.launch.rh)};

    const struct {
        const char* name;
        const test::Flight& flight;
        test::Air surface;
        bool thermo;
        bool tenMetreWind;
    } cases[] = {{"drop", drop, sea, true, true},
                 {"drop without temperature near the surface", withoutSurfaceThermo, sea, false, false},
                 {"ascent", ascent, launch, true, false}};
    for (const auto& c : cases)
        for (const bool resample : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << ", resampled " << resample);
            config.set("ResampleBufr", resample);
            process(c.flight);
            profile = Profile::fromQC(control);
            const DecodedBufr message = written(control.levels());
            const auto flags = message.numbers(significance);
            const auto heights = message.numbers("nonCoordinateGeopotentialHeight");
            const auto pressures = message.numbers("pressure");
            const auto tdry = message.numbers("airTemperature");
            const auto dewPoints = message.numbers("dewpointTemperature");

            const auto isSurface = [](double flag) { return static_cast<int>(flag) & surface; };
            ASSERT_EQ(std::ranges::count_if(flags, isSurface), 1);
            ASSERT_TRUE(isSurface(flags.front()));
            EXPECT_NEAR(heights.front(), c.surface.height, 1);
            EXPECT_NEAR(pressures.front(), 100 * c.surface.pres, 30);
            if (c.thermo) {
                EXPECT_NEAR(tdry.front(), 273.15 + c.surface.tdry, 0.25);
                EXPECT_NEAR(dewPoints.front(), 273.15 + c.surface.dewPoint, 0.35);
            } else {
                EXPECT_EQ(tdry.front(), none);
            }
            std::vector<double> known = pressures;
            std::erase(known, none);
            EXPECT_TRUE(std::is_sorted(known.rbegin(), known.rend()));
            if (!c.tenMetreWind)
                continue;

            // A row of the profile may pass 10 m too, but it is no level of the message.
            std::vector<std::size_t> levelsAt10m;
            for (std::size_t i = 0; i < heights.size(); ++i)
                if (heights[i] == 10 && flags[i] != 0)
                    levelsAt10m.push_back(i);
            ASSERT_EQ(levelsAt10m.size(), 1U);
            const std::size_t at = levelsAt10m.front();
            const test::Air truth = test::airAtHeight(10);
            EXPECT_EQ(flags[at], significantWind);
            EXPECT_NEAR(pressures[at], 100 * truth.pres, 30);
            EXPECT_EQ(tdry[at], none);
            EXPECT_EQ(dewPoints[at], none);
            EXPECT_NEAR(message.numbers("windSpeed")[at], truth.wspd, 1);
        }
}

TEST_F(BufrProduct, OnlyADropWithLevelsFallsBackOnItsHighestPosition)
{
    metadata.launchLon.adjust(none, true);
    const Levels levels({}, Levels::Position{11, -105});
    expectNumbers(converted({}, &levels), {{"latitude", {11}}, {"longitude", {-105}}});
    expectNumbers(converted(), {{"latitude", {none}}, {"latitudeDisplacement", {none, none}}});
    metadata.ascending = true;
    EXPECT_EQ(converted({}, &levels).number("longitude"), none);
}

TEST_F(BufrProduct, ATempMessageGivesItsOwnLevelsStationAndDayFromTheSurfaceUp)
{
    // Surface, 1000 and 925 hPa, the tropopause at 122 hPa and a maximum wind at 200 hPa, winds in knots;
    // launched at 23:03 for the ascent of 00 UTC on the 13th.
    process("TTAA 63001 72202 99015 32058 13506 00140 29657 14510 92830 23636 21004 "
            "88122 74748 12025 77200 31065 31313 44108 82303=");
    ASSERT_EQ(control.soundingType(), SoundingType::Wmo);
    const DecodedBufr message = written(control.levels());
    constexpr double knot = 1852.0 / 3600;
    constexpr int tropopause = 32768;
    expectNumbers(message, {{"internationalDataSubCategory", {4}},
                            {"blockNumber", {72}},
                            {"stationNumber", {202}},
                            {"year", {none}},
                            {"month", {none}},
                            {"day", {12}},
                            {"hour", {23}},
                            {"minute", {3}},
                            {"latitude", {none}},
                            {"timePeriod", {none, none, none, none, none}},
                            {"pressure", {101500, 100000, 92500, 20000, 12200}},
                            {significance, {surface, standard, standard, maximumWind, tropopause}},
                            {"nonCoordinateGeopotentialHeight", {none, 140, 830, none, none}}});
    EXPECT_THAT(message.numbers("airTemperature"), near({305.15, 302.75, 296.75, none, 198.45}, 0.005));
    EXPECT_THAT(message.numbers("dewpointTemperature"), near({297.15, 295.75, 293.15, none, 193.65}, 0.005));
    EXPECT_THAT(message.numbers("windDirection"), near({135, 145, 210, 310, 120}));
    EXPECT_THAT(message.numbers("windSpeed"),
                near({6 * knot, 10 * knot, 4 * knot, 65 * knot, 25 * knot}, 0.05));
}

TEST_F(BufrProduct, ATempMessageGivesItsOwnSoundingSystemAndTheDefaultsWhereItIsSilent)
{
    // srrarasasa; "/" is a figure that the station does not know. Without the group, a GPS radiosonde
    // corrected by its system.
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"31313 42408 82244", {4, 24, 8}},
        {"31313 05102 82244", {0, 51, 2}},
        {"31313 58208 82244", {5, 82, 8}},
        {"31313 7//// 82244", {7, none, none}},
        {"", {4, 90, 8}},
    };
    for (const auto& [section7, codes] : cases) {
        SCOPED_TRACE(section7);
        process(std::string("TTAA 63001 72202 99015 32058 13506 00140 29657 14510 88999 77999 ") + section7 +
                "=");
        expectNumbers(written(control.levels()), {{"solarAndInfraredRadiationCorrection", {codes[0]}},
                                                  {"radiosondeType", {codes[1]}},
                                                  {"trackingTechniqueOrStatusOfSystem", {codes[2]}}});
    }
}

TEST_F(BufrProduct, ATempMessagePlacesItsLaunchOnTheCalendarAlikeInSection1AndTheData)
{
    // 00 UTC on the 1st, launched at 23:01; processed at these times.
    const struct {
        const char* processed;
        const char* dayAndHour;
        std::vector<double> date; // year, month, day, hour, minute
    } cases[] = {
        {"1799971200", "51001", {2026, 12, 31, 23, 1}}, // 2027-01-15 00:00
        {"1735699980", "51001", {2024, 12, 31, 23, 1}}, // 2025-01-01 02:53
        {"1709316000", "51001", {2024, 2, 29, 23, 1}},  // 2024-03-01 18:00
        {"1709316000", "51012", {2024, 3, 1, 11, 5}},
        // Processed after the launch, before the nominal hour: 2026-12-31 23:45 and 23:01.
        {"1798760700", "51001", {2026, 12, 31, 23, 1}},
        {"1798758060", "51001", {2026, 12, 31, 23, 1}},
        // Without a day, section 1 is of the processing, and the data name no day.
        {"1709316000", "//001", {2024, 3, 1, 23, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.processed) + " " + c.dayAndHour);
        const test::ScopedEnv processedAt{"VEYRA_OVERRIDE_PROCESSING_TIME", c.processed};
        const bool twelve = std::string(c.dayAndHour).ends_with("12");
        process(std::string("TTAA ") + c.dayAndHour +
                " 70133 99007 09020 28018 00063 07010 28017 88999 77999 31313 42408 " +
                (twelve ? "81105=" : "82301="));
        const DecodedBufr message = written(control.levels());
        expectNumbers(message, {{"typicalYear", {c.date[0]}},
                                {"typicalMonth", {c.date[1]}},
                                {"typicalDay", {c.date[2]}},
                                {"typicalHour", {c.date[3]}},
                                {"typicalMinute", {c.date[4]}},
                                {"year", {none}},
                                {"month", {none}},
                                {"day", {c.dayAndHour[0] == '/' ? none : c.date[2]}},
                                {"hour", {c.date[3]}},
                                {"minute", {c.date[4]}}});
    }
}

TEST_F(BufrProduct, ATempMessageWhoseLaunchTimeIsMissingNamesNoLaunchInItsData)
{
    const test::ScopedEnv processedAt{"VEYRA_OVERRIDE_PROCESSING_TIME", "1798760700"}; // 2026-12-31 23:45
    for (const std::string time : {"823//", "8////"}) {
        SCOPED_TRACE(time);
        process("TTAA 51001 70133 99007 09020 28018 00063 07010 28017 88999 77999 31313 42408 " + time + "=");
        expectNumbers(written(control.levels()), {{"typicalYear", {2027}},
                                                  {"typicalMonth", {1}},
                                                  {"typicalDay", {1}},
                                                  {"typicalHour", {0}},
                                                  {"typicalMinute", {0}},
                                                  {"timeSignificance", {18}},
                                                  {"day", {none}},
                                                  {"hour", {none}},
                                                  {"minute", {none}},
                                                  {"second", {none}},
                                                  {"pressure", {100700, 100000}}});
    }
}

TEST_F(BufrProduct, ATempMessageGivesNoValueThatNoSoundingCanHave)
{
    process(
        "TTAA 63001 72202 99015 32058 13506 00140 29657 14510 92800 24456 13020 85500 88637 12030 88999 77999 "
        "31313 44108 82303=");
    expectNumbers(written(control.levels()), {{"pressure", {101500, 100000, 92500, 85000}},
                                              {"airTemperature", {305.15, 302.75, 297.55, none}},
                                              {"dewpointTemperature", {297.15, 295.75, 291.55, none}},
                                              {"windDirection", {135, 145, 130, 120}},
                                              {"windSpeed", {3.1, 5.1, 10.3, 15.4}}}); // knots, to 0.1 m/s
    EXPECT_THAT(control.getSndfileErrorMsg(), HasSubstr("holds a temperature of 88.6 °C"));
}

TEST_F(BufrProduct, ATempMessageGivesItsMeasuringEquipmentAndSeaTemperature)
{
    const std::string partA =
        "TTAA 63001 72202 99015 32058 13506 00140 29657 14510 88999 77999 31313 44108 82303 ";
    const std::string ship =
        "UUAA WTEU 6300/ 99615 70089 11616 99015 32058 13506 88999 77999 31313 44108 82303 ";
    const struct {
        std::string message;
        double equipment, sea;
    } cases[] = {
        {partA + "=", 0, none}, // without a part B, the pressure instrument with wind equipment assumed
        {ship + "90085=", 0, 281.65},
        {ship + "91012=", 0, 271.95},
        {partA + "90240 TTBB 63008 72202 00015 32058 11900 23636=", 7, 297.15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        process(c.message);
        const DecodedBufr message = written(control.levels());
        EXPECT_THAT(message.numbers("measuringEquipmentType"), near({c.equipment}));
        EXPECT_THAT(message.numbers("oceanographicWaterTemperature"), near({c.sea}, 0.005));
        EXPECT_EQ(control.getSndfileErrorMsg(), "") << "no remark of groups passed over";
    }
}

/// a4 of code table 0265 and the figure of 0 02 003 that names the same equipment.
TEST_F(BufrProduct, PartBsEquipmentIsCodedByTheTableOfTheBufr)
{
    const std::string partA =
        "TTAA 63001 72202 99015 32058 13506 00140 29657 14510 88999 77999 31313 44108 82303 ";
    const std::pair<char, double> equipment[] = {
        {'0', 0},    // pressure instrument with wind measuring equipment
        {'1', 1},    // optical theodolite
        {'2', 2},    // radiotheodolite
        {'3', 3},    // radar
        {'4', 14},   // its pressure element failed
        {'5', 4},    // VLF-Omega
        {'6', 5},    // Loran-C
        {'7', 6},    // wind profiler
        {'8', 7},    // satellite navigation
        {'9', none}, // other systems
        {'/', none},
    };
    for (const auto& [a4, type] : equipment) {
        SCOPED_TRACE(a4);
        process(partA + "TTBB 6300" + a4 + " 72202 00015 32058 11900 23636=");
        const DecodedBufr message = written(control.levels());
        EXPECT_THAT(message.numbers("measuringEquipmentType"), near({type}));
        EXPECT_THAT(message.numbers("pressure"), near({101500, 100000, 90000})) << "the levels stay";
    }
}

TEST_F(BufrProduct, ADropMessageGivesItsOwnAircraftAndObservationNumberAndTheOptionsWhereItIsSilent)
{
    const std::string drop =
        "XXAA 62188 99163 70585 04268 99011 27443 07015 00098 26640 07016 88999 77999 31313 09608 81742 ";
    const auto aircraftAndNumber = [this] {
        const DecodedBufr message = written(control.levels());
        return stringFormat("%s %g", message.text("aircraftFlightNumber").c_str(),
                            message.number("observationSequenceNumber"));
    };
    process(drop + "61616 AF302 0715A MARIA OB 03 62626 MBL WND 07517=");
    expectNumbers(written(control.levels()), {{"internationalDataSubCategory", {7}},
                                              {"solarAndInfraredRadiationCorrection", {0}},
                                              {"radiosondeType", {96}},
                                              {"trackingTechniqueOrStatusOfSystem", {8}}});
    EXPECT_EQ(aircraftAndNumber(), "AF302 3");

    process(drop + "62626 MBL WND 07517=");
    EXPECT_EQ(aircraftAndNumber(), "AF001 99");
    config.set("ACagency", "NOAA2");
    config.set("ObsNum", 12);
    EXPECT_EQ(aircraftAndNumber(), "NOAA2 12");
}

TEST_F(BufrProduct, AMessageCodesACalmWithoutDirectionAndAWindFromTheNorthAs360)
{
    process(
        "TTBB 12008 10184 00012 12408 11850 10456 21212 00012 00001 11000 34000 22925 00000 33850 36010=");
    expectNumbers(written(control.levels()), {{"pressure", {101200, 100000, 92500, 85000}},
                                              {"windDirection", {360, 0, 0, 360}},
                                              {"windSpeed", {1, 0, 0, 10}}});
}

TEST_F(BufrProduct, ABulletinGivesTheLevelsAndStationOfItsFirstReportAlone)
{
    process("USUS01 KWBC 130000\n"
            "TTAA 63001 72202 99015 32058 13506 00140 29657 14510 88999 77999=\n"
            "TTAA 63001 72214 99012 25430 12015 00105 24456 12010 92780 22456 13010 88999 77999=\n"
            "TTBB 63008 72214 00012 25430 11850 17444=\n");
    const DecodedBufr message = written(control.levels());
    expectNumbers(message, {{"blockNumber", {72}},
                            {"stationNumber", {202}},
                            {"day", {13}},
                            {"pressure", {101500, 100000}},
                            {"nonCoordinateGeopotentialHeight", {none, 140}}});
    EXPECT_THAT(message.numbers("airTemperature"), near({305.15, 302.75}, 0.005));
}

TEST_F(BufrProduct, ATempFeedGivesEachLevelOfItsFirstReportOnceAndNoValueThatCannotBe)
{
    // The surface at 1015 hPa, 1000 hPa, and a level at 900 hPa with a wind from 210 degrees.
    const std::string a =
        "USUS01 KWBC 130000\nTTAA 63001 72202 99015 32058 13506 00140 29657 14510 88999 77999=\n";
    const std::string b = "TTBB 63008 72202 00015 32058 11900 23636 21212 00015 13506 11900 21010=\n";
    const std::string bWith = "TTBB 63008 72202 00015 32058 11900 23636 21212 00015 13506 ";
    const struct {
        std::string message;
        double windAt900hPa;
    } cases[] = {
        {a + b + "TTBB 10548 NIL=\nTTAA 72214 NIL=\n", 210},
        {a + b + b, 210},
        {a + b + "UKUS01 KWBC 130000 CCA\n" + bWith + "11900 23010=\n", 230},
        {a + bWith + "11900 99999=\n", none},
        {a + bWith + "56000 20517 11900 21010=\n", 210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        process(c.message);
        const DecodedBufr message = written(control.levels());
        expectNumbers(message,
                      {{"pressure", {101500, 100000, 90000}}, {"windDirection", {135, 145, c.windAt900hPa}}});
        EXPECT_THAT(message.numbers("airTemperature"), near({305.15, 302.75, 296.75}, 0.005));
    }
}

TEST_F(BufrProduct, TakesItsTablesFromTheEnvironmentThenTheCallerThenTheLibrary)
{
    const auto tables = [&](const std::string& folder, const std::vector<std::string>& good,
                            const std::vector<std::string>& empty) {
        for (const std::string& name : good)
            dir.write(folder + "/" + name, readFile(BUFR_TABLE_DIR "/" + name).value());
        for (const std::string& name : empty)
            dir.write(folder + "/" + name, "");
        return dir.file(folder);
    };
    const std::string longName = std::string(250, 'a') + "/" + std::string(250, 'b');
    const std::string good = tables(longName, {"table_b_bufr", "table_d_bufr"}, {});
    const std::string broken = tables("broken", {"table_b_bufr"}, {"table_d_bufr"});
    const std::string half = tables("half", {}, {"table_b_bufr"});
    const std::string withOwnTables = text(ProductFormat::Bufr);

    const struct {
        std::optional<std::string> environment;
        std::string caller;
        bool succeeds;
    } cases[] = {{{}, good, true},     {{}, half, true},      {{}, broken, false},
                 {good, broken, true}, {broken, good, false}, {dir.file("nowhere"), good, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.value_or("unset") + ", " + c.caller);
        const test::ScopedEnv environment("BUFR_TABLES", c.environment);
        std::ostringstream out;
        const SaveResult result =
            writeProduct(ProductFormat::Bufr, "product", out, {profile, control, nullptr, c.caller});
        EXPECT_EQ(static_cast<bool>(result), c.succeeds) << result.error;
        EXPECT_EQ(out.str(), c.succeeds ? withOwnTables : "");
    }
}

TEST_F(BufrProduct, MoreLevelsThanAMessageCountsLeaveTheEarlierFileInPlace)
{
    config.set("ResampleBufr", 0);
    const std::string path = dir.file("drop.bfr");
    profile = {.time = Profile::Column(65534, 0), .pres = Profile::Column(65535, 500)};
    ASSERT_EQ(saveProduct(ProductFormat::Bufr, path, {profile, control}).error, "");
    const std::string earlier = dir.read("drop.bfr");

    profile.time.push_back(0);
    EXPECT_THAT(saveProduct(ProductFormat::Bufr, path, {profile, control}).error, HasSubstr("65535 levels"));
    EXPECT_TRUE(dir.read("drop.bfr") == earlier);
}

} // namespace
} // namespace veyra
