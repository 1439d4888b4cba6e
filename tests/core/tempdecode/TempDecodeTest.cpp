#include "core/tempdecode/TempDecode.h"

#include "core/tempdecode/CodeGroupQueue.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <gmock/gmock.h>

#include <sstream>

namespace veyra {
namespace {

using Type = TempDecode::LEVEL_TYPE;
using Field = TempDecode::LEVEL_FIELD;

const std::string partA = "TTAA 1200/ 99999 ";
const std::string partB = "TTBB 12008 99999 ";
const std::string partC = "TTCC 1200/ 99999 ";
const std::string partD = "TTDD 1200/ 99999 ";
const std::string noSurface = "99/// ///// ///// ";
const std::string remarks = "XXAA 1200/ 99254 70801 08150 88999 77999 61616 AF300 0112A TEST OB 05 62626 ";

/// Such as "surface p1012 t25.4; mandatory p1000 z105".
std::string describe(const std::vector<TempDecode::Level>& levels)
{
    constexpr const char* labels[] = {"p", "t", "td", "f", "d", "z", "va", "vb", "at", "lat", "lon", "top"};
    std::vector<std::string> texts;
    for (const auto& level : levels) {
        std::string& text = texts.emplace_back(level.name());
        for (const auto& [field, value] : level.fields)
            text += stringFormat(" %s%g", labels[static_cast<int>(field)], value);
    }
    return joined(texts, "; ");
}

struct Case {
    std::string message;
    std::string expected;
};

void expectLevels(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(describe(TempDecode(c.message).allLevels()), c.expected) << c.message;
        } catch (const TempDecodeError& error) {
            ADD_FAILURE() << c.message << ": " << error.what();
        }
    }
}

TEST(TempDecode, AnEmptyTextIsNoMessage)
{
    for (const TempDecode& message : {TempDecode(), TempDecode(" \n = ")}) {
        EXPECT_EQ(message.wmoType(), "UNKNOWN");
        EXPECT_EQ(message.obsHour(), -1);
        EXPECT_EQ(message.obsTime(), -1);
        EXPECT_TRUE(message.allLevels().empty());
    }
}

TEST(TempDecode, TheHeadingStopsShortOfThePartIdentifier)
{
    const Case cases[] = {
        {"", ""},
        {"UZNT13 KNHC 121530", "UZNT13 KNHC 121530"},
        {"UZNT13  121530", "UZNT13 121530"},
        {"UZNT13 KNHC 121530 CCA", "UZNT13 KNHC 121530 CCA "},
        {"UZNT13 KNHC 121530 RRC", "UZNT13 KNHC 121530 RRC "},
        {"UZNT13 KNHC 121530 COR", "UZNT13 KNHC 121530 COR "},
        {"UZNT13 KNHC 121530 COR 01 CCB", "UZNT13 KNHC 121530 COR 01 CCB "},
    };
    for (const Case& c : cases) {
        const TempDecode message(c.message + "\n" + partA + "88999=");
        EXPECT_EQ(message.abrHeader(), c.expected);
        EXPECT_EQ(message.bsn(), "99999");
    }
}

TEST(TempDecode, ReadsTheIdentificationOfEachCodeForm)
{
    const Case cases[] = {
        {"TTAA 1223/ 10184 88999 31313 42408 82244", "TEMP|10184||0 0|12 23 2244|m/s"},
        {"UUBB DBLK 62118 99301 31052 43405 31313 09608 81103 90215",
         "TEMP SHIP||DBLK|-30.1 105.2|12 11 1103|kt"},
        {"XXDD 8100/ 99254 70801 08150", "TEMP DROP|||25.4 -80.1|31 0 -1|kt"},
        {"IICC CALL 0112/ 99778 51667 56776 00241 88999 31313 0//// 8////",
         "TEMP MOBIL||CALL|-77.8 -166.7|1 12 0|m/s"},
        {"XXAA ///// 99/// ///// /////", "TEMP DROP|||0 0|0 0 -1|kt"},
    };
    for (const Case& c : cases) {
        const TempDecode m(c.message);
        EXPECT_EQ(m.wmoType() + "|" + m.bsn() + "|" + m.callSign() +
                      stringFormat("|%g %g|%d %d %d|%s", m.latitude(), m.longitude(), m.dayOfMonth(),
                                   m.obsHour(), m.obsTime(), m.windsInKnots() ? "kt" : "m/s"),
                  c.expected);
    }
}

TEST(TempDecode, ReadsTemperatureAndWindGroups)
{
    expectLevels({
        {partA + "99012 12408 27015", "surface p1012 t12.4 td11.6 f15 d270"},
        {partA + "99987 12556 27515", "surface p987 t-12.5 td-18.5 f15 d275"},
        {partA + "99987 00050 00620", "surface p987 t0 td-5 f120 d5"},
        {partA + "99987 124// 27///", "surface p987 t12.4"},
        {partA + "99987 1245/ 270//", "surface p987 t12.4"},
        {partA + "99987 ///08 //015", ""},
        {partA + "99/// 124// /////", "surface t12.4"},
        {"TTAA 6200/ 99999 99000 ///// 36100", "surface p1000 f51.4444 d360"},
        // A calm is 00 at 0, whatever direction is sent with no speed; a wind from 000 is from the north.
        {partA + "99012 12408 00000", "surface p1012 t12.4 td11.6 f0 d0"},
        {partA + "99012 12408 34000", "surface p1012 t12.4 td11.6 f0 d0"},
        {partA + "99012 12408 34500", "surface p1012 t12.4 td11.6 f0 d0"},
        {partA + "99012 12408 00001", "surface p1012 t12.4 td11.6 f1 d360"},
        {partA + "99012 12408 00501", "surface p1012 t12.4 td11.6 f1 d5"},
        {partB + "21212 00012 00001 11000 34000 22850 36010",
         "surface p1012 f1 d360; significant p1012 f1 d360; "
         "significant p1000 f0 d0; "
         "significant p850 f10 d360"},
    });
}

TEST(TempDecode, ReadsTheSoundingSystemAndTheMissionLineOfADrop)
{
    const std::string drop = "XXAA 1200/ 99254 70801 08150 88999 77999 ";
    const std::string dropB = "XXBB 1200/ 99254 70801 08150 00012 12408 ";
    const Case cases[] = {
        {"TTAA 1223/ 10184 88999 31313 42408 82244", "4 24 8||"},
        {"TTBB 12008 10184 00012 12408 31313 05102 82244", "0 51 2||"},
        {"TTAA 1223/ 10184 88999 31313 58208 82244 TTBB 12008 10184 31313 05102 82244", "5 82 8||"},
        {"TTAA 1223/ 10184 88999 31313 0//08 8////", "0 / 8||"},
        {"TTAA 1223/ 10184 88999 77999", "none||"},
        // Elsewhere than in a drop, 61616 is a country's own section.
        {"TTAA 1223/ 10184 88999 31313 42408 82244 61616 AF302 OB 03", "4 24 8||"},
        {drop + "31313 09608 81742 61616 AF302 0715A MARIA OB 03 62626 MBL WND 07517", "0 96 8|AF302|3"},
        {drop + "61616 NOAA9 0815A OB 7 " + dropB + "61616 AF302 0715A OB 03", "none|NOAA9|7"},
        {drop + "61616 0715A MARIA OB 03", "none||3"},
        {drop + "61616 AF302 0715A MARIA OB O3 62626 REXMT OF OB 02", "none|AF302|"},
        {drop + "61616 62626 EYEWALL", "none||"},
    };
    const auto code = [](std::optional<int> figure) { return figure ? std::to_string(*figure) : "/"; };
    for (const Case& c : cases) {
        const TempDecode message(c.message);
        const auto& system = message.soundingSystem();
        const std::string codes = system ? code(system->radiationCorrection) + " " + code(system->sondeType) +
                                               " " + code(system->trackingTechnique)
                                         : "none";
        const auto number = message.observationNumber();
        EXPECT_EQ(codes + "|" + message.aircraft() + "|" + (number ? std::to_string(*number) : ""),
                  c.expected)
            << c.message;
    }
}

