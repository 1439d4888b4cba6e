#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <span>

namespace veyra::test {
namespace {

const std::string program = programPath("tempdecode");
const std::string header = "type,pres,tdry,dp,wspd,wdir,height,time,lat,lon,pres2\n";

/// A run of the program and all that it must give.
struct Expected {
    std::vector<std::string> command;
    std::string input;
    int status;
    std::string out, err;
};

void expectRuns(std::span<const Expected> runs)
{
    for (const Expected& run : runs) {
        SCOPED_TRACE(testing::PrintToString(run.command) + run.input.substr(0, 60));
        const ProcessResult result = runProcess(run.command, run.input);
        EXPECT_EQ(result.status, run.status);
        EXPECT_EQ(result.out, run.out);
        EXPECT_EQ(result.err, run.err);
    }
}

TEST(TempdecodeProgram, PrintsTheLevelsOfAFileOrOfStandardInputInAnyLocale)
{
    const std::string message = "UZNT13 KNHC 121530\r\r\nXXAA  6215/ 99254 70801 08150\n99012 25430\t12015 "
                                "00105 24456 88999 77250 27100 41020\n"
                                "62626 SPL 3233N06956W 1822 DLM WND 27010 012500 =\n";
    const GermanLocale locale;
    const TempDir dir;
    for (const ProcessResult& result :
         {runProcess({program}, message), runProcess({program, dir.write("drop.txt", message)})}) {
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, header + "surface,1012,25.4,22.4,7.71667,120,,,,,\n"
                                       "mandatory,1000,24.4,18.4,,,105,,,,\n"
                                       "maxwind,250,,,51.4444,270,,,,,\n"
                                       "deeplayerwind,1012,,,5.14444,270,,,,,500\n"
                                       "splashpointwindinteg,,,,,,,1822,32.33,-69.56,\n");
    }
}

TEST(TempdecodeProgram, TellsFailureFromEmptyInput)
{
    const TempDir dir;
    const Expected cases[] = {
        {{program}, " \n", 0, header, ""},
        {{program, dir.write("empty", "")}, "TTAA", 0, header, ""},
        {{program}, "TTAA 12001 123", 1, "", "Block and station number is incorrect: 123\n"},
        {{program, dir.file("absent")}, "", 1, "", "cannot read: " + dir.file("absent") + "\n"},
        {{program, dir.path()}, "", 1, "", "cannot read: " + dir.path() + "\n"},
        {{program, "/dev/zero"},
         "",
         1,
         "",
         "/dev/zero: line 1 goes on past 65,536 characters, longer than any line of a message\n"},
        {{"/bin/sh", "-c", "\"$0\" < /", program}, "", 1, "", "cannot read: standard input\n"},
        {{"/bin/sh", "-c", "\"$0\" > /dev/full", program}, "", 1, "", "cannot write: standard output\n"},
        {{program, "a", "b"},
         "",
         1,
         "Usage:\n   " + program + " file\n   " + program + " < file\n    cat file | " + program + "\n",
         ""},
    };
    expectRuns(cases);
}

TEST(TempdecodeProgram, HelpsAndSaysWhatItPassesOverAndQuotesAFaultyGroupInShort)
{
    const std::string usage =
        "Usage:\n   " + program + " file\n   " + program + " < file\n    cat file | " + program + "\n";
    const Expected cases[] = {
        {{program, "-h"}, "", 0, usage, ""},
        {{program, "--help"}, "", 0, usage, ""},
        {{program},
         "TTAA 6300/ 72214 51515 10148=\nTTBB 63008 72214 NIL=",
         0,
         header,
         "NIL report: the station reports no observation.\n"},
        {{program},
         "TTAA 63001 72202 99015 32058 13506 88999 12345 67890 77037 26046 31313 44108 82303=",
         0,
         header + "surface,1015,32,24,3.08667,135,,,,,\n",
         "Part A: skipped 4 groups that no section of the part can hold: 12345 67890 77037 26046\n"},
        {{program},
         "TTAA 12001 \x1b[2J" + std::string(60000, '9'),
         1,
         "",
         "Block and station number is incorrect: \\x1b[2J" + std::string(36, '9') + "...\n"},
        {{program},
         "TTAA 79121 72201 99012 22X50 27005 00123 25012 27005=",
         1,
         "",
         "The code group 22X50 (group 5 of part A) holds \"X\", which is neither a figure nor \"/\". Error "
         "detected at 22X50 27005 00123 25012 27005 ...\n"},
        {{program},
         "UKIN01 DEMS 060000 RRI\nTTBB 56008 43192\nNO ASCENT DUE SHORTAGE OF STAFF=",
         0,
         header,
         "Part B: words in place of an observation: NO ASCENT DUE SHORTAGE OF STAFF\n"
         "NIL report: the station reports no observation.\n"},
        {{program},
         "TTAA 12001 " + std::string(70000, '9'),
         1,
         "",
         "standard input: line 1 goes on past 65,536 characters, longer than any line of a message\n"},
        {{program},
         "\x01\r\r\n123\r\r\nUSUS01 KWBC 130000\r\r\n\r\r\nTTAA 63001 72202 99015 32058 13506=\r\r\n\x03",
         0,
         header + "surface,1015,32,24,3.08667,135,,,,,\n",
         ""},
        // ETX with no line end after it, as VeyraQC reads it too.
        {{program},
         "TTAA 63001 72202 99015 32058 13506=\x03",
         0,
         header + "surface,1015,32,24,3.08667,135,,,,,\n",
         ""},
        {{program},
         "TTAA 95001 72202 99015 32058 13506=",
         1,
         "",
         "Launch date or time is invalid: day 45 (group 2 of part A) does not exist. Error detected at 95001 "
         "72202 99015 32058 13506 ...\n"},
    };
    expectRuns(cases);
}

TEST(TempdecodeProgram, PrintsTheFirstReportOfABulletinAndReadsAfterAByteOrderMark)
{
    const std::string first = "TTAA 63001 72202 99015 32058 13506 00140 29657 14510 88999 77999=\n"
                              "TTBB 63008 72202 00015 32058 11900 23636=\n";
    const std::string second = "TTAA 63001 72214 99012 25430 12015 00105 24456 12010 88999 77999=\n"
                               "TTBB 63008 72214 00012 25430 11850 17444=\n";
    const std::string levels = header + "surface,1015,32,24,3.08667,135,,,,,\n"
                                        "mandatory,1000,29.6,22.6,5.14444,145,140,,,,\n"
                                        "significant,1015,32,24,,,,,,,\n"
                                        "significant,900,23.6,20,,,,,,,\n";
    const TempDir dir;
    const Expected cases[] = {
        {{program}, first, 0, levels, ""},
        {{program},
         "USUS01 KWBC 130000\n" + first + second,
         0,
         levels,
         "More than one report: read the report of station 72202 (parts AA, BB); left out: the report of "
         "station 72214 (parts AA, BB) that follows\n"},
        {{program, dir.write("bom.txt", "\xef\xbb\xbf" + first)}, "", 0, levels, ""},
    };
    expectRuns(cases);
}

} // namespace
} // namespace veyra::test
