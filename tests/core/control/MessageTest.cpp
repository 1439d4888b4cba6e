#include "ControlFixture.h"
#include "core/control/MessageCompletion.h"
#include "core/levels/Levels.h"
#include "core/util/Numbers.h"
#include "core/util/RevisionInfo.h"
#include "core/util/Strings.h"
#include "core/wmo/WMO.h"
#include "support/Environment.h"
#include "support/flight/Atmosphere.h"

#include <cmath>
#include <regex>

namespace veyra::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Message : public ControlFixture {
protected:
    std::string heading()
    {
        const std::string text = control.wmo()->text();
        return text.substr(0, text.find('\n'));
    }

    std::string complete()
    {
        EXPECT_EQ(completeMessage(control), "");
        return heading();
    }

    /// 12 September 2024, 18:05 UTC.
    ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164300"};
};

TEST_F(Message, OfAnAscentFollowsTheOptions)
{
    config.set("TempMsgType", 0);
    config.set("BSN", "78954");
    config.set("CallSign", "WTEC");
    config.set("UpsondeICAO", "TBPB");
    config.set("UpsondeAbrHdr", "USBR01");
    process(shortAscent());
    EXPECT_THAT(control.wmo()->text(),
                AllOf(StartsWith("USBR01 TBPB "), HasSubstr("TTAA"), HasSubstr(" 78954 ")));
    EXPECT_EQ(control.getSndMetaData(true).BSN, "99999");

    const std::string coded = control.wmo()->text();
    config.set("IcaoIndex", 9);
    EXPECT_EQ(completeMessage(control), "");
    EXPECT_EQ(control.wmo()->text(), coded);

    config.set("TempMsgType", 1);
    config.set("ExcludeAbrHdr", 1);
    control.doWMO();
    EXPECT_THAT(control.wmo()->text(), StartsWith("UUAA  WTEC "));
}

TEST_F(Message, LeavesOutALevelThatTheUserExcluded)
{
    process(drop());
    ASSERT_THAT(control.wmo()->text(), Not(HasSubstr("77999")));
    for (Level& level : control.levels()->levels)
        level.tag(level.levelType() == LevelType::MaximumWind);
    control.doWMO();
    EXPECT_THAT(control.wmo()->text(), HasSubstr("77999"));
}

TEST_F(Message, IsNotMadeWhenNoLevelHoldsDataOfTheSonde)
{
    for (Flight flight : {shortDrop(), shortAscent()}) {
        SCOPED_TRACE(flight.ascending ? "ascent" : "drop");
        for (Record& record : flight.records)
            record.pres = record.alt = record.gpsAlt = missingValue;
        process(flight);
        ASSERT_TRUE(control.levels());
        EXPECT_FALSE(control.wmo());
    }
}

TEST_F(Message, OfADropIsCompletedFromTheOptionsInEveryPart)
{
    config.set("TempMsgType", 0);
    config.set("AtcfId", "AL072024");
    process(shortDrop());
    EXPECT_EQ(control.wmo()->type(), TempMsgType::TempDrop);
    EXPECT_EQ(complete(), "UZNT13 KNHC 121805");

    const auto sections = control.wmo()->findSection(WMOsection::nationalNumber);
    ASSERT_EQ(sections.size(), 2U);
    for (const WMOsection* section : sections) {
        ASSERT_EQ(section->groups.size(), 2U);
        EXPECT_EQ(section->groups[0].text(), "61616 AF001 WXWXA TRAIN        OB 99");
        EXPECT_THAT(section->groups[1].text(),
                    AllOf(StartsWith("62626 "), HasSubstr(" AEV " + RevisionInfo::aev()),
                          HasSubstr(" MBL WND "), HasSubstr(" ATCF AL072024"), Not(HasSubstr("REXMT"))));
    }

    const std::string once = control.wmo()->text();
    complete();
    EXPECT_EQ(control.wmo()->text(), once);
}

TEST_F(Message, RemarksOfADropTellTheNearestSecondAndBreakOnlyBetweenGroups)
{
    const Flight flight = drop({.launchTime = {2024, 9, 12, 12, 0, 0}});
    process(flight);
    complete();
    const auto oneLine = [](const std::string& text) {
        return std::regex_replace(text, std::regex("\\s+"), " ");
    };
    const std::string text = oneLine(control.wmo()->text());

    // Released at the launch, and the last fix is the splash.
    const int splash = 12 * 3600 + static_cast<int>(std::lround(flight.records.back().time));
    EXPECT_THAT(text, HasSubstr(" REL 1625N05850W 120000 "));
    EXPECT_THAT(text, testing::ContainsRegex(stringFormat(" SPG [0-9]{4}N[0-9]{5}W %02d%02d%02d ",
                                                          splash / 3600, splash / 60 % 60, splash % 60)));
    for (const WMOsection* section : control.wmo()->findSection(WMOsection::nationalNumber))
        EXPECT_THAT(text, HasSubstr(oneLine(section->groups.back().text()) + " ="));
}