TEST(TempDecode, RestoresTheLeadingFiguresOfHeights)
{
    const std::string drop = "XXAA 1200/ 99254 70801 08150 ";
    const std::string at905hPa = "99905 ///// ///// 00/// 92/// ";
    const Case cases[] = {
        {partA + noSurface + "00120 92780 85490 70012 50557 40718 30950 25071 20213 15389 10635",
         "120 780 1490 3012 5570 7180 9500 10710 12130 13890 16350"},
        {partA + noSurface + "00512 92/// 85400 70980 50/// 40/// 30050 25915", "-12 1400 2980 10500 9150"},
        // A hurricane's eye, the Antarctic trough and a Siberian high.
        {partA + noSurface + "00/// 92048 85790 70450", "48 790 2450"},
        {partA + noSurface + "00665 92419 85043 70438", "-165 419 1043 2438"},
        {partA + noSurface + "00440 92020 85660 70150", "440 1020 1660 3150"},
        {partA + noSurface + "00/// 92/// 85/// 70980", "2980"},
        // A level without its height leaves the next to follow one further down.
        {partA + noSurface + "00/// 92048 85/// 70180", "48 2180"},
        {partA + noSurface + "00440 92020 85/// 70150", "440 1020 3150"},
        {partA + noSurface + "00120 92/// 85/// 70012", "120 3012"},
        // 905 hPa is a hurricane's eye or high ground. The 500 hPa height tells which, else the code form.
        {drop + at905hPa + "85548 70235", "548 2235"},
        {drop + at905hPa + "85/// 70235", "2235"},
        {drop + at905hPa + "85548 70235 50592", "1548 3235 5920"},
        {drop + at905hPa + "85420 70020", "1420 3020"},
        // A polar low, where 700 hPa is the first level with a height.
        {drop + "99929 ///// ///// 00/// 92/// 85/// 70180", "2180"},
        {partA + at905hPa + "85548 70235", "1548 3235"},
        {partA + at905hPa + "85548 70235 50510", "548 2235 5100"},
        // The Antarctic plateau in winter.
        {partA + "99720 ///// ///// 00/// 92/// 85/// 70460 50472", "2460 4720"},
        {partC + "70852 50059 30373 20624 10100 07345 05578 03940 02244 01782",
         "18520 20590 23730 26240 31000 33450 35780 39400 42440 47820"},
        {partC + "70650 50840 30110 20330 10720 07950 05180 03010 02990 01010",
         "16500 18400 21100 23300 27200 29500 31800 40100 39900 50100"},
    };
    for (const Case& c : cases) {
        const std::size_t start = c.message.find(c.message.starts_with(partC) ? " 70" : " 00");
        std::string text = c.message.substr(0, start);
        for (const auto group : splitWords(slice(c.message, start)))
            text += " " + std::string(group) + " /////";

        const TempDecode message(text);
        std::vector<std::string> heights;
        for (const auto& level : message.allLevels())
            heights.push_back(formatFixed(level.field(Field::Height).value(), 0));
        EXPECT_EQ(joined(heights, " "), c.expected);
    }
}

TEST(TempDecode, StandardLevelsHaveWindsAsFarAsIdSays)
{
    const std::string to10hPa = "TTCC 12001 99999 70/// ///// ///// 50/// ///// ///// 30/// ///// ///// "
                                "20/// ///// ///// 10/// ///// 09010 ";
    const std::string at10hPa = "mandatory p10 f10 d90; ";
    const std::string calm7to2hPa =
        "07/// ///// ///// 05/// ///// ///// 03/// ///// ///// 02/// ///// ///// ";
    expectLevels({
        {"TTAA 12009 99999 " + noSurface + "00120 ///// 27005 92780 ///// 28010 85490 056// 88999",
         "mandatory p1000 f5 d270 z120; mandatory p925 f10 d280 z780; mandatory p850 t5.6 z1490"},
        {"TTAA 12001 99999 " + noSurface + "00120 ///// 88999", "mandatory p1000 z120"},
        {to10hPa + "07345 401// 09020 88999", at10hPa + "mandatory p7 t-40.1 f20 d90 z33450"},
        {to10hPa + "07345 401// 88999", at10hPa + "mandatory p7 t-40.1 z33450"},
        {to10hPa + "07345 401// 05578 337// 88999 77999",
         at10hPa + "mandatory p7 t-40.1 z33450; mandatory p5 t-33.7 z35780"},
        {to10hPa + "07345 401// 05020 05578 337// 88999",
         at10hPa + "mandatory p7 t-40.1 f20 d50 z33450; mandatory p5 t-33.7 z35780"},
        {to10hPa + calm7to2hPa + "01782 025// 09040 88999", at10hPa + "mandatory p1 t-2.5 f40 d90 z47820"},
        {to10hPa + calm7to2hPa + "01782 025// 88999 77999", at10hPa + "mandatory p1 t-2.5 z47820"},
        {to10hPa + calm7to2hPa + "01782 025// 31313 0//// 81200", at10hPa + "mandatory p1 t-2.5 z47820"},
        // A temperature of -88.x °C begins like section 3.
        {to10hPa + "07345 883// 09020 88999", at10hPa + "mandatory p7 t-88.3 f20 d90 z33450"},
        {to10hPa + "07345 401// 05578 883// 88999 77999",
         at10hPa + "mandatory p7 t-40.1 z33450; mandatory p5 t-88.3 z35780"},
        {to10hPa + "07345 401// 09020 05578 337// 03814 88560 88742 797// 10511 77999",
         at10hPa + "mandatory p7 t-40.1 f20 d90 z33450; mandatory p5 t-33.7 z35780; "
                   "mandatory p3 t-88.5 td-98.5 z38140; tropopause p74.2 t-79.7 f11 d105"},
    });
}

TEST(TempDecode, ReadsTropopausesAndMaximumWinds)
{
    expectLevels({
        {partA + "88226 56560 27035 88105 701// ///// 77999",
         "tropopause p226 t-56.5 td-66.5 f35 d270; tropopause p105 t-70.1"},
        {partC + "88105 ///// ///// 88/// ///// ///// 66000 27040",
         "tropopause p10.5; tropopause; maxwind p100 f40 d270"},
        {"TTAA 6200/ 99999 88999 77250 27100 41020 66150 26600 4//10 31313 0//// 81200",
         "maxwind p250 f51.4444 d270 va10.2889 vb5.14444; maxwind p150 f51.4444 d265 va5.14444"},
    });
}

TEST(TempDecode, ReadsSignificantLevels)
{
    expectLevels({
        {partB + "00050 21212 11950 ///// 22900 100// 33800 050// 44700 011// 55555 051// 21212 00050 31010 "
                 "11900 /////",
         "surface p1050 t21.2 td20 f10 d310; significant p1050 t21.2 td20; significant p900 t10; significant p800 t5; "
         "significant p700 t-1.1; significant p555 t-5.1; significant p1050 f10 d310; significant p900"},
        {partB + "00/// 200// 11850 100// 21212 00/// ///// 11850 27010",
         "significant p850 t10; significant p850 f10 d270"},
        // Without part A, the level 00 of part B is the surface.
        {partB + "00012 150// 11850 100// 21212 00012 27010 " + partA + "99/// ///// /////",
         "surface p1012 t15 f10 d270; significant p1012 t15; significant p850 t10; significant p1012 f10 d270"},
        {partB + "00012 150// 11850 100// 21212 00012 27010 " + partA + "99012 150// 27010",
         "surface p1012 t15 f10 d270; significant p1012 t15; significant p850 t10; significant p1012 f10 d270"},
        {partD + "11000 701// 22255 501//", "significant p100 t-70.1; significant p25.5 t-50.1"},
    });
}

