#include "core/levels/Levels.h"
#include "core/model/SndMetaData.h"
#include "core/util/Strings.h"
#include "core/wmo/AbrHeader.h"
#include "core/wmo/WMO.h"
#include "core/wmo/WMOsection10.h"
#include "support/Environment.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

// The expected groups are coded by hand from the code form.
namespace veyra {
namespace {

using enum LevelType;
using enum LevelFieldId;
using enum WMOpartType;
using testing::ElementsAre;

SndMetaData launch()
{
    SndMetaData meta;
    meta.year = 2024;
    meta.month = 12;
    meta.day = 12;
    meta.hour = 11;
    meta.min = 45;
    meta.callSign = "CALL";
    meta.launchLat.set(25.06);
    meta.launchLon.set(-80.25);
    meta.launchAlt.set(12.6);
    return meta;
}

Level thermo(LevelType type, double p, double t)
{
    return Level(type, {{Pres, p}, {Tdry, t}});
}

Level wind(LevelType type, double p, double speed = 10, double direction = 270)
{
    return Level(type, {{Pres, p}, {Wspd, speed}, {Wdir, direction}});
}

Level excluded(Level level)
{
    level.tag(true);
    return level;
}

std::string textOf(const WMOsection& section)
{
    std::vector<std::string> texts;
    for (const WMOcodeGroup& group : section.groups)
        texts.push_back(trimRight(group.text()));
    return joined(texts, " ");
}

std::string textOf(const WMO& message, WMOpartType part, int number)
{
    for (const WMOsection& section : message.parts.at(static_cast<int>(part)).sections)
        if (section.sectionNumber() == number)
            return textOf(section);
    return "no such section";
}

WMO dropOf(std::vector<Level> levels = {})
{
    return WMO(Levels(std::move(levels)), TempMsgType::TempDrop, launch());
}

struct SectionCase {
    std::vector<Level> levels;
    WMOpartType part;
    std::string expected;
};

void expectSections(int number, std::initializer_list<SectionCase> cases)
{
    for (const SectionCase& c : cases)
        EXPECT_EQ(textOf(dropOf(c.levels), c.part, number), c.expected);
}

class Message : public testing::Test {
    test::ScopedEnv _clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1734005400"}; // the 12th, 12:10
};

TEST_F(Message, OfAWholeDrop)
{
    const Levels levels({
        Level(SurfaceThermo, {{Pres, 1012.3}, {Tdry, 25.1}, {RH, 100}, {Time, 200}}),
        wind(SurfaceWinds, 1012.3, 5, 64),
        Level(Standard, {{Pres, 1000}, {Alt, 107}, {Tdry, 24.4}, {RH, 100}, {Wspd, 8}, {Wdir, 70}}),
        Level(Standard, {{Pres, 925}, {Alt, 788}, {Tdry, 20}, {RH, 50}}),
        thermo(UppermostThermo, 870, -0.3),
        wind(UppermostWinds, 950, 52, 358),
        Level(ExtrapolatedAltitude, {{Pres, 850}, {Alt, 1512}}),
        Level(SplashLocation, {{Pres, 1012}, {Time, 199.5}, {Latitude, 25.07}, {Longitude, -80.28}}),
    });
    SndMetaData meta = launch();
    meta.WMOequipType = "8";
    meta.WMOsondeType = "191";
    meta.WMOtrackingType = "08";

    WMO message(levels, TempMsgType::TempDrop, meta, false, "KXYZ", "UZXX99");
    EXPECT_EQ(textOf(message, A, 0), "UZNT13 UZxx13 121210");
    EXPECT_EQ(textOf(message, B, 10), "61616");

    AbrHeader{.icao = "KNHC", .bbb = "CCA", .lat = 15, .lon = -95}.create(*message.findSection(0).at(0));
    for (WMOsection* section : message.findSection(10)) {
        set61616(*section, "AF300 0112A TEST OB 05");
        set62626(*section, {.aev = "10000"}, levels, meta);
    }
    const std::string closing = "31313 09608 81145\n"
                                "51515 10190 85512\n"
                                "61616 AF300 0112A TEST OB 05\n"
                                "62626 AEV 10000 SPG 2507N08028W 114820 =\n";
    EXPECT_EQ(message.text(), "UZPN13 KNHC 121210 CCA\n"
                              "XXAA  62120 99251 70803 08150 99012 25000 06510 00107 24400 07016\n"
                              "92788 20061 88999 77999\n" +
                                  closing +
                                  "XXBB  62128 99251 70803 08150 00012 25000 11870 003//\n"
                                  "21212 00012 06510 11950 36101\n" +
                                  closing);
}

TEST_F(Message, OfAnAscentWithoutLevels)
{
    const Levels none;
    EXPECT_EQ(WMO(none, TempMsgType::Temp, launch()).text(true),
              "UZNT13  121210\n"
              "TTAA  6212/ 99999 99/// ///// ///// 88999 77999\n31313 0//// 81145 =\n"
              "TTBB  6212/ 99999 00/// /////\n31313 0//// 81145 =\nNNNN");
    EXPECT_EQ(textOf(WMO(none, TempMsgType::Temp, launch(), false, "EDZW", "USDL01"), A, 0),
              "USDL01 EDZW 121210");

    const WMO bare(none, TempMsgType::Temp, launch(), true);
    EXPECT_TRUE(bare.findSection(0).empty());
    EXPECT_EQ(bare.groupCount(), 21);
}

TEST_F(Message, HeadingTakesTheGivenTimeUnlessTheClockIsPinned)
{
    AbrHeader heading{.icao = "KNHC"};
    heading.setTime(86400 + 3720);
    EXPECT_EQ(heading.build(), "UZNT13 KNHC 121210");
    const test::ScopedEnv unpinned("VEYRA_OVERRIDE_PROCESSING_TIME", std::nullopt);
    EXPECT_EQ(heading.build(), "UZNT13 KNHC 020102");
}

TEST_F(Message, TypeOptionOutsideItsRangeMeansMobile)
{
    EXPECT_EQ(tempMsgTypeFromOption(1.9), TempMsgType::TempShip);
    EXPECT_EQ(tempMsgTypeFromOption(3), TempMsgType::TempDrop);
    for (const double value : {-1.0, 4.0, 1e30})
        EXPECT_EQ(tempMsgTypeFromOption(value), TempMsgType::TempMobil);
}

TEST_F(Message, Identification)
{
    using enum TempMsgType;
    const struct {
        TempMsgType type;
        void (*change)(SndMetaData&);
        std::string sections1And7;
    } cases[] = {
        {TempMobil, [](SndMetaData&) {}, "IIBB CALL 6212/ 99251 70803 08150 00131 31313 0//// 81145"},
        {TempMobil, [](SndMetaData& m) { m.launchAlt = {}; },
         "IIBB CALL 6212/ 99251 70803 08150 00004 31313 0//// 81145"},
        {TempMobil, [](SndMetaData& m) { m.launchAlt.set(-5); },
         "IIBB CALL 6212/ 99251 70803 08150 ///// 31313 0//// 81145"},
        {TempShip, [](SndMetaData& m) { m.launchLon = {}; },
         "UUBB CALL 6212/ 99/// ///// ///// 31313 0//// 81145"},
        {TempShip, [](SndMetaData& m) { m.launchLat.set(1e30); },
         "UUBB CALL 6212/ 99/// ///// ///// 31313 0//// 81145"},
        {TempDrop, [](SndMetaData& m) { m.launchLon = {}; },
         "XXBB 1212/ 99339 31512 42831 31313 0//// 81145"},
        {Temp, [](SndMetaData& m) { m.min = 29; }, "TTBB 6211/ 99999 31313 0//// 81129"},
        {Temp, [](SndMetaData& m) { m.day = 31, m.hour = 23, m.min = 30; },
         "TTBB 5100/ 99999 31313 0//// 82330"},
        {Temp, [](SndMetaData& m) { m.day = m.hour = m.min = -999; }, "TTBB ///// 99999 31313 0//// 8////"},
        {Temp, [](SndMetaData& m) { m.hour = 24; }, "TTBB 62/// 99999 31313 0//// 8//45"},
        {Temp,
         [](SndMetaData& m) {
             m.WMOequipType = "", m.WMOradCorrection = "=", m.WMOsondeType = "141", m.WMOtrackingType = "0 ";
         },
         "TTBB 6212/ 99999 31313 ///// 81145"},
    };
    const Levels levels({}, Levels::Position{-33.9, 151.2});
    for (const auto& c : cases) {
        SndMetaData meta = launch();
        c.change(meta);
        const WMO message(levels, c.type, meta);
        EXPECT_EQ(textOf(message, B, 1) + " " + textOf(message, B, 7), c.sections1And7);
    }
}

TEST_F(Message, SurfaceAndStandardLevels)
{
    const std::string noSurface = "99/// ///// /////";
    expectSections(
        2, {
               {{wind(SurfaceWinds, 1000)}, A, noSurface},
               {{excluded(thermo(SurfaceThermo, 990, 20)), wind(SurfaceWinds, 990)}, A, "99/// ///// 27019"},
               {{thermo(SurfaceThermo, 990, 120), excluded(wind(SurfaceWinds, 990))}, A, "99990 ///// /////"},
               {{thermo(SurfaceThermo, 990, 20), Level(ExtrapolatedSfcPres, {{Pres, 1005}})},
                A,
                "99005 ///// /////"},
               {{thermo(Standard, 300, -40), wind(Standard, 250), thermo(Standard, 200, -50),
                 thermo(Standard, 150, -60)},
                A,
                noSurface + " 30/// 401// ///// 25/// ///// 27019 20/// 501// ///// 15/// 601//"},
               {{excluded(Level(Standard, {{Pres, 70}, {Alt, 18500}, {Tdry, -60}, {Wspd, 5}, {Wdir, 90}})),
                 thermo(Standard, 50, -58)},
                C,
                "70/// ///// ///// 50/// 581//"},
           });
}

TEST_F(Message, TropopauseAndMaximumWind)
{
    expectSections(
        3, {
               {{thermo(Tropopause, 120, -70), wind(Tropopause, 250), excluded(wind(Tropopause, 300))},
                A,
                "88250 ///// 27019 88120 701// /////"},
               {{thermo(Tropopause, 99.93, -77)}, C, "88998 771// /////"},
           });
    const Level jet = wind(MaximumWind, 250, 50);
    expectSections(
        4, {
               {{jet, wind(WindShearBelow, 280, 40)}, A, "77250 27097 419//"},
               {{jet, wind(WindShearAbove, 220, 10, 90), wind(UppermostWinds, 200)}, A, "77250 27097 4//99"},
               {{jet, wind(UppermostWinds, 250)}, A, "66250 27097 4////"},
               {{jet, wind(UppermostWinds, 50)}, C, "77999"},
               {{Level(MaximumWind, {{Pres, 250}, {Wspd, 50}})}, A, "77999"},
               {{wind(MaximumWind, 99.99, 50)}, C, "77998 27097 4////"},
           });

    // Two jets 90 m apart across 100 hPa: each part has its own, and each its own shear 914 m above and
    // below, though those of the other jet lie nearer in pressure.
    const auto atHeight = [](Level level, double alt) {
        level.setField(Alt, alt);
        return level;
    };
    const std::vector<Level> jets = {
        atHeight(wind(MaximumWind, 101, 50), 16160),    atHeight(wind(MaximumWind, 99, 60), 16250),
        atHeight(wind(WindShearAbove, 88, 40), 17074),  atHeight(wind(WindShearAbove, 87, 30), 17164),
        atHeight(wind(WindShearBelow, 116, 45), 15246), atHeight(wind(WindShearBelow, 114.5, 50), 15336),
    };
    expectSections(4, {{jets, A, "77101 27097 41019"}, {jets, C, "77990 27117 41958"}});
}

TEST_F(Message, SignificantLevels)
{
    std::vector<Level> many;
    for (int i = 0; i < 11; ++i)
        many.push_back(Level(GDLRH, {{Pres, 90 - i}}));
    expectSections(
        5,
        {
            {many, D,
             "11900 ///// 22890 ///// 33880 ///// 44870 ///// 55860 ///// 66850 ///// 77840 ///// 88830 ///// "
             "99820 ///// 11810 ///// 22800 /////"},
            {{thermo(GDLTemperature, 850.2, 10), thermo(Freezing, 849.8, 0), excluded(thermo(GDLRH, 700, 5))},
             B,
             "00/// ///// 11850 000//"},
            {{thermo(SurfaceThermo, 1012.3, 20), thermo(InversionBottom, 1011.9, 18)}, B, "00012 200//"},
            {{Level(SurfaceThermo, {{Pres, 1012.3}}), thermo(LowermostThermo, 1011.9, 18)},
             B,
             "00/// ///// 11012 180//"},
        });
    expectSections(6,
                   {
                       {{thermo(SurfaceThermo, 1012, 20)}, B, ""},
                       {{wind(SurfaceWinds, 1012.3), wind(GDLWindSpeed, 1011.9, 20)}, B, "21212 00012 27019"},
                       {{Level(SurfaceWinds, {{Pres, 1012.3}}), wind(LowermostWinds, 1011.9)},
                        B,
                        "21212 00/// ///// 11012 27019"},
                   });
}

TEST_F(Message, ExactlyOneHundredHectopascalsBelongsToTheLowerParts)
{
    std::vector<Level> levels = {thermo(Tropopause, 100, -70), wind(MaximumWind, 100, 50),
                                 thermo(GDLRH, 100, -70), wind(GDLWindSpeed, 100),
                                 Level(ExtrapolatedAltitude, {{Pres, 100}, {Alt, 16580}})};
    EXPECT_EQ(dropOf(levels).parts.size(), 2U);

    levels.push_back(excluded(thermo(GDLRH, 99.9, -70)));
    const WMO message = dropOf(levels);
    const struct {
        WMOpartType lowerPart, upperPart;
        int section;
        const char *lower, *upper;
    } cases[] = {{A, C, 3, "88100 701// /////", "88999"},
                 {A, C, 4, "77100 27097 4////", "77999"},
                 {B, D, 5, "00/// ///// 11100 701//", ""},
                 {B, D, 6, "21212 00/// ///// 11100 27019", ""},
                 {A, C, 9, "51515 10190 10658", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(message, c.lowerPart, c.section), c.lower);
        EXPECT_EQ(textOf(message, c.upperPart, c.section), c.upper);
    }
}

TEST_F(Message, RegionalGroups)
{
    WMO message =
        dropOf({Level(ExtrapolatedAltitude, {{Pres, 1000}, {Alt, 123}}),
                Level(ExtrapolatedAltitude, {{Pres, 925}}), Level(ExtrapolatedSfcPres, {{Pres, 1014}})});
    const std::string extrapolated = "10190 00123 10190 92/// 10191";
    message.doubtfulHts(true, 700, 300, A);
    message.doubtfulHts(true, 500, 400, A);
    EXPECT_EQ(textOf(message, A, 9), "51515 10166 05040 " + extrapolated);
    EXPECT_EQ(textOf(message, B, 9), "51515 " + extrapolated);
    message.doubtfulHts(false, 0, 0, A);
    EXPECT_EQ(textOf(message, A, 9), "51515 " + extrapolated);

    message = dropOf();
    message.doubtfulHts(true, 500, 400, B);
    EXPECT_EQ(textOf(message, B, 9), "51515 10166 05040");
    message.doubtfulHts(false, 0, 0, B);
    EXPECT_EQ(textOf(message, B, 9), "");
}

TEST_F(Message, RemarksFromTheLevels)
{
    const auto place = [](LevelType type, std::optional<double> time, double lat = 25.434) {
        return Level(type, {{Pres, 1000}, {Time, time}, {Latitude, lat}, {Longitude, -80.116}});
    };
    const auto atHeight = [](LevelType type, double height) {
        return Level(type, {{Pres, 1000}, {Alt, height}, {Wspd, 15}, {Wdir, 270}});
    };
    const auto layer = [](double top) {
        return Level(DeepLayerMeanWind,
                     {{Pres, 1013}, {PresBot, 1013}, {PresTop, top}, {Wspd, 15}, {Wdir, 270}});
    };
    const struct {
        std::vector<Level> levels;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{place(SurfaceThermo, 659)}, "62626 SPL 2543N08012W 0010"},
        {{place(SurfaceThermo, 659.5)}, "62626 SPL 2543N08012W 0011"},
        {{place(SurfaceThermo, 86400)}, "62626 SPL 2543N08012W 0000"},
        {{place(SurfaceThermo, {}, -5)}, "62626 SPL 0500S08012W"},
        {{place(SurfaceThermo, 600), place(SplashLocation, 599.4)}, "62626 SPG 2543N08012W 000959"},
        {{place(SurfaceThermo, 600), place(SplashLocation, 599.9)}, "62626 SPG 2543N08012W 001000"},
        {{place(SurfaceThermo, 600), place(SplashLocation, 600, 91)}, ""},
        {{place(ReleaseLocation, -1)}, "62626 REL 2543N08012W 235959"},
        {{atHeight(LastWindAltitude, 45.6), atHeight(MeanWind150m, 75.9)},
         "62626 LST WND 046 WL150 27029 075"},
        {{atHeight(LastWindAltitude, 999.6), atHeight(MeanWind150m, 1500)}, ""},
        {{atHeight(LastWindAltitude, -12), atHeight(MeanWind150m, -12)}, ""},
        {{layer(500)}, "62626 DLM WND 27029 013500"},
        {{layer(70), excluded(wind(MeanBLWind, 950))}, "62626 DLM WND 27029 013070"},
    };
    for (const auto& c : cases) {
        WMOsection section(10);
        set62626(section, {}, Levels(c.levels), SndMetaData{});
        EXPECT_EQ(textOf(section), c.expected);
    }