TEST_F(Message, IsCompletedWithoutAHeadingAndNotAtAllWithoutAMessage)
{
    EXPECT_EQ(completeMessage(control), "");
    config.set("ExcludeAbrHdr", 1);
    process(shortDrop());
    EXPECT_THAT(complete(), StartsWith("XXAA "));
    EXPECT_THAT(control.wmo()->text(), HasSubstr("61616 AF001"));
}

TEST_F(Message, MissionGroupKeepsItsColumns)
{
    config.set("ACagency", "AF3");
    config.set("MissionStorm", "0707A-long");
    config.set("MissionId", "FRANCINE-SURVEY");
    for (const auto& [obsNum, text] :
         {std::pair(7.9, "07"), {123, "123"}, {0.5, "99"}, {missingValue, "99"}}) {
        config.set("ObsNum", obsNum);
        EXPECT_EQ(MessageCompletion::fromOptions(config).text61616(),
                  std::string("AF3   0707A FRANCINE-SUR OB ") + text);
    }
}

TEST_F(Message, OfADropIsWrittenInCapitalsHoweverItsOptionsWereTyped)
{
    // As a script's "set" or a hand-edited veyra.xml leaves them, beside their twin in capitals.
    const std::pair<const char*, const char*> options[] = {
        {"ACagency", "noaa2"},  {"MissionStorm", "al041"}, {"MissionId", "Beryl-1"},
        {"AtcfId", "al042024"}, {"AbrHdrOvr", "uzpn14"},   {"OptIcao", "tbpb"},
    };
    config.set("IcaoIndex", 0.0);
    process(shortDrop());
    const auto coded = [&](bool capitals) {
        for (const auto& [name, typed] : options)
            config.set(name, capitals ? uppered(typed) : std::string(typed));
        EXPECT_EQ(completeMessage(control), "");
        return control.wmo()->text();
    };
    const std::string typed = coded(false);
    EXPECT_THAT(typed,
                AllOf(StartsWith("UZPN14 TBPB 121805\n"),
                      HasSubstr("\n61616 NOAA2 AL041 BERYL-1      OB 99\n"), HasSubstr(" ATCF AL042024")));
    EXPECT_EQ(typed, coded(true));
}

TEST_F(Message, HeadingNamesTheChosenOfficeOrWarns)
{
    const struct {
        int index;
        const char* office;
        bool warns;
    } cases[] = {{0, "EGRR", false}, {6, "KWBC", false}, {7, "KNHC", true}, {-1, "KNHC", true}};
    config.set("OptIcao", "EGRR");
    config.set("AbrHdrOvr", "UZXX99");
    process(shortDrop());
    for (const auto [index, office, warns] : cases) {
        config.set("IcaoIndex", index);
        EXPECT_EQ(completeMessage(control).find("IcaoIndex") != std::string::npos, warns) << index;
        EXPECT_EQ(heading(), std::string("UZXX99 ") + office + " 121805");
    }
}

TEST_F(Message, HeadingRegionIsThatOfTheLaunchElseOfTheHighestFix)
{
    Flight pacific = drop({.startHeight = 3000, .lon = -150});
    config.add("LaunchLonOverride", 140);
    process(pacific);
    EXPECT_THAT(complete(), StartsWith("UZPA13"));

    config.remove("LaunchLonOverride");
    pacific.launch.lat = pacific.launch.lon = missingValue;
    process(pacific);
    EXPECT_THAT(complete(), StartsWith("UZPN13"));

    for (Record& record : pacific.records)
        record.lat = record.lon = missingValue;
    process(pacific);
    EXPECT_THAT(complete(), StartsWith("UZNT13"));
}

TEST_F(Message, HeadingIsDatedTwoMinutesAhead)
{
    const ScopedEnv lateEvening("VEYRA_OVERRIDE_PROCESSING_TIME", "1726358310"); // 14 September, 23:58:30
    const AbrHeader dated = MessageCompletion::fromOptions(config).heading;
    const ScopedEnv unpinned("VEYRA_OVERRIDE_PROCESSING_TIME", std::nullopt);
    EXPECT_EQ(dated.build(), "UZNT13 KNHC 150000");
}

/// The words of the part of the message that begins with the word `name`, such as "XXBB".
std::vector<std::string> partWords(const std::string& text, std::string_view name)
{
    std::istringstream words(text.substr(text.find(name)));
    std::vector<std::string> part;
    for (std::string word; words >> word && word != "31313";)
        part.push_back(word);
    return part;
}