TEST(TempDecode, SignificantLevelsEndAtWhateverCanFollowThem)
{
    const std::string next = " " + partD + "11500 601//";
    for (const char* end :
         {"", "=", "41414 00900", "51515 11914 12504", "59595 11914 12504", "61616 00970 12000",
          "69696 11500 20002", "NNNN", "31313 42408 82244 41414 ///// 51515 11914 12504"})
        expectLevels({
            {partB + "11990 100// " + end + next, "significant p990 t10; significant p50 t-60.1"},
            {partB + "21212 11990 27010 " + end + next, "significant p990 f10 d270; significant p50 t-60.1"},
        });
}

TEST(TempDecode, TakesPartsInAnyOrderAndEachOnce)
{
    const std::string a = partA + "99012 200// ///// 88999 77999 ";
    const std::string b = partB + "11850 100// 31313 0//// 81200 ";
    const std::string both = "surface p1012 t20; significant p850 t10";
    expectLevels({
        {b + a, both},
        {a + partA + "99900 300// ///// 88999 " + b, both},
        {a + "51515 TODD 61616 ABCC 62626 HOBBY TODD " + b, both},
        {a + b + b, both},
        {"TTAA 1200/ 99999 51515 10148= TTCC 1200/ 99999 NIL= TTDD 1200/ 99999 NIL= " + b,
         "significant p850 t10"},
    });

    // An early part A, with winds to 400 hPa, and then the whole one.
    const std::string early = "TTAA 12004 99999 99900 300// ///// 88999 77999 51515 10164 00005 ";
    EXPECT_THAT(
        TempDecode(early + a + b).skipped(),
        testing::ElementsAre("Part A: skipped 8 groups of a second part A, where only the first is read: "
                             "TTAA 1200/ 99999 99012 200// ///// 88999 77999"));
    EXPECT_THAT(
        TempDecode(a + b + early).skipped(),
        testing::ElementsAre("Part A: skipped 11 groups of a second part A, where only the first is read: "
                             "TTAA 12004 99999 99900 300// ///// 88999 77999 ..."));
    EXPECT_THAT(
        TempDecode(a + early + b + early + "TTAA").skipped(),
        testing::ElementsAre("Part A: skipped 23 groups of 3 further parts A, where only the first is read: "
                             "TTAA 12004 99999 99900 300// ///// 88999 77999 ..."));
    EXPECT_THAT(
        TempDecode(a + b + a + b + b).skipped(),
        testing::ElementsAre("Part A: skipped 8 groups of a second part A, where only the first is read: "
                             "TTAA 1200/ 99999 99012 200// ///// 88999 77999",
                             "Part B: skipped 16 groups of 2 further parts B, where only the first is "
                             "read: TTBB 12008 99999 11850 100// 31313 0//// 81200"));
}

TEST(TempDecode, ABulletinThatCorrectsAnotherReplacesThePartsItCorrects)
{
    const std::string a = "USUS01 KWBC 121200\nTTAA 6212/ 72202 99012 200// ///// 88999 77999=\n";
    const std::string b = "TTBB 6212/ 72202 11850 100//=\n";
    const std::string d = "TTDD 6212/ 72202 11500 601//=\n";
    const std::string corrected = "TTBB 6212/ 72202 11850 150// 22700 030//=\n";
    const std::string replaced =
        "Part B: replaced the part B of 5 groups before it by the correction of bulletin ";
    const std::string cca = "UKUS01 KWBC 121200 CCA\n";
    const struct {
        std::string message, levels;
        std::vector<std::string> remarks;
    } cases[] = {
        {a + b + cca + corrected,
         "surface p1012 t20; significant p850 t15; significant p700 t3",
         {replaced + "UKUS01 KWBC 121200 CCA: TTBB 6212/ 72202 11850 100//"}},
        {a + b + "NNNN\nZCZC 124\nUKUS01 KWBC 121200 COR\n" + corrected,
         "surface p1012 t20; significant p850 t15; significant p700 t3",
         {replaced + "UKUS01 KWBC 121200 COR: TTBB 6212/ 72202 11850 100//"}},
        // The levels of the correction stand where those of the part it replaces stood.
        {a + b + d + cca + corrected,
         "surface p1012 t20; significant p850 t15; significant p700 t3; "
         "significant p50 t-60.1",
         {replaced + "UKUS01 KWBC 121200 CCA: TTBB 6212/ 72202 11850 100//"}},
        // A second correction replaces the first, and a part repeated in the correction is passed over.
        {a + b + cca + corrected + "UKUS01 KWBC 121200 CCB\n" + b + corrected,
         "surface p1012 t20; significant p850 t10",
         {replaced + "UKUS01 KWBC 121200 CCA: TTBB 6212/ 72202 11850 100//",
          "Part B: replaced the part B of 7 groups before it by the correction of bulletin UKUS01 KWBC 121200 "
          "CCB: TTBB 6212/ 72202 11850 150// 22700 030//",
          "Part B: skipped 7 groups of a second part B, where only the first is read: "
          "TTBB 6212/ 72202 11850 150// 22700 030//"}},
        // The later letter stands whatever order the corrections arrive in.
        {a + b + "UKUS01 KWBC 121200 CCB\n" + corrected + cca + "TTBB 6212/ 72202 11850 120//=\n",
         "surface p1012 t20; significant p850 t15; significant p700 t3",
         {replaced + "UKUS01 KWBC 121200 CCB: TTBB 6212/ 72202 11850 100//",
          "Part B: kept the part B of the correction of bulletin UKUS01 KWBC 121200 CCB, and skipped the "
          "earlier correction of bulletin UKUS01 KWBC 121200 CCA that follows it: TTBB 6212/ 72202 11850 "
          "120//"}},
        {a + b + "UKUS01 KWBC 121200 CCB\n" + corrected + "UKUS01 KWBC 121200 COR\n" +
             "TTBB 6212/ 72202 11850 120//=\n",
         "surface p1012 t20; significant p850 t15; significant p700 t3",
         {replaced + "UKUS01 KWBC 121200 CCB: TTBB 6212/ 72202 11850 100//",
          "Part B: kept the part B of the correction of bulletin UKUS01 KWBC 121200 CCB, and skipped the "
          "earlier correction of bulletin UKUS01 KWBC 121200 COR that follows it: TTBB 6212/ 72202 11850 "
          "120//"}},
        // A feed sends the correction after the reports of other stations, and those of others with it.
        {a + b + "TTAA 6212/ 72214 99012 200// ///// 88999 77999=\n" + cca +
             "TTBB 6212/ 72214 11850 100//=\n" + corrected + "TTBB 6212/ 72235 11850 100//=\n",
         "surface p1012 t20; significant p850 t15; significant p700 t3",
         {"More than one report: read the report of station 72202 (parts AA, BB); left out: the 2 reports that "
          "follow, of station 72214 (parts AA, BB), station 72235 (part BB)",
          replaced + "UKUS01 KWBC 121200 CCA: TTBB 6212/ 72202 11850 100//"}},
        {a + b + "TTAA 6212/ 72214 99012 200// ///// 88999 77999=\n" + corrected,
         "surface p1012 t20; significant p850 t10",
         {"More than one report: read the report of station 72202 (parts AA, BB); left out: the 2 reports that "
          "follow, of station 72214 (part AA), station 72202 (part BB)"}},
        // A bulletin sent again late or added to corrects nothing.
        {a + b + "UKUS01 KWBC 121200 RRA\n" + corrected,
         "surface p1012 t20; significant p850 t10",
         {"Part B: skipped 7 groups of a second part B, where only the first is read: "
          "TTBB 6212/ 72202 11850 150// 22700 030//"}},
        {a + cca + b, "surface p1012 t20; significant p850 t10", {}},
        {cca + b + corrected,
         "significant p850 t10",
         {"Part B: skipped 7 groups of a second part B, where only the first is read: "
          "TTBB 6212/ 72202 11850 150// 22700 030//"}},
    };
    for (const auto& c : cases) {
        const TempDecode message(c.message);
        EXPECT_EQ(describe(message.allLevels()), c.levels) << c.message;
        EXPECT_EQ(message.skipped(), c.remarks) << c.message;
        EXPECT_EQ(trimBoth(message.abrHeader()), c.message.substr(0, c.message.find('\n')));
    }
}

