#include "core/readers/WMOFile.h"

#include "Reading.h"
#include "core/util/Strings.h"
#include "support/Environment.h"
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
        // The 1st, processed on the 12th of September: the evening of the 31st of August.
        {"51001", "31313 09608 82315", {31, 23, 15}},
    };
    const test::ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164300"};
    for (const auto& [dayAndHour, section7, expected] : cases) {
        const auto file = read("TTAA " + dayAndHour + " 72520 99012 27240 08015 88999 77999 " + section7);
        EXPECT_EQ((std::array{file->day(), file->hour(), file->min()}), expected) << dayAndHour << section7;
    }
}

TEST_F(WMOFileTest, RefusesADayOrTimeThatDoesNotExistAndKeepsAMissingOne)
{
    // The decoder refuses the day, as tempdecode does.
    for (const std::string day : {"45", "95"}) {
        const auto file = read("TTAA " + day + "121 72520 99012 27240 08015 88999 77999", "t.txt");
        EXPECT_FALSE(file->isValid());
        EXPECT_THAT(file->getErrorMsg(),
                    testing::StartsWith("Launch date or time is invalid: day 45 (group 2 of "
                                        "part A) does not exist. Error detected at " +
                                        day + "121 72520"));
    }
    // And the hour and minute, naming the group.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"62251", "", "hour 25 (group 2 of part A)"},
        {"62251", "31313 09608 82415", "hour 25 (group 2 of part A)"},
        {"62121", "31313 09608 82415", "hour 24 (group 11 of part A)"},
        {"62121", "31313 09608 81175", "minute 75 (group 11 of part A)"},
    };
    for (const auto& [dayAndHour, section7, field] : cases) {
        const auto file =
            read("TTAA " + dayAndHour + " 72520 99012 27240 08015 88999 77999 " + section7, "t.txt");
        EXPECT_FALSE(file->isValid()) << dayAndHour << section7;
        EXPECT_THAT(file->getErrorMsg(),
                    testing::StartsWith("Launch date or time is invalid: " + field + " does not exist."));
    }
    const auto file = read("TTAA ///// 72520 99012 27240 08015 88999 77999");
    ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
    EXPECT_EQ(file->day(), 0);
}

/// Whatever bytes frame a bulletin, the reader reads what tempdecode reads.
TEST_F(WMOFileTest, ReadsTheGroupsThatTheDecoderReadsWhateverBytesFrameThem)
{
    const std::string a = "TTAA 63001 72202 99015 32058 13506 88999 77999 31313 44108 82303";
    const std::string b = "TTBB 63008 72202 00015 32058 11900 23636";
    for (const std::string& text : {a + "=" + b + "=", a + "=\x03", a + "=\x03\x01\n" + b + "=\x03",
                                    "\x01\r\r\n123\r\r\n" + a + "=\r\r\n\x03"}) {
        const auto file = read(text, "t.txt");
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(file->tempDecode().allLevels(), TempDecode(text).allLevels());
        EXPECT_EQ(file->getErrorMsg(), "");
    }
    // Within a group a control byte is damage, which both name alike.
    const std::string damaged = "TTAA 63001 72202 99015 32\x1b"
                                "58 13506 88999 77999";
    const auto file = read(damaged, "t.txt");
    EXPECT_FALSE(file->isValid());
    try {
        TempDecode{damaged};
        ADD_FAILURE() << "no error";
    } catch (const TempDecodeError& error) {
        EXPECT_EQ(file->getErrorMsg(), error.what());
    }
}

TEST_F(WMOFileTest, NamesTheUsDomesticFormThatItDoesNotRead)
{
    for (const std::string start : {"USUS41 KOTZ 010000\r\r\nMANOTZ\r\r\n", "USUS41 KOTZ 010000\n"}) {
        const auto file = read(start + "70133 TTAA 51001 70133 99007 09020 28018 88999 77999=\n", "t.txt");
        EXPECT_FALSE(file->isValid());
        EXPECT_THAT(file->getErrorMsg(),
                    testing::HasSubstr("as in the US domestic form of a bulletin, which is "
                                       "not read."));
    }
}

TEST_F(WMOFileTest, GivesTheDecodersReasonForABulletinDamagedWhereItsFirstPartBegins)
{
    for (const std::string text :
         {"TTBA 07001 10035 99012 150// 27010 88999 77999=\n", "TTXX 07001 10035 99012 150// 27010=\n",
          "USUS01 KWBC 120000\n", "USUS01 KWBC 120000\nNIL=\n",
          "USUS41 KTFX 010000\nMANTFX\nMAN\nTTAA 51001 72776 99007 09020 28018 88999 77999=\n"}) {
        const auto file = read(text, "t.txt");
        EXPECT_FALSE(file->isValid()) << text;
        try {
            TempDecode{text};
            ADD_FAILURE() << "no error: " << text;
        } catch (const TempDecodeError& error) {
            EXPECT_EQ(file->getErrorMsg(), error.what()) << text;
        }
    }
}