/// A drop that reached the sea, in every format: the surface pressure of part A is that of part B's
/// surface, and the atmosphere's at sea level.
TEST_F(Message, OfADropCodesOneSurfaceInPartsAAndBInEveryFormat)
{
    const std::string surface = stringFormat("%03ld", std::lround(airAtHeight(0).pres) % 1000);
    for (const Format& format : formats()) {
        if (!format.holdsDrops || format.extension == ".nc")
            continue;
        SCOPED_TRACE(format.name);
        process(format.print(shortDrop()));
        const std::string text = control.wmo()->text();
        // XXAA YYGGI 99LaLaLa QcLoLoLoLo MMMULaULo, then the surface.
        EXPECT_EQ(partWords(text, "XXAA").at(5), "99" + surface) << text;
        EXPECT_EQ(partWords(text, "XXBB").at(5), "00" + surface) << text;
    }
}

/// A drop whose sonde sent no position, in every format: the remarks give the release, and no splash at it.
TEST_F(Message, OfADropWithoutPositionsGivesNoSplashInEveryFormat)
{
    Flight flown = shortDrop();
    for (Record& record : flown.records)
        record.lat = record.lon = missingValue;
    for (const Format& format : formats()) {
        if (!format.holdsDrops || format.extension == ".nc")
            continue;
        SCOPED_TRACE(format.name);
        process(format.print(flown));
        complete();
        const std::string text = control.wmo()->text();
        EXPECT_THAT(text, HasSubstr(" REL 1625N05850W 174210 "));
        EXPECT_THAT(text, Not(HasSubstr(" SPG "))) << text;
    }
}

/// From the shore of the Dead Sea, 430 m below the sea, in every format: the standard levels have the
/// heights of the atmosphere, and no launch value is impossible.
TEST_F(Message, OfAnAscentFromBelowTheSeaHasItsHeightsInEveryFormat)
{
    const Flight flown = ascent({.startHeight = -430, .burstHeight = 3000});
    const double expected = airAtPressure(1000).height;
    for (const Format& format : formats()) {
        if (!format.holdsAscents)
            continue;
        SCOPED_TRACE(format.name);
        process(format.print(flown));
        EXPECT_THAT(control.qcErrorMsg(), Not(HasSubstr("altitude")));
        const std::string text = control.wmo()->text();
        const std::vector<std::string> partA = partWords(text, text.substr(text.find("AA ") - 2, 4));
        const auto thousand = std::ranges::find_if(
            partA, [](const std::string& word) { return std::regex_match(word, std::regex("00[0-9]{3}")); });
        ASSERT_NE(thousand, partA.end()) << text;
        EXPECT_NEAR(std::stod(thousand->substr(2)), expected, 1) << text;
    }
}

TEST(CarryEdit, TakesAChangedRunOfWordsIntoTheEditedTextOnlyWhereItStandsUnmistakably)
{
    const struct {
        const char* coded;
        const char* edited;
        const char* recoded;
        std::optional<std::string> carried;
    } cases[] = {
        // A remark added between two others, and the next key typed into it.
        {"62626 AEV 10000 WL150 07016 081 REL 1625N", "62626 AEV 20000 WL150 07016 081 REL 1625N",
         "62626 AEV 10000 WL150 07016 081 ATCF A REL 1625N",
         "62626 AEV 20000 WL150 07016 081 ATCF A REL 1625N"},
        {"62626 AEV 10000 ATCF A REL 1625N", "62626 AEV 20000 ATCF A REL 1625N",
         "62626 AEV 10000 ATCF AL REL 1625N", "62626 AEV 20000 ATCF AL REL 1625N"},
        // At the end, and taken away again.
        {"62626 AEV 10000 DLM", "62626 AEV 20000 DLM", "62626 AEV 10000 DLM ATCF AL",
         "62626 AEV 20000 DLM ATCF AL"},
        {"62626 AEV 10000 DLM ATCF AL", "62626 AEV 20000 DLM ATCF AL", "62626 AEV 10000 DLM",
         "62626 AEV 20000 DLM"},
        {"62626 AEV 10000", "62626 AEV 20000", "62626 AEV 10000", "62626 AEV 20000"},
        // The words around it edited, or found twice.
        {"62626 AEV 10000", "62626 AEV 20000", "62626 AEV 10000 ATCF AL", std::nullopt},
        {"62626 AEV 10000 081 REL", "62626 AEV 10000 081", "62626 AEV 10000 081 ATCF A REL", std::nullopt},
        {"62626 AEV 10000", "62626 AEV 10000 X", "62626 AEV 10000 ATCF A", std::nullopt},
        {"62626 081 REL", "62626 081 REL X 081 REL", "62626 081 ATCF A REL", std::nullopt},
        {"62626 AEV 10000", "62626 AEV 20000", "62627 AEV 10000", std::nullopt},
    };
    for (const auto& [coded, edited, recoded, carried] : cases)
        EXPECT_EQ(carryEdit(coded, edited, recoded), carried) << coded << " / " << edited << " / " << recoded;
}

} // namespace
} // namespace veyra::test