TEST(TempDecode, ReadsTheFirstReportOfABulletinAndNamesTheOthers)
{
    const std::string a = "TTAA 63001 72214 99012 200// ///// 88999 77999= ";
    const std::string b = "TTBB 63008 72214 11850 100//= ";
    const std::string read =
        "More than one report: read the report of station 72214 (parts AA, BB); left out: ";
    const std::string drop = "XXAA 63001 99163 70585 04268 99012 200// ///// 88999 77999 ";
    const std::string ship = "UUAA DBBH 63001 99123 30100 03612 99012 200// ///// 88999 77999 ";
    std::string manyParts = a, manyReports = a;
    for (int i = 1; i <= 9; ++i) {
        manyParts += "TTBB 63008 72202 NIL ";
        manyReports += "TTBB 63008 7220" + std::to_string(i) + " NIL ";
    }
    const struct {
        std::string message, levels, remark;
    } cases[] = {
        {a + b + "TTAA 63001 72202 99015 300// ///// 88999 TTBB 63008 72202 11900 120//",
         "surface p1012 t20; significant p850 t10",
         read + "the report of station 72202 (parts AA, BB) that follows"},
        {a + b + "TTCC 63001 72202 NIL= TTBB 63008 72214 11800 100//= TTAA 63001 12345 NIL",
         "surface p1012 t20; significant p850 t10",
         read + "the 3 reports that follow, of station 72202 (part CC), station 72214 (part BB), "
                "station 12345 (part AA)"},
        {b + a.substr(0, 5) + "45001" + a.substr(10), "significant p850 t10",
         "More than one report: read the report of station 72214 (part BB); left out: the report of station 72214 "
         "of day 45 at 00 UTC (part AA) that follows"},
        {a + "TTBB 63128 72214 11850 100//", "surface p1012 t20",
         "More than one report: read the report of station 72214 (part AA); left out: the report of station 72214 "
         "of day 13 at 12 UTC (part BB) that follows"},
        {drop + "XXBB 63008 99163 70585 04268 11850 100// XXAA 63001 99170 70590 04268 99010 200//",
         "surface p1012 t20; significant p850 t10",
         "More than one report: read the report of the drop at 99163 70585 (parts AA, BB); left out: the report "
         "of the drop at 99170 70590 (part AA) that follows"},
        {ship + "UUAA ABCD 63001 99123 30100 03612 99010 200//", "surface p1012 t20",
         "More than one report: read the report of call sign DBBH (part AA); left out: the report of call sign "
         "ABCD (part AA) that follows"},
        // As a feed sends the stations that have no observation.
        {a + b + "TTAA 72576 NIL= TTBB 72576 NIL= TTAA 72582 NIL= TTBB 10548 NIL=",
         "surface p1012 t20; significant p850 t10",
         read + "the 3 reports that follow, of station 72576 (parts AA, BB), station 72582 (part AA), "
                "station 10548 (part BB)"},
        {a + b + "72576 NIL= 72582 NIL", "surface p1012 t20; significant p850 t10",
         read + "the 2 reports that follow, of station 72576 (part BB), station 72582 (part BB)"},
        {a + b + "TTAA 63001 72576 NIL= 72582 NIL", "surface p1012 t20; significant p850 t10",
         read + "the 2 reports that follow, of station 72576 (part AA), station 72582 (part AA)"},
        {a + b + "UUAA DBBH 63001 99123 30100 03612 99010 200//", "surface p1012 t20; significant p850 t10",
         read + "the report of call sign DBBH (part AA) that follows"},
        {a + b + "USUS01 KWBC 070000\r\r\nNIL=", "surface p1012 t20; significant p850 t10",
         "Bulletin USUS01 KWBC 070000: skipped 1 group in place of a part: NIL"},
        {a + b + "ZCZC 123 USUS01 KWBC 070000 NO REPORTS AVAILABLE= NNNN",
         "surface p1012 t20; significant p850 t10",
         "Bulletin USUS01 KWBC 070000: skipped 3 groups in place of a part: NO REPORTS AVAILABLE"},
        {manyParts, "surface p1012 t20",
         "More than one report: read the report of station 72214 (part AA); left out: the report of station 72202 "
         "(parts BB, BB, BB, BB, BB, BB, BB, BB ... of 9 parts) that follows"},
        {manyReports, "surface p1012 t20",
         "More than one report: read the report of station 72214 (part AA); left out: the 9 reports that follow, "
         "of station 72201 (part BB), station 72202 (part BB), station 72203 (part BB), station 72204 (part BB), "
         "station 72205 (part BB), station 72206 (part BB), station 72207 (part BB), station 72208 (part BB) ..."},
    };
    for (const auto& c : cases) {
        const TempDecode message(c.message);
        EXPECT_EQ(describe(message.allLevels()), c.levels) << c.message;
        EXPECT_THAT(message.skipped(), testing::ElementsAre(c.remark)) << c.message;
    }

    // A day or a station coded missing contradicts nothing.
    for (
        const std::string& oneReport : std::initializer_list<std::string>{
            a.substr(0, 5) + "///// 72214" + a.substr(16) + b, a + "TTBB ////8 72214 11850 100//",
            a + "TTCC 72214 NIL= TTDD NIL= " + b,
            "XXAA 6300/ 99/// ///// ///// 99012 200// ///// 88999 77999 XXBB 63008 99163 70585 04268 11850 100//"}) {
        const TempDecode message(oneReport);
        EXPECT_EQ(describe(message.allLevels()), "surface p1012 t20; significant p850 t10") << oneReport;
        EXPECT_THAT(message.skipped(), testing::IsEmpty()) << oneReport;
    }
}

/// A part A of the day and hour, launched at hhmm.
std::string launchedAt(const std::string& dayAndHour, const std::string& hhmm)
{
    return "TTAA " + dayAndHour + "/ 72520 99012 27240 08015 88999 77999 31313 09608 8" + hhmm + "=";
}