    WMOsection section(10);
    set62626(section, {"EYE", 0, true, true, "10000", "AL092024"},
             Levels({place(SurfaceThermo, 600), place(ReleaseLocation, 1), atHeight(LastWindAltitude, 20),
                     atHeight(MeanWind150m, 95), wind(MeanBLWind, 950), layer(500)}),
             launch());
    EXPECT_EQ(textOf(section),
              "62626 EYE SPL 2543N08012W 1155 LST WND 020 MBL WND 27019 AEV 10000 REXMT OF OB 00 "
              "CORRECTED RPT LAST REPORT DLM WND 27029 013500 WL150 27029 095 ATCF AL092024 "
              "REL 2543N08012W 114501");
}

TEST_F(Message, ReconnaissanceLinesAreReplacedWhateverTheyHold)
{
    WMOsection section(10);
    section.append("61616");
    for (const std::string round : {"1", "2"}) {
        set61616(section, "MISSION 62626 OB 0" + round);
        set62626(section, {.text = "SEE 61616 " + round}, Levels(), launch());
    }
    EXPECT_EQ(textOf(section), "61616 MISSION 62626 OB 02 62626 SEE 61616 2");
    set62626(section, {}, Levels(), launch());
    EXPECT_EQ(textOf(section), "61616 MISSION 62626 OB 02");
}

TEST_F(Message, LongGroupsAreCutIntoLines)
{
    const auto linesOf = [](const std::string& text) {
        WMO message = dropOf();
        WMOsection section(1);
        for (const std::string& group : {std::string("11111"), text, std::string("22222")})
            section.append(group);
        message.parts = {{A, {section}}};
        return message.textLines();
    };
    const std::string x64(64, 'x');
    EXPECT_THAT(linesOf(x64), ElementsAre("11111 " + x64 + " 22222 "));
    EXPECT_THAT(linesOf(x64 + "y"), ElementsAre("11111 ", x64 + "y 22222 "));
    // A line breaks at its last blank, and a word longer than a line is cut.
    EXPECT_THAT(linesOf(x64 + "y" + x64 + " z"), ElementsAre("11111 ", x64 + "y", x64, "z 22222 "));
    // The 65th character is a blank, then the 66th.
    const std::string a52 = "62626 " + std::string(52, 'a');
    EXPECT_THAT(linesOf(a52 + " WL150 07016 081 REL"),
                ElementsAre("11111 ", a52 + " WL150", "07016 081 REL 22222 "));
    EXPECT_THAT(linesOf(a52 + "a WL150 07016 081 REL"),
                ElementsAre("11111 ", a52 + "a", "WL150 07016 081 REL 22222 "));
    EXPECT_THAT(linesOf(a52 + " WL150 07016 081 REL   "),
                ElementsAre("11111 ", a52 + " WL150", "07016 081 REL    22222 "));
    EXPECT_THAT(linesOf(x64 + "   "), ElementsAre("11111 ", x64, "22222 "));
}

TEST_F(Message, EditsReachTheText)
{
    WMO message = dropOf();
    WMOsection& section = *message.findSection(7).at(0);
    section.groups[0].modify(" 31313 ");
    EXPECT_FALSE(section.groups[0].modified());
    section.groups[0].revert();
    section.groups[2].modify("81200");
    EXPECT_TRUE(section.groups[2].modified());
    section.deleteGroup(1);
    section.deleteGroup(2);
    section.insertGroup("09608", 1);
    section.insertGroup("90215", -1);
    EXPECT_THAT(message.text(), testing::HasSubstr("\n31313 09608 81200 90215 61616 =\n"));
}

TEST_F(Message, SavingReportsAFullDisk)
{
    std::ostringstream out;
    EXPECT_TRUE(dropOf().saveTextFile(out, true));
    EXPECT_THAT(out.str(), testing::EndsWith(" =\nNNNN"));
    std::ofstream full("/dev/full");
    EXPECT_FALSE(dropOf().saveTextFile(full, false));
}

} // namespace
} // namespace veyra