TEST_F(WMOFileTest, GivesTheDecodersReasonForRefusingAMessage)
{
    const auto file = read("ZCZC 123\nXXAA 62121 99163 80585 99012");
    EXPECT_FALSE(file->isValid());
    EXPECT_THAT(file->getErrorMsg(), testing::StartsWith("The quadrant indicator must be 1, 3, 5, 7 or /."));
}

TEST_F(WMOFileTest, ReadsABulletinAsASwitchingSystemPassesItOn)
{
    const std::string message(test::tempDropMessage.substr(test::tempDropMessage.find("XXAA")));
    for (const std::string start : {"UZNT13 KNHC 121745\r\r\n\r\r\n", "ZCZC 123\r\r\n",
                                    "\x01\r\r\n123\r\r\nUZNT13 KNHC 121745\r\r\n\r\r\n"}) {
        const auto file = read(start + message, "drop.txt");
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(file->tempDecode().allLevels(), TempDecode(message).allLevels());
        EXPECT_EQ(file->getErrorMsg(), "");
    }
}

TEST_F(WMOFileTest, RefusesANilReportAndRemarksWhatItPassedOver)
{
    const auto nil = read("TTAA 6300/ 72214 51515 10148=\nTTBB 63008 72214 NIL=\n");
    EXPECT_FALSE(nil->isValid());
    EXPECT_EQ(nil->getErrorMsg(), WMOFile::nilReport);

    const auto nilFirst = read("TTAA 6300/ 72214 NIL=\nTTAA 63001 72202 99015 32058 13506 88999 77999=\n");
    EXPECT_FALSE(nilFirst->isValid());
    EXPECT_EQ(nilFirst->getErrorMsg(),
              "- More than one report: read the report of station 72214 (part AA); left out: "
              "the report of station 72202 (part AA) that follows\n" +
                  std::string(WMOFile::nilReport));

    // A station may give the reason in words, or send a part that ends after its identification.
    const auto words = read("UKIN01 DEMS 060000 RRI\nTTBB 56008 43192\nNO ASCENT DUE SHORTAGE OF STAFF=\n");
    EXPECT_FALSE(words->isValid());
    EXPECT_EQ(words->getErrorMsg(),
              "- Part B: words in place of an observation: NO ASCENT DUE SHORTAGE OF STAFF\n" +
                  std::string(WMOFile::nilReport));
    const auto empty = read("TTCC 0523/ 12120=\n");
    EXPECT_FALSE(empty->isValid());
    EXPECT_EQ(empty->getErrorMsg(), WMOFile::nilReport);

    const auto stray =
        read("TTAA 63001 72202 99015 32058 13506 88999 12345 67890 77037 26046 31313 44108 82303=");
    EXPECT_TRUE(stray->isValid());
    EXPECT_EQ(stray->getErrorMsg(),
              "- Part A: skipped 4 groups that no section of the part can hold: 12345 67890 77037 26046\n");
    EXPECT_EQ(test::launchDate(*stray), (UtcTime{1970, 1, 12, 23, 3, 0})) << "section 7 is still read";
}

TEST_F(WMOFileTest, TakesTheFirstReportOfABulletinAndNamesTheOthers)
{
    const std::string first = "TTAA 63001 72202 99015 32058 13506 00140 29657 14510 88999 77999=\n"
                              "TTBB 63008 72202 00015 32058 11900 23636=\n";
    const std::string read72202 =
        "- More than one report: read the report of station 72202 (parts AA, BB); left out: ";
    const std::pair<std::string, std::string> cases[] = {
        {"TTAA 64001 72214 99012 25430 12015 00105 24456 12010 88999 77999=\n"
         "TTBB 64008 72214 00012 25430 11850 17444=\n",
         "the report of station 72214 of day 14 at 00 UTC (parts AA, BB) that follows\n"},
        {"TTBB 10548 NIL=\n", "the report of station 10548 (part BB) that follows\n"},
    };
    for (const auto& [others, leftOut] : cases) {
        const auto file = read("USUS01 KWBC 130000\n" + first + others);
        ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
        EXPECT_EQ(file->tempDecode().allLevels(), TempDecode(first).allLevels());
        EXPECT_EQ(file->tempDecode().bsn(), "72202");
        EXPECT_EQ(file->day(), 13);
        EXPECT_EQ(file->getErrorMsg(), read72202 + leftOut);
    }
}

} // namespace
} // namespace veyra