TEST(TempDecode, PlacesTheLaunchOnTheCalendarFromTheNominalDate)
{
    struct Row {
        std::string dayAndHour, hhmm;
        UtcTime processed, launch;
    };
    std::vector<Row> rows;
    // The 1st of every month, and so a year's end: 00 UTC goes up the evening before, 12 UTC the same day.
    constexpr std::array<int, 12> lastDays = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};
    for (int month = 1; month <= 12; ++month) {
        const UtcTime processed{2026, month, 1, 18};
        const int before = month == 1 ? 12 : month - 1;
        rows.push_back(
            {"0100", "2301", processed, {month == 1 ? 2025 : 2026, before, lastDays[month - 1], 23, 1}});
        rows.push_back({"0112", "1105", processed, {2026, month, 1, 11, 5}});
    }
    const Row others[] = {
        {"0100", "2301", {2027, 1, 15, 12}, {2026, 12, 31, 23, 1}},
        {"0100", "2301", {2025, 1, 1, 2, 53}, {2024, 12, 31, 23, 1}},
        {"0100", "2301", {2024, 3, 1, 18}, {2024, 2, 29, 23, 1}},
        {"0112", "1105", {2024, 3, 1, 18}, {2024, 3, 1, 11, 5}},
        // Processed after the launch but before the nominal hour, which lies in the next month.
        {"0100", "2301", {2024, 12, 31, 23, 30}, {2024, 12, 31, 23, 1}},
        // Hours before the launch: that day of the month before.
        {"0100", "2301", {2024, 12, 31, 11}, {2024, 11, 30, 23, 1}},
        {"1512", "1105", {2026, 7, 15, 10}, {2026, 7, 15, 11, 5}},
        {"1312", "1105", {2026, 7, 13, 8, 5}, {2026, 7, 13, 11, 5}},
        {"1312", "1105", {2026, 7, 13, 8, 4}, {2026, 6, 13, 11, 5}},
        {"1512", "1105", {2026, 7, 14, 23}, {2026, 6, 15, 11, 5}},
        // The leap day itself, and a year without one, whose February has no 29th.
        {"2900", "2301", {2024, 3, 5}, {2024, 2, 28, 23, 1}},
        {"2912", "1105", {2024, 3, 5}, {2024, 2, 29, 11, 5}},
        {"2900", "2301", {2025, 3, 5}, {2025, 1, 28, 23, 1}},
        {"3100", "2301", {2026, 7, 1, 18}, {2026, 5, 30, 23, 1}},
        {"1500", "2301", {2026, 7, 20}, {2026, 7, 14, 23, 1}},
        {"1512", "1105", {2026, 7, 20}, {2026, 7, 15, 11, 5}},
        // A launch after the nominal hour stays on its day.
        {"0100", "0040", {2026, 3, 1, 18}, {2026, 3, 1, 0, 40}},
        {"0112", "1220", {2026, 3, 1, 18}, {2026, 3, 1, 12, 20}},
        {"0100", "////", {2026, 3, 1, 18}, {2026, 3, 1, 0, 0}},
    };
    rows.insert(rows.end(), std::begin(others), std::end(others));
    for (const Row& row : rows) {
        const TempDecode message(launchedAt(row.dayAndHour, row.hhmm));
        const UtcTime launch = message.launchDate(toUnixTime(row.processed));
        EXPECT_EQ(stringFormat("%04d-%02d-%02d %02d:%02d", launch.year, launch.month, launch.day, launch.hour,
                               launch.minute),
                  stringFormat("%04d-%02d-%02d %02d:%02d", row.launch.year, row.launch.month, row.launch.day,
                               row.launch.hour, row.launch.minute))
            << row.dayAndHour << " launched at " << row.hhmm << ", processed "
            << formatUtc("%Y-%m-%d %H:%M", toUnixTime(row.processed));
    }
}

/// A report made from a launch, as the station codes it, and processed after it (or by a clock set a little
/// before it): the decoder must give back that launch, whatever the month, the hour and the minutes between.
TEST(TempDecode, DatesTheLaunchOfAReportProcessedAnyTimeAfterIt)
{
    constexpr std::int64_t minute = 60;
    constexpr std::int64_t hour = 60 * minute;
    const UtcTime nominals[] = {{2027, 1, 1, 0},   {2024, 3, 1, 0},  {2025, 3, 1, 12},
                                {2026, 7, 31, 18}, {2026, 6, 15, 6}, {2026, 12, 31, 12}};
    // A launch is never more than 12 hours from its nominal hour; 12 hours after it still names its day.
    const std::int64_t launchesAfterNominal[] = {
        -12 * hour + minute, -11 * hour - 59 * minute, -55 * minute, -5 * minute, 0,
        59 * minute,         11 * hour + 59 * minute,  12 * hour};
    const std::int64_t processedAfterLaunch[] = {
        -2 * hour - 59 * minute, 0, 5 * minute, 50 * minute, 11 * hour, 3 * 24 * hour, 20 * 24 * hour};
    for (const UtcTime& nominal : nominals) {
        const std::string dayAndHour = stringFormat("%02d%02d", nominal.day, nominal.hour);
        for (const std::int64_t offset : launchesAfterNominal) {
            const std::int64_t launch = toUnixTime(nominal) + offset;
            // One after the nominal hour stays on its day, and so cannot go up after that day's end.
            if (launch >= toUnixTime({nominal.year, nominal.month, nominal.day + 1}))
                continue;
            const TempDecode message(launchedAt(dayAndHour, formatUtc("%H%M", launch)));
            for (const std::int64_t delay : processedAfterLaunch) {
                const UtcTime dated = message.launchDate(launch + delay);
                EXPECT_EQ(formatUtc("%Y-%m-%d %H:%M", toUnixTime(dated)), formatUtc("%Y-%m-%d %H:%M", launch))
                    << "for " << dayAndHour << ", processed " << formatUtc("%Y-%m-%d %H:%M", launch + delay);
                EXPECT_FALSE(message.launchTimeMissing());
            }
        }
    }
}

TEST(TempDecode, KnowsNoLaunchTimeWhereAFigureOfItIsMissing)
{
    for (const std::string hhmm : {"////", "23//", "//05", "2/05"}) {
        const TempDecode message(launchedAt("0100", hhmm));
        EXPECT_TRUE(message.launchTimeMissing()) << hhmm;
        EXPECT_FALSE(message.hasObsTime()) << hhmm;
    }
    EXPECT_FALSE(TempDecode("TTAA 0100/ 72520 99012 27240 08015 88999 77999=").launchTimeMissing())
        << "without section 7, the report has no launch time to miss";
    // Another part's launch time stands, before or after.
    const std::string launchedB = "TTBB 01008 72520 00012 27240 11850 100// 31313 09608 8";
    for (const std::string& message : {launchedAt("0100", "2305") + launchedB + "23//=",
                                       launchedAt("0100", "23//") + launchedB + "2305="}) {
        const TempDecode report(message);
        EXPECT_FALSE(report.launchTimeMissing()) << message;
        EXPECT_EQ(report.obsTime(), 2305) << message;
    }
}

TEST(TempDecode, RefusesADayThatCannotBe)
{
    // YY, and the day it names: from 51 on, the winds are in knots.
    const std::pair<std::string, std::string> impossible[] = {
        {"00", "0"}, {"32", "32"}, {"45", "45"}, {"50", "50"}, {"82", "32"}, {"95", "45"}, {"99", "49"},
    };
    for (const auto& [yy, day] : impossible)
        EXPECT_THAT([&] { TempDecode{"TTAA " + yy + "121 72520 99012 27240 08015 88999 77999"}; },
                    testing::ThrowsMessage<TempDecodeError>(testing::StartsWith(
                        "Launch date or time is invalid: day " + day +
                        " (group 2 of part A) does not exist. Error detected at " + yy + "121 ")))
            << yy;
    for (const std::string day : {"01", "31", "51", "81", "//"})
        EXPECT_NO_THROW(TempDecode("TTAA " + day + "121 72520 99012 27240 08015 88999 77999")) << day;
}

/// What a feed puts around and between the groups of a report, and the report without it as the twin.
TEST(TempDecode, ReadsTheGroupsWhateverBytesFrameThem)
{
    const std::string a =
        "TTAA 51001 70133 99007 09020 28018 00063 07010 28017 88999 77999 31313 42408 82301";
    const std::string b = "TTBB 51008 70133 00007 09020 11850 100//";
    const TempDecode clean(a + "=\n" + b + "=\n");
    ASSERT_EQ(clean.allLevels().size(), 4U);
    const std::string shapes[] = {
        a + "=" + b + "=",
        a + "==" + b + "==",
        a + "=\x03" + b + "=\x03",
        a + "=\x03\x01" + b,
        "\x01\r\r\n123\r\r\n" + a + "=\r\r\n" + b + "=\r\r\n\x03",
        "\x01" + a + "=\x03\n\x01" + b + "=\x03",
        a + " =\t" + b + " = \x1e",
        "\xef\xbb\xbf" + a + "=\n\x02" + b + "=\x04",
    };
    for (const std::string& shape : shapes) {
        const TempDecode message(shape);
        EXPECT_EQ(message.allLevels(), clean.allLevels()) << CodeGroupQueue::quoted(shape);
        EXPECT_EQ(message.skipped(), clean.skipped()) << CodeGroupQueue::quoted(shape);
    }
    // Within a group a control byte is no framing, and the figure rule names it.
    EXPECT_THAT([&] { TempDecode{a + "\x03" + "1=" + b}; },
                testing::ThrowsMessage<TempDecodeError>(testing::HasSubstr("holds \"\\x03\"")));
}

