#include "Reading.h"
#include "core/util/Strings.h"
#include "support/flight/Formats.h"

namespace veyra {
namespace {

using WMOFileTest = test::Reading;

TEST_F(WMOFileTest, ReadsADropMessageInAnyLayout)
{
    const std::string message(test::tempDropMessage);
    for (const std::string& text :
         {message, test::withCrLf(message), replaceAll(message, "\n", std::string(99, ' '))}) {
        const auto file = read(text, "drop.txt");
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(file->soundingType(), SoundingType::Wmo);
        EXPECT_TRUE(file->descending());
        EXPECT_EQ(file->description(), "drop.txt WMO TEMP DROP");
        EXPECT_EQ(file->launchLat(), 16.3);
        EXPECT_EQ(file->launchLon(), -58.5);
        EXPECT_EQ(test::launchDate(*file), (UtcTime{1970, 1, 12, 17, 42, 0}));
        EXPECT_EQ(file->tempDecode().tokens().size(), splitWords(message).size());
        EXPECT_EQ(file->dataPoints(), 0);
    }
}

TEST_F(WMOFileTest, HasOnlyThePositionThatTheMessageCodes)
{
    const std::tuple<std::string, double, double> cases[] = {
        {"TTAA 62121 72520", missingValue, missingValue},
        {"UUAA SHIP 62121 99/// ///// /////", missingValue, missingValue},
        {"UUAA SHIP 62121 99123 3//// /////", -12.3, missingValue},
        {"UUAA SHIP 62121 99000 10000 03600", 0, 0},
    };
    for (const auto& [start, lat, lon] : cases) {
        const auto file = read(start + " 99012 27240 08015 88999 77999");
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_TRUE(file->ascending());
        EXPECT_EQ(file->launchLat(), lat) << start;
        EXPECT_EQ(file->launchLon(), lon) << start;
    }
}

TEST_F(WMOFileTest, DatesTheLaunchFromTheNominalHourAndTheLaunchTime)
{
    const std::tuple<std::string, std::string, std::array<int, 3>> cases[] = {
        {"62121", "", {12, 12, 0}},
        {"62121", "31313 09608 8////", {12, 12, 0}},
        {"62121", "31313 09608 81103", {12, 11, 3}},
        {"62011", "31313 09608 80000", {12, 0, 0}},
        {"62001", "31313 09608 82315", {11, 23, 15}},
        {"51001", "31313 09608 82315", {1, 23, 15}},
    };
    for (const auto& [dayAndHour, section7, expected] : cases) {
        const auto file = read("TTAA " + dayAndHour + " 72520 99012 27240 08015 88999 77999 " + section7);
        EXPECT_EQ((std::array{file->day(), file->hour(), file->min()}), expected) << dayAndHour << section7;
    }
}

TEST_F(WMOFileTest, RefusesADayOrTimeThatDoesNotExistAndKeepsAMissingOne)
{
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"45121", "", "day 45"},
        {"95121", "", "day 45"},
        {"62251", "", "hour 25"},
        {"62121", "31313 09608 82415", "hour 24"},
        {"62121", "31313 09608 81175", "minute 75"},
    };
    for (const auto& [dayAndHour, section7, field] : cases) {
        const auto file =
            read("TTAA " + dayAndHour + " 72520 99012 27240 08015 88999 77999 " + section7, "t.txt");
        EXPECT_FALSE(file->isValid()) << dayAndHour << section7;
        EXPECT_EQ(file->getErrorMsg(), "- Launch date or time is invalid: " + field + " does not exist.\n");
    }
    const auto file = read("TTAA ///// 72520 99012 27240 08015 88999 77999");
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->day(), 0);
}

TEST_F(WMOFileTest, GivesTheDecodersReasonForRefusingAMessage)
{
    const auto file = read("ZCZC 123\nTTAA 62121 72520 99012 27240 08015");
    EXPECT_FALSE(file->isValid());
    EXPECT_THAT(file->getErrorMsg(),
                testing::StartsWith("Message type identifier (TT, UU, XX or II) was not found."));
}

} // namespace
} // namespace veyra
