#include "Reading.h"
#include "core/util/Strings.h"
#include "support/flight/Formats.h"

namespace veyra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string withoutAscendingLine(const std::string& csv)
{
    std::vector<std::string> lines = tokenize(csv, "\n");
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("Ascending,"); });
    return joined(lines, "\n") + '\n';
}

/// With the records that the sonde sent in the aircraft's cabin before the launch, at 840 hPa.
Flight dropWithCabinRecords()
{
    Flight flight = drop({.startHeight = 3000, .cabinWarm = true});
    flight.records.insert(flight.records.begin(), flight.prelaunch.begin(), flight.prelaunch.end());
    return flight;
}

/// A damaged record among the first ones, 60 hPa off.
Flight ascentWithEarlySpike()
{
    Flight flight = ascent({.burstHeight = 3000});
    flight.records[2].pres += 60;
    return flight;
}

TEST(FlightDirection, FollowsThePressuresFromTheLaunchWhereTheFileSaysOtherwise)
{
    const Flight shortDrop = drop({.startHeight = 3000});
    const Flight shortAscent = ascent({.burstHeight = 3000});
    const std::string risingDrop = "but its pressures rise from the launch: it was read as a descent.";
    const std::string fallingAscent = "but its pressures fall from the launch: it was read as an ascent.";
    const struct {
        const char* name;
        std::string text;
        bool ascending;
        std::string remark; ///< empty for none about the direction
    } cases[] = {
        {"CSV drop without an Ascending line", withoutAscendingLine(printCsv(shortDrop)), false,
         "in.txt has no Ascending line, which makes it an ascent, " + risingDrop},
        {"CSV ascent said to descend",
         edited(printCsv(shortAscent), "Ascending,\"true\"", "Ascending,\"False\""), true,
         "in.txt says \"Ascending,False\", which makes it a descent, " + fallingAscent},
        {"CSV ascent into its descent, without an Ascending line",
         withoutAscendingLine(printCsv(ascent({.burstHeight = 3000, .descentAfterBurst = true}))), true, ""},
        {"CSV drop with its minutes in the cabin", printCsv(dropWithCabinRecords()), false, ""},
        {"CSV ascent with a spike at the start", printCsv(ascentWithEarlySpike()), true, ""},
        {"JOV ascent in capitals", edited(printJov(shortAscent), "/Ascending", "/ASCENDING"), true, ""},
        {"JOV drop said to ascend", edited(printJov(shortDrop), "/Descending", "/Ascending"), false,
         "in.txt says \"Synthetic sounding/Ascending\" on its first line, which makes it an ascent, " +
             risingDrop},
        {"FRD drop", printFrd(shortDrop), false, ""},
        {"FRD ascent", printFrd(shortAscent), true,
         "in.txt is an FRD file, which makes it a descent, " + fallingAscent},
        {"Dresk ascent", printDresk(shortAscent), true, ""},
        {"Dresk drop in rising time", printDresk(shortDrop), false,
         "in.txt has its rows in rising time, which makes it an ascent, " + risingDrop},
    };
    Registry registry;
    VeyraConfigSet config{registry};
    for (const auto& [name, text, ascending, remark] : cases) {
        SCOPED_TRACE(name);
        std::istringstream input(text);
        const std::unique_ptr<SoundingFile> file =
            SoundingFileFactory::newSoundingFile(config, "in.txt", input);
        ASSERT_TRUE(file && file->isValid()) << (file ? file->getErrorMsg() : "no reader");
        EXPECT_EQ(file->ascending(), ascending);
        if (remark.empty())
            EXPECT_THAT(file->getErrorMsg(), Not(HasSubstr("pressures")));
        else
            EXPECT_THAT(file->getErrorMsg(), HasSubstr("- " + remark + "\n"));
    }
}

TEST(FlightDirection, OfACsvFileGivesItsSoundingType)
{
    Registry registry;
    VeyraConfigSet config{registry};
    std::istringstream input(withoutAscendingLine(printCsv(drop({.startHeight = 3000}))));
    const std::unique_ptr<SoundingFile> file = SoundingFileFactory::newSoundingFile(config, "in.csv", input);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->soundingType(), SoundingType::Kortu);
}

} // namespace
} // namespace veyra::test