TEST(TempDecode, ReadsTheMeasuringEquipmentOfPartBAndTheSeaTemperature)
{
    const std::string ship =
        "UUAA WTEU 5100/ 99615 70089 11616 99007 09020 28018 88999 77999 31313 42408 82301 ";
    const struct {
        std::string message;
        std::optional<std::optional<int>> equipment;
        std::optional<double> sea;
    } cases[] = {
        {partB + "11850 100//", {{8}}, {}},
        {"TTBB 12003 99999 11850 100//", {{3}}, {}},
        {"TTBB 1200/ 99999 11850 100//", {std::optional<int>()}, {}},
        {partA + "88999 77999", {}, {}},
        {ship + "90085=", {}, 8.5},
        {ship + "91012=", {}, -1.2},
        {ship + "90///=", {}, {}},
        {ship + "=", {}, {}},
        // A land station may give the temperature of the water near it, and the first part's stands.
        {partA + "88999 77999 31313 42408 82301 90085 " + partB + "11850 100// 31313 42408 82301 90123",
         {{8}},
         8.5},
    };
    for (const auto& c : cases) {
        const TempDecode message(c.message);
        const auto& equipment = message.measuringEquipment();
        EXPECT_EQ(equipment.has_value(), c.equipment.has_value()) << c.message;
        if (equipment && c.equipment) {
            EXPECT_EQ(equipment->type, *c.equipment) << c.message;
        }
        EXPECT_EQ(message.seaTemperature(), c.sea) << c.message;
        EXPECT_THAT(message.skipped(), testing::IsEmpty()) << c.message;
    }
}

TEST(TempDecode, ReadsNoFigureThatIsNotOne)
{
    const std::string drop = "XXAA 1200/ 99254 70801 08150 ";
    const std::string winds7hPa = "TTCC 12001 99999 70881 66772 11011 50084 66174 09040 30407 55780 06030 "
                                  "20664 52982 11540 10126 41389 06532 07373 31994 08542 ";
    const struct {
        std::string message, group, place, character;
    } cases[] = {
        {"TTAA 12O01 72202 99012 22450 27005", "12O01", "group 2 of part A", "O"},
        {drop.substr(0, 11) + "99X54 70801 08150", "99X54", "group 3 of part A", "X"},
        {drop.substr(0, 17) + "708O1 08150", "708O1", "group 4 of part A", "O"},
        {drop.substr(0, 23) + "0815O 88999", "0815O", "group 5 of part A", "O"},
        {partA + "99O12 22450 27005", "99O12", "group 4 of part A", "O"},
        {partA + "99012 22X50 27005", "22X50", "group 5 of part A", "X"},
        {partA + "99012 2245S 27005", "2245S", "group 5 of part A", "S"},
        {partA + "99012 22\xb0"
                 "50 27005",
         "22\\xb050", "group 5 of part A", "\\xb0"},
        {partA + "99012 22450 27-05", "27-05", "group 6 of part A", "-"},
        {partA + noSurface + "00I20 22450 27005", "00I20", "group 7 of part A", "I"},
        {partA + "88X26 565// 27035 77999", "88X26", "group 4 of part A", "X"},
        // Whichever standard level the winds of a part C of Id 1 end at.
        {winds7hPa + "88999 77X65 08061", "77X65", "group 23 of part C", "X"},
        {winds7hPa + "88999 77065 08061 41X//", "41X//", "group 25 of part C", "X"},
        {partA + "88999 77250 27100 4I020", "4I020", "group 7 of part A", "I"},
        {partB + "11X50 100//", "11X50", "group 4 of part B", "X"},
        {partB + "1I850 100//", "1I850", "group 4 of part B", "I"},
        {partB + "11850 100// 21212 11850 27O10", "27O10", "group 8 of part B", "O"},
        {partB + "11850 100// 41414 3O8//", "3O8//", "group 7 of part B", "O"},
        {partB + "31313 0//// 8I200", "8I200", "group 6 of part B", "I"},
        {remarks + "MBL WND 27O15", "27O15", "group 17 of part A", "O"},
        {remarks + "LST WND 0X5", "0X5", "group 17 of part A", "X"},
        {remarks + "DLM WND 27015 O50020", "O50020", "group 18 of part A", "O"},
        {remarks + "SPL 3233N06956W 18Z2", "18Z2", "group 17 of part A", "Z"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { TempDecode{c.message}; },
                    testing::ThrowsMessage<TempDecodeError>(testing::StartsWith(
                        "The code group " + c.group + " (" + c.place + ") holds \"" + c.character +
                        "\", which is neither a figure nor \"/\". Error detected at " + c.group + " ")))
            << c.message;
}

TEST(TempDecode, NamesWhatCannotBeAndGivesNoLevelOfIt)
{
    const std::string b = partB + "00013 150// ";
    const std::string noDirection = " gives no wind, since %d degrees is no direction.";
    const struct {
        std::string message, levels;
        std::vector<std::string> remarks;
    } cases[] = {
        {b + "21212 00013 27005 11250 99999",
         "surface p1013 t15 f5 d270; significant p1013 t15; significant p1013 f5 d270; significant p250",
         {"Part B: the wind group 99999 at 250 hPa" + stringFormat(noDirection.c_str(), 995)}},
        {b + "21212 00013 66070 11250 50020 22200 36500",
         "surface p1013 t15; significant p1013 t15; significant p1013; significant p250; significant p200",
         {"Part B: the wind group 66070 at 1013 hPa" + stringFormat(noDirection.c_str(), 660),
          "Part B: the wind group 50020 at 250 hPa" + stringFormat(noDirection.c_str(), 500),
          "Part B: the wind group 36500 at 200 hPa" + stringFormat(noDirection.c_str(), 365)}},
        {b + "21212 00013 36010 11250 00500 22200 35510",
         "surface p1013 t15 f10 d360; significant p1013 t15; significant p1013 f10 d360; significant p250 f0 d0; "
         "significant p200 f10 d355",
         {}},
        {partA + "99012 200// 37010 88999 77250 99999",
         "surface p1012 t20; maxwind p250",
         {"Part A: the wind group 37010 at 1012 hPa" + stringFormat(noDirection.c_str(), 370),
          "Part A: the wind group 99999 at 250 hPa" + stringFormat(noDirection.c_str(), 995)}},
        {remarks + "MBL WND 99515 WL150 27010 084",
         "150mlayerwind f10 d270 z84",
         {"Part A: the wind group 99515" + stringFormat(noDirection.c_str(), 995)}},
        {"UUBB SHIP 62118 99901 11801 43405 00012 100//",
         "surface p1012 t10; significant p1012 t10",
         {"Part B: the group 99901 gives no latitude, since a latitude cannot be 90.1 degrees.",
          "Part B: the group 11801 gives no longitude, since a longitude cannot be 180.1 degrees."}},
        // The levels are numbered 00, then 11, 22 and on to 99.
        {b + "56000 205// 11850 100// 21212 00013 27005 56000 20517 11254 20514",
         "surface p1013 t15 f5 d270; significant p1013 t15; significant p850 t10; significant p1013 f5 d270; "
         "significant p254 f14 d205",
         {"Part B: left out the level 56000 205//, since 56 is no level number.",
          "Part B: left out the level 56000 20517, since 56 is no level number."}},
        {partD + "//500 601// 22255 501//",
         "significant p25.5 t-50.1",
         {"Part D: left out the level //500 601//, since // is no level number."}},
        // The levels of a section go up; which of two levels is the damaged one cannot be told, so the
        // section gives none.
        {b + "11850 100// 22870 120// 33700 050// 21212 00013 27005 11850 27010 22900 27015",
         "",
         {"Part B: left out the significant temperature levels (section 5), since its pairs of groups are out of "
          "step from group 8 of part B on: the level 22870 has a pressure of 870 hPa, above the 850 hPa of the "
          "level before it.",
          "Part B: left out the significant wind levels (section 6), since its pairs of groups are out of step "
          "from group 17 of part B on: the level 22900 has a pressure of 900 hPa, above the 850 hPa of the level "
          "before it."}},
        {partD + "11100 701// 22100 703// 33995 705// 21212 11100 27010",
         "significant p10 f10 d270",
         {"Part D: left out the significant temperature levels (section 5), since its pairs of groups are out of "
          "step from group 8 of part D on: the level 33995 has a pressure of 99.5 hPa, above the 10 hPa of the "
          "level before it."}},
        {partA + "99012 200// ///// 00100 200// 92700 150// 85500 100// 70100 050// 50284 001//",
         "surface p1012 t20; mandatory p1000 t20 z100; mandatory p925 t15 z700; mandatory p850 t10 z1500; "
         "mandatory p700 t5 z3100; mandatory p500 t-0.1 z2840",
         {"Part A: the 500 hPa level has a height of 2840 m, not above the 3100 m of the 700 hPa level."}},
        {partA + "99850 100// ///// 00100 200// 92700 ///// 85500 100//",
         "surface p850 t10; mandatory p1000 t20 z100; mandatory p925 z700; mandatory p850 t10 z1500",
         {"Part A: the 1000 hPa level has a temperature, though it lies below the surface at 850 hPa."}},
        {partA + "99700 100// ///// 00100 200// 92700 150// 85500 100//",
         "surface p700 t10; mandatory p1000 t20 z100; mandatory p925 t15 z700; mandatory p850 t10 z1500",
         {"Part A: the 3 standard levels from 1000 to 850 hPa have a temperature, though they lie below the "
          "surface at 700 hPa."}},
        // Words where the observation would be, or after it.
        {"TTBB 56008 43192 NO ASCENT DUE SHORTAGE OF STAFF",
         "",
         {"Part B: words in place of an observation: NO ASCENT DUE SHORTAGE OF STAFF"}},
        {b + "NO WINDS DUE EQUIPMENT FAILURE " + partA + "99012 200// ///// NO RADIO WINDS",
         "surface p1012 t20; significant p1013 t15",
         {"Part B: skipped 5 groups that no section of the part can hold: NO WINDS DUE EQUIPMENT FAILURE",
          "Part A: skipped 3 groups that no section of the part can hold: NO RADIO WINDS"}},
    };
    for (const auto& c : cases) {
        const TempDecode message(c.message);
        EXPECT_EQ(describe(message.allLevels()), c.levels) << c.message;
        EXPECT_EQ(message.skipped(), c.remarks) << c.message;
    }
    EXPECT_TRUE(TempDecode("TTBB 56008 43192 NO ASCENT DUE SHORTAGE OF STAFF").isNil());
}

TEST(TempDecode, AnEmptyPartIsOneWithoutObservation)
{
    // NIL may follow the identification at once, and a figure out of place in it spoils nothing.
    for (const std::string nil :
         {"TTDD 06005 37789 NIL=", "TTDD 0600/ 37789 NIL=", "TTAA 06007 37789 NIL=", "TTBB 0600/ 37789 NIL=",
          "TTAA 37789 NIL=", "UUAA WTEU 0600/ 99615 70089 11616 NIL=", "TTAA 63001 70133 99007 NIL="}) {
        const TempDecode message(nil);
        EXPECT_TRUE(message.isNil()) << nil;
        EXPECT_THAT(message.skipped(), testing::IsEmpty()) << nil;
    }
    for (const std::string end : {"", "=", " NNNN", " TTBB 0523/ 12120 NIL"}) {
        const TempDecode message("TTCC 0523/ 12120" + end);
        EXPECT_TRUE(message.isNil()) << end;
        EXPECT_THAT(message.skipped(), testing::IsEmpty()) << end;
    }
    const TempDecode beforeOthers("ULPL01 SOWR 060000\nTTCC 0523/ 12120=\n"
                                  "TTCC 0600/ 12374 70832 47386 50055 46787 88999 77999=\n");
    EXPECT_TRUE(beforeOthers.isNil());
    EXPECT_THAT(
        beforeOthers.skipped(),
        testing::ElementsAre("More than one report: read the report of station 12120 (part CC); left out: "
                             "the report of station 12374 of day 6 at 00 UTC (part CC) that follows"));
    const TempDecode beforeItsOwn("TTCC 0523/ 12120= TTBB 05238 12120 11850 100//");
    EXPECT_FALSE(beforeItsOwn.isNil());
    EXPECT_EQ(describe(beforeItsOwn.allLevels()), "significant p850 t10");

    // The observation that follows the station's NIL, in the same bulletin or in a later one, is read.
    const std::string nilA = "USUS01 KWBC 070000\nTTAA 0700/ 72576 NIL=\n";
    const std::string a = "TTAA 07001 72576 99012 150// 27010 88999 77999=\n";
    for (const std::string& message : {nilA + a, nilA + "USUS01 KWBC 070000 RRA\n" + a}) {
        const TempDecode read(message);
        EXPECT_FALSE(read.isNil()) << message;
        EXPECT_EQ(describe(read.allLevels()), "surface p1012 t15 f10 d270") << message;
    }
}

TEST(TempDecode, ReadsTheRemarksOfADrop)
{
    expectLevels({
        {remarks + "SPL 3233N 06956W 1822", "splashpointwindinteg at1822 lat32.33 lon-69.56"},
        {remarks + "SPL 3233N06956W LST WND 045",
         "lastwindheight z45; splashpointwindinteg lat32.33 lon-69.56"},
        {remarks + "REL 0150S17999E 000102 REL 1000N01000W 120000 SPG 0151S17998E //////",
         "releasepoint at102 lat-1.5 lon179.99; splashpointrawgps lat-1.51 lon179.98"},
        {remarks + "WL 150 25015 084", "150mlayerwind f15 d250 z84"},
        {remarks + "DLM WND 27015 050020", "deeplayerwind p1050 f15 d270 top1020"},
        {remarks + "DLM WND 27015 013070", "deeplayerwind p1013 f15 d270 top70"},
        {remarks + "DLM WND ///// 994848 MBL WND ///// WL150 ///// 084", ""},
        {remarks + "EYEWALL 045 REXMT OF OB 02 AEV 1000 0 LAST REPORT MBL WND 27515", "meanblwind f15 d275"},
        {remarks + "EYEWALL MBL WND 27515 EYEWALL", "meanblwind f15 d275"},
    });
}

TEST(TempDecode, RejoinsRemarksThatALineEndHasCutAnywhere)
{
    const std::string text =
        "EYEWALL 045 SPL 2543N08012W 1510 LST WND 012 MBL WND 10095 AEV 10000 LAST REPORT "
        "DLM WND 13100 966696 WL150 09090 085 ATCF AL092024 REL 2540N08010W 150312 "
        "SPG 2543N08012W 151002";
    const TempDecode whole(remarks + text);
    ASSERT_EQ(whole.allLevels().size(), 7U);
    for (std::size_t cut = 1; cut < text.size(); ++cut)
        expectLevels(
            {{remarks + text.substr(0, cut) + "\n" + text.substr(cut), describe(whole.allLevels())}});
}

TEST(TempDecode, MergesTheProfileByPressure)
{
    const TempDecode message(partB + "00000 202// 11850 100// 21212 11850 27010 " + partA +
                             "99000 20010 09005 00005 ///// 88226 565// /////");
    EXPECT_EQ(describe(message.profile()), "generic p850 t10 f10 d270; generic p1000 t20.2 td19 f5 d90 z5");
    EXPECT_EQ(describe(message.levels({Type::Tropopause, Type::Mandatory})),
              "mandatory p1000 z5; tropopause p226 t-56.5");

    std::ostringstream out;
    out << TempDecode(partB + "11850 101//");
    EXPECT_EQ(out.str(), "  pres: 850       tdry: -10.1   \n");
}

TEST(TempDecode, SaysWhatIsWrongAndWhere)
{
    const auto at = [](const std::string& text, const std::string& groups) {
        return text + " Error detected at " + groups + " ...";
    };
    const Case cases[] = {
        {"TTAA", "At least 1 code groups are required. Error detected at ..."},
        {partA + "88226 565//", "At least 2 code groups are required. Error detected at565//  ..."},
        {"1 2 3 4 5 6 7", at("WMO type and part identifier (MMMM) must be 4 characters.", "1 2 3 4 5 6")},
        {"ZCZC 123 ABCD", at("Message type identifier (TT, UU, XX or II) was not found.", "ABCD")},
        {partA + "88999 UUBB",
         at("Two different WMO message types have been found in this message.", "UUBB")},
        {"TTEE", at("Part identifier AA, BB, CC or DD was not found.", "TTEE")},
        {"TTAA 12001 1234", "Block and station number is incorrect: 1234"},
        {partA + "88999 TTBB 12008 1234", "Block and station number is incorrect: 1234"},
        {partA + "88999 TTBB 12008 9999O 11850 100//", "Block and station number is incorrect: 9999O"},
        {"UUAA DB?H 12001 99123 30100",
         at("The call sign DB?H (group 2 of part A) holds \"?\", which is neither a "
            "letter, a figure nor \"/\".",
            "DB?H 12001 99123 30100")},
        {"XXBB 12008 98254 7 0", at("The position group must begin with 99.", "98254 7 0")},
        {"XXBB 12008 99254 2 0", at("The quadrant indicator must be 1, 3, 5, 7 or /.", "2 0")},
        {"TTAA 12006", at("The last wind indicator (Id) is incorrectly coded.", "12006")},
        {"TTCC 12004", at("The last wind indicator (Id) is incorrectly coded.", "12004")},
        {"TTDD 12008",
         at("The last character of the code group 12008 (group 2 of part D), in section 1, should be /.",
            "12008")},
        {"UUDD SHIP 12008",
         at("The last character of the code group 12008 (group 3 of part D), in section 1, should be /.",
            "12008")},
        {"TTAA 12241 10035",
         at("Launch date or time is invalid: hour 24 (group 2 of part A) does not exist.", "12241 10035")},
        {"TTBB 12998 10035",
         at("Launch date or time is invalid: hour 99 (group 2 of part B) does not exist.", "12998 10035")},
        // A heading without a part says so, and a part identifier that names no part is named.
        {"USUS01 KWBC 120000", "The bulletin USUS01 KWBC 120000 holds no part."},
        {"USUS01 KWBC 120000\nNIL=", "The bulletin USUS01 KWBC 120000 holds NIL and no part."},
        // The standard level that was expected, and where.
        {partA + noSurface + "92780 /////",
         at("The mandatory significant observation is incorrectly coded: the 1000 hPa level (00hhh) was "
            "expected as group 7 of part A.",
            "92780 /////")},
        {partA + noSurface + "00105 ///// 85500 /////",
         at("The mandatory significant observation is incorrectly coded: the 925 hPa level (92hhh) was "
            "expected as group 9 of part A.",
            "85500 /////")},
        {partA + "88999 77999 TTCC 1200/ 99999 50850 ///// 30420 /////",
         at("The mandatory significant observation is incorrectly coded: the 70 hPa level (70hhh) was "
            "expected as group 4 of part C.",
            "50850 ///// 30420 /////")},
        {partA + "00105 ///// 85500 /////",
         at("The mandatory significant observation is incorrectly coded: the surface (99PPP) was expected as "
            "group 4 of part A.",
            "00105 ///// 85500 /////")},
        // A letter for a figure is named as such, even where the indicator of the level should stand.
        {partA + "A9012 22450 27005",
         at("The code group A9012 (group 4 of part A) holds \"A\", which is neither a figure nor \"/\".",
            "A9012 22450 27005")},
        // The US domestic form, with its AFOS product identifier line and the station before each part.
        {"USUS41 KOTZ 010000\nMANOTZ\n70133 TTAA 51001 70133 99007 09020 28018",
         at("The line MANOTZ after the heading is an AFOS product identifier, as in the US domestic form of a "
            "bulletin, which is not read.",
            "MANOTZ 70133 TTAA 51001 70133 99007")},
        {"USUS41 KOTZ 010000\nSGLOTZ\nTTBB 51008 70133 00007 09020",
         at("The line SGLOTZ after the heading is an AFOS product identifier, as in the US domestic form of a "
            "bulletin, which is not read.",
            "SGLOTZ TTBB 51008 70133 00007 09020")},
        {"USUS41 KOTZ 010000\n70133 TTAA 51001 70133 99007 09020 28018",
         at("The station number 70133 stands before the part identifier TTAA, as in the US domestic form of a "
            "bulletin, which is not read.",
            "70133 TTAA 51001 70133 99007 09020")},
        {"USUS41 KTFX 010000\nMANTFX\nMAN\nTTAA 51001 72776 99007 09020",
         at("The line MANTFX after the heading is an AFOS product identifier, as in the US domestic form of a "
            "bulletin, which is not read.",
            "MANTFX MAN TTAA 51001 72776 99007")},
        {"69990 TTAA 69990 NIL=",
         at("The station number 69990 stands before the part identifier TTAA, as in the US domestic form of a "
            "bulletin, which is not read.",
            "69990 TTAA 69990 NIL")},
        {"70133 TTBB 51008 70133 00007 09020",
         at("The station number 70133 stands before the part identifier TTBB, as in the US domestic form of a "
            "bulletin, which is not read.",
            "70133 TTBB 51008 70133 00007 09020")},
        {partA + "88226 56560 27035 31313", at("The tropopause observation is incorrectly coded.", "31313")},
        {partB + "11850 12453", at("Dewpoint depression code may not be between 51 to 56.", "12453")},
        {partB + "1 12400", at("This code group is too short.", "1 12400")},
        {partB + "11850 1240", at("This code group is too short.", "1240")},
        // A figure too many, or a blank too few: nothing tells which figures belong where.
        {partA + "99012 224050 27005",
         at("The code group 224050 (group 5 of part A) has 6 figures, where it has 5.", "224050 27005")},
        {"TTAA 120010 99999",
         at("The code group 120010 (group 2 of part A) has 6 figures, where it has 5.", "120010 99999")},
        {partA + "99012 22450 27005 88999 77999 31313 42408 81200 " + partB + "31313 4240881200 41414 /////",
         at("The code group 4240881200 (group 5 of part B) has 10 figures, where it has 5.",
            "4240881200 41414 /////")},
        {partB + "31313 0//// 91200",
         at("The first character of the observation time code group in section 7 must be \"8\".", "91200")},
        {remarks + "REL 3233X06956W 1",
         at("REL and SPG position must be coded as 3233N06956W.", "3233X06956W 1")},
        {remarks + "SPG 3233N069560 1",
         at("REL and SPG position must be coded as 3233N06956W.", "3233N069560 1")},
        {remarks + "DLM A B C", at("DLM must be followed by WND.", "A B C")},
        {remarks + "MBL A B", at("MBL must be followed by WND.", "A B")},
        {remarks + "LST A B", at("LST must be followed by WND.", "A B")},
        {remarks + "LAST RECORD", "LAST must be followed by REPORT. Error detected near RECORD  ..."},
        {remarks + "LST WND 1000",
         "This code group requires exactly 3 characters. Error detected near 1000  ..."},
        {remarks + "WL 15", "This code group requires exactly 5 characters. Error detected near WL 15  ..."},
    };
    for (const Case& c : cases)
        EXPECT_THAT([&] { TempDecode{c.message}; },
                    testing::ThrowsMessage<TempDecodeError>(testing::StrEq(c.expected)))
            << c.message;
}

} // namespace
} // namespace veyra
