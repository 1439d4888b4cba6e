#include "core/config/DefaultConfig.h"
#include "core/tempdecode/TempDecode.h"
#include "core/util/Strings.h"
#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>

namespace veyra::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Arguments = std::vector<std::string>;

const std::string noConfigWarning =
    "*** Warning: no configuration file found (looked for ./veyra.xml), using the internal configuration set\n";
const Arguments allProducts = {"-l", "p.jov", "-f", "p.frd", "-e", "p.csv", "-c", "p.xjd",
                               "-w", "p.wmo", "-n", "p.nc",  "-g", "p.svg", "-b", "p.bfr"};

Arguments operator+(Arguments first, const Arguments& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// A working directory that holds the drop "in" and nothing else.
class VeyraQCProgram : public testing::Test {
protected:
    VeyraQCProgram() { dir.write("in", printKortu(drop({.startHeight = 6000, .rate = 1, .noise = 1}))); }

    static ProcessResult run(const Arguments& arguments, std::string_view input = {})
    {
        return runProcess(Arguments{programPath("VeyraQC")} + arguments, input);
    }

    /// The product that a run on "in" writes to standard output.
    static std::string product(const Arguments& arguments)
    {
        const ProcessResult result = run(Arguments{"-i", "in"} + arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    void writeAscentWithDescent() const
    {
        dir.write("up", printNilp(ascent({.burstHeight = 5000, .descentAfterBurst = true})));
    }

    [[nodiscard]] std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> contents;
        for (const std::string& name : dir.names())
            if (std::filesystem::is_regular_file(name))
                contents[name] = dir.read(name);
        return contents;
    }

    const TempDir dir;
    const ScopedWorkingDir workingDir{dir.path()};
    const ScopedEnv configDir{"VEYRACONFIG", std::nullopt};
    const ScopedEnv tableDir{"BUFR_TABLES", std::nullopt};
    const ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164600"}; // the 12th at 18:10
};

TEST_F(VeyraQCProgram, WritesAllEightProductsAndNothingElseFromAnEmptyFolder)
{
    const ProcessResult result = run(Arguments{"-i", "in"} + allProducts);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, noConfigWarning);

    const std::pair<const char*, const char*> marks[] = {{"p.bfr", "BUFR"},
                                                         {"p.csv", "FileFormat,CSV"},
                                                         {"p.frd", "DROPWINDSONDE"},
                                                         {"p.jov", "Data Type/Direction:"},
                                                         {"p.nc", "HDF"},
                                                         {"p.svg", "</svg>"},
                                                         {"p.wmo", "UZNT13 KNHC 121810\nXXAA"},
                                                         {"p.xjd", "Data Type:"}};
    for (const auto& [name, mark] : marks)
        EXPECT_TRUE(contains(dir.read(name), mark)) << name;
    EXPECT_EQ(dir.names().size(), std::size(marks) + 1);
    EXPECT_THAT(dir.read("p.wmo"), HasSubstr("61616 AF001 WXWXA TRAIN        OB 99"));
    EXPECT_GT(TempDecode(dir.read("p.wmo")).allLevels().size(), 8U);

    const auto plain = files();
    const GermanLocale locale;
    const ScopedEnv zone("TZ", "Pacific/Auckland");
    ASSERT_EQ(run(Arguments{"-i", "in"} + allProducts).status, 0);
    for (const auto& [name, mark] : marks)
        EXPECT_TRUE(name == std::string("p.nc") || dir.read(name) == plain.at(name)) << name;
}

TEST_F(VeyraQCProgram, WorksInAPipeAndKeepsStatusLinesOutOfTheProduct)
{
    const ProcessResult toFile = run({"-i", "in", "-w", "message", "-v"});
    EXPECT_THAT(toFile.out,
                AllOf(HasSubstr("Using configuration set internal"), HasSubstr("saving WMO format...done.")));

    const ProcessResult piped = run({"-w", "-v"}, dir.read("in"));
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, dir.read("message"));
    EXPECT_THAT(piped.err, HasSubstr("saving WMO format...done."));
    EXPECT_EQ(run({"-i", "-w"}, dir.read("in")).out, piped.out);
}

TEST_F(VeyraQCProgram, OptionsReachTheProducts)
{
    dir.write("veyra.xml", defaultConfigXml());
    const struct {
        Arguments base, option;
        std::string mark;
    } cases[] = {
        {{"-w"}, {"-o", "MissionId=MILTON:ObsNum=3::TempAppendNNNN=false"}, "MILTON       OB 03"},
        {{"-w"}, {"-o", "IcaoIndex=6"}, "UZNT13 KWBC"},
        {{"-e"}, {"--config1", "sample"}, "\"sample\""},
        {{"-e"}, {"--config", "sample"}, "\"sample\""},
        {{"-e"}, {"--sfcaltitude", "-30"}, "SfcAltOverride,\"-30\""},
        {{"-e"}, {"--eodtime", "100"}, "LastDataTimeOverride,\"100\""},
        {{"-g"}, {"-o", "PlotPixelsX=777"}, "width=\"777"},
    };
    for (const auto& [base, option, mark] : cases) {
        EXPECT_FALSE(contains(product(base), mark)) << mark;
        EXPECT_TRUE(contains(product(base + option), mark)) << mark;
    }
    EXPECT_FALSE(contains(product({"-e"}), "SfcAltOverride"));
    EXPECT_TRUE(product({"-e", "-q", "normal"}) == product({"-e"}));
    const ProcessResult none = run({"-i", "in", "-e", "-q", "none"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, run({"-i", "in", "-e", "-o", "DoQC=0"}).err);
    EXPECT_THAT(none.err, HasSubstr("(DoQC is 0)"));

    const auto rows = [](const std::string& csv) { return csv.substr(csv.find("\nData,")); };
    const std::string passed = product({"-e", "--qc", "pass"});
    EXPECT_TRUE(passed == product({"-e", "-o", "DoQC=2"}));
    EXPECT_TRUE(rows(passed) != rows(product({"-e"})));
    EXPECT_TRUE(rows(product({"-e", "-o", "ReportObservedPos=0"})) !=
                rows(product({"-e", "-o", "ReportObservedPos=1"})));
    EXPECT_EQ(dir.read("veyra.xml"), defaultConfigXml());
}

TEST_F(VeyraQCProgram, AnAscentFromAHighStationKeepsItsOwnSurfaceUnlessOneIsGiven)
{
    dir.write("high", printNilp(ascent({.startHeight = 1600, .burstHeight = 8000, .noise = 1})));
    const auto message = [](const Arguments& more) {
        const ProcessResult result = run(Arguments{"-i", "high", "-w"} + more);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };
    const std::string own = message({});
    EXPECT_THAT(own, HasSubstr(" 99842 "));
    EXPECT_TRUE(own == message({"-x", "1600"}));
    EXPECT_TRUE(own != message({"-x", "0"}));
}

TEST_F(VeyraQCProgram, TheDiagramTakesItsLimitsFromTheOptionsUnlessDimsAreGiven)
{
    const std::string wanted = product({"-g", "-d", "300:1000:-50:30"});
    EXPECT_TRUE(wanted != product({"-g"}));
    for (const Arguments& same : {Arguments{"-o", "SkewTpmin=300:SkewTpmax=1000:SkewTtmin=-50:SkewTtmax=30"},
                                  {"-d", "300:1000:-50:30", "-o", "SkewTtmin=0"}})
        EXPECT_TRUE(product(Arguments{"-g"} + same) == wanted) << same.back();
}

TEST_F(VeyraQCProgram, AFailureGivesAReasonAndTouchesNothing)
{
    dir.write("veyra.xml", defaultConfigXml());
    dir.write("earlier", "an earlier product");
    dir.write("empty", "");
    dir.write("junk", "neither a sounding\nnor a message\n");
    const std::string csv = printCsv(drop({.recordCount = 50}));
    dir.write("feb31",
              replaceAll(replaceAll(csv, "\nMonth,09\n", "\nMonth,02\n"), "\nDay,12\n", "\nDay,31\n"));
    dir.write("hour25", replaceAll(csv, "\nHour,17\n", "\nHour,25\n"));
    dir.write("month9.5", replaceAll(csv, "\nMonth,09\n", "\nMonth,9.5\n"));
    dir.write("dayless", replaceAll(csv, "\nDay,12\n", "\n"));
    std::filesystem::create_symlink("in", "link");
    std::filesystem::create_symlink("new", "dangling");

    const struct {
        Arguments arguments;
        std::string reason;
        bool help = false;
    } cases[] = {
        {{"-i", "in", "--bogus"}, "unrecognised option '--bogus'", true},
        {{"-i", "in", "-v", "stray"}, "positional", true},
        {{"-i", "in", "-x", "high"}, "'--sfcaltitude' is invalid", true},
        {{"-i", "in", "-x", "99999"},
         "the argument ('99999') for option '--sfcaltitude' is invalid: the surface lies between -500 and 9000 m",
         true},
        {{"-i", "in", "-t", "nan"}, "'--eodtime' is not a finite number", true},
        {{"-i", "in", "--jov", ""}, "jov output filename cannot be empty.", true},
        {{"-i", "in", "-q", "off"},
         "not a recognized qc mode: off (the modes are none, normal, pass and tddrybias)",
         true},
        {{"-i", "in", "-q"}, "'--qc' is missing (the modes are none, normal, pass and tddrybias)", true},
        {{"-i", "in", "-d", "100:1050:-40"}, "*** error in skewt dimensions", true},
        {{"-i", "in", "-d", "top:1050:-40:40"}, "*** error in skewt dimensions", true},
        {{"-i", "in", "-d", "0:1050:-40:40"}, "*** error in skewt dimensions", true},
        {{"-i", "in", "-d", "100:1050:40:40"}, "*** error in skewt dimensions", true},
        {{"-i", "in", "-d", "1050:100:40:-40"},
         "*** error in skewt dimensions '1050:100:40:-40': give four",
         true},
        {{"-i", "in", "-d", "100:1050:-40:40:5"}, "*** error in skewt dimensions '100:1050:-40:40:5'", true},
        {{"-i", "in", "-d", "100::1050:-40:40"}, "*** error in skewt dimensions '100::1050:-40:40'", true},
        {{"-i", "in", "-t", "-5"}, "the argument ('-5') for option '--eodtime' is invalid", true},
        {{"-i", "in", "-n"}, "-n (--netcdf) needs a file name: it cannot be written to stdout.", true},
        {{"-i", "in", "-b", "stdout"},
         "-b (--bufr) needs a file name: it cannot be written to stdout.",
         true},
        {{"-i", "in", "-o", "Nope=1"}, "Option name: Nope is not a valid config set item."},
        {{"-i", "in", "-o", "DoQC=1e3"},
         "Value provided: 1e3 is not a valid numeric input for this config set item: DoQC"},
        {{"-i", "in", "-o", "PresOffset 5"}, "Option item: PresOffset 5 is not of the form name=value."},
        {{"-i", "in", "-o", "PresOffset:5"}, "Option item: PresOffset is not of the form name=value."},
        {{"-i", "in", "-o", "DoQC=7"}, "Value provided: 7 is not one of the choices of DoQC: 0 to 3"},
        {{"-i", "in", "-o", "DoQC=-1"}, "Value provided: -1 is not one of the choices of DoQC: 0 to 3"},
        {{"-i", "in", "-o", "DoQC=1.5"}, "Value provided: 1.5 is not one of the choices of DoQC: 0 to 3"},
        {{"-i", "in", "-o", "IcaoIndex=7"},
         "Value provided: 7 is not one of the choices of IcaoIndex: 0 to 6"},
        {{"-i", "in", "-o", "BaudRateIndex=99"},
         "Value provided: 99 is not one of the choices of BaudRateIndex: 0 to 6"},
        {{"-i", "in", "-o", "DropsondeHitSfc=2"},
         "Value provided: 2 is not one of the choices of DropsondeHitSfc: 0 to 1"},
        // Beyond the two figures of "OB nn", or below them, which a message would have said as 99.
        {{"-i", "in", "-w", "-o", "ObsNum=1000"},
         "Value provided: 1000 is not one of the choices of ObsNum: 1 to 99"},
        {{"-i", "in", "-w", "-o", "ObsNum=-5"},
         "Value provided: -5 is not one of the choices of ObsNum: 1 to 99"},
        {{"-i", "in", "-g", "-o", "PlotPixelsY=-5"},
         "Value provided: -5 is not one of the choices of PlotPixelsY: 32 to 2000"},
        {{"-i", "in", "-1", "nope"}, "no configuration set named nope"},
        {{"-i", "in", "-2", "nope"}, "no configuration set named nope"},
        {{"-i", "absent"}, "cannot open: absent"},
        {{"-i", "."}, "cannot open: ."},
        {{"-i", "empty"}, "empty input: empty"},
        {{"-i", "junk"}, "junk: Unrecognized file type"},
        {{"-i", "feb31"}, "feb31: Launch date or time is invalid: day 31 of 2024-02 does not exist."},
        {{"-i", "hour25"}, "hour25: Launch date or time is invalid: hour 25 does not exist."},
        {{"-i", "month9.5"},
         "month9.5: Launch date or time is invalid: month \"9.5\" is not a whole number."},
        {{"-i", "dayless"}, "dayless: Launch date or time is invalid: the file gives no day."},
        {{"-i", "/dev/zero"},
         "/dev/zero: Line 1 goes on past 65,536 characters, longer than a line of any sounding file, so the "
         "input cannot be read. (read as text)"},
        {{}, "ecogni"},
        {{"-i", "in", "-e", "./in"}, "csv output would overwrite in"},
        {{"-i", "in", "-e", "link"}, "csv output would overwrite in"},
        {{"-i", "in", "-b", "earlier"}, "bufr output would overwrite earlier"},
        {{"-i", "in", "-l", "new", "-e", "dangling"}, "csv output would overwrite new"},
        {{"-i", "in", "-e", "veyra.xml"}, "csv output would overwrite ./veyra.xml"},
    };
    const auto before = files();
    for (const auto& [arguments, reason, help] : cases) {
        SCOPED_TRACE(joined(arguments, " "));
        const ProcessResult result = run(Arguments{"--wmo=earlier"} + arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, AllOf(HasSubstr(reason), Not(HasSubstr("No output format"))));
        EXPECT_EQ(result.out.starts_with("Options:"), help);
        EXPECT_TRUE(files() == before);
    }

    dir.write("veyra.xml", "<veyra");
    const ProcessResult broken = run({"-i", "in", "-w", "earlier"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_THAT(broken.err,
                StartsWith("There is a problem with the XML configuration file ./veyra.xml: it is "
                           "not valid XML (line 1, column "));
    EXPECT_EQ(dir.read("earlier"), before.at("earlier"));
}

TEST_F(VeyraQCProgram, HelpIsNoFailureButAskingForNoProductIs)
{
    const ProcessResult help = run({"-h", "-q", "off"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_THAT(help.out, AllOf(HasSubstr("end of drop time override"), HasSubstr("VeyraQC V")));

    const ProcessResult none = run({"-i", "in"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "No output format specified.\n");
    EXPECT_EQ(none.out, help.out);

    const ProcessResult unparsed = run({"-i", "in", "--bogus"});
    EXPECT_EQ(unparsed.status, 1);
    EXPECT_EQ(unparsed.err, "unrecognised option '--bogus'\nNo output format specified.\n");
    EXPECT_EQ(unparsed.out, help.out);
}

TEST_F(VeyraQCProgram, TheFilesAreLookedForWhereTheHelpSays)
{
    EXPECT_THAT(run({"-h"}).out, HasSubstr("The configuration file veyra.xml is looked for in the directory\n"
                                           "named by VEYRACONFIG, then in the current working directory;"));

    // Tables that cannot be read show where they were taken from.
    const TempDir config;
    for (const TempDir* folder : {&dir, &config})
        for (const char* table : {"table_b_bufr", "table_d_bufr"})
            folder->write(table, "not a table\n");
    const auto bufr = [&](const std::optional<std::string>& configAt,
                          const std::optional<std::string>& tablesAt) {
        const ScopedEnv configVariable("VEYRACONFIG", configAt);
        const ScopedEnv tableVariable("BUFR_TABLES", tablesAt);
        return run({"-i", "in", "-b", "p.bfr"}).status;
    };

    EXPECT_EQ(bufr({}, {}), 1) << "the working directory's, without veyra.xml";
    config.write("veyra.xml", defaultConfigXml());
    EXPECT_EQ(bufr(config.path(), {}), 1) << "those beside veyra.xml";
    std::filesystem::remove(config.file("table_d_bufr"));
    EXPECT_EQ(bufr(config.path(), {}), 0) << "the library's, when one is missing";
    EXPECT_EQ(bufr(config.path(), dir.path()), 1) << "those of BUFR_TABLES first";
}

TEST_F(VeyraQCProgram, AProductThatCannotBeWrittenFailsTheRunButNotTheOthers)
{
    for (std::size_t file = 1; file < allProducts.size(); file += 2) {
        for (const auto& [path, reason] : {std::pair{"absent/product", "No such file or directory"},
                                           {"/dev/full", "No space left on device"},
                                           {"folder", "Is a directory"}}) {
            SCOPED_TRACE(allProducts[file] + " to " + path);
            const TempDir folder;
            const ScopedWorkingDir inFolder(folder.path());
            std::filesystem::create_directory("folder");
            Arguments products = allProducts;
            products[file] = path;
            const ProcessResult result = run(Arguments{"-i", dir.file("in")} + products);
            EXPECT_EQ(result.status, 1);
            EXPECT_THAT(result.err, HasSubstr("cannot write: " + std::string(path) + " (" + reason + ")\n"));
            EXPECT_EQ(folder.names().size(), 8U);
        }
    }

    for (const std::string product : {"-w", "-e"}) {
        const ProcessResult full =
            runProcess({"sh", "-c", "\"$0\" -i in $1 >/dev/full", programPath("VeyraQC"), product});
        EXPECT_EQ(full.status, 1);
        EXPECT_THAT(full.err, HasSubstr("cannot write: stdout"));
    }
}

TEST_F(VeyraQCProgram, AProductIsTheEarlierOneOrAllOfTheNewOne)
{
    const std::string earlier = "the product of an earlier run\n";
    for (std::size_t file = 1; file < allProducts.size(); file += 2) {
        const Arguments arguments = {"-i", "in", allProducts[file - 1], allProducts[file]};
        const std::string& name = allProducts[file];
        SCOPED_TRACE(name);
        ASSERT_EQ(run(arguments).status, 0);
        const std::string whole = dir.read(name);
        const auto names = dir.names();
        dir.write(name, earlier);

        // Killed when half of it is written, by the limit of a file's size in blocks of 512 bytes.
        const ProcessResult killed =
            runProcess(Arguments{"sh", "-c", "ulimit -f $1; shift; exec \"$0\" \"$@\"",
                                 programPath("VeyraQC"), std::to_string(whole.size() / 2 / 512)} +
                       arguments);
        EXPECT_EQ(killed.status, 128 + SIGXFSZ);
        EXPECT_EQ(dir.read(name), earlier);

        // A disk that fills when half of it is written.
        {
            const FileSizeLimit half(whole.size() / 2);
            const ProcessResult full = run(arguments);
            EXPECT_EQ(full.status, 1);
            EXPECT_THAT(full.err, HasSubstr("cannot write: " + name + " (File too large)\n"));
        }
        EXPECT_EQ(dir.read(name), earlier);
        for (const std::string& left : dir.names())
            if (left.starts_with("." + name))
                std::filesystem::remove(left);
        EXPECT_EQ(dir.names(), names);
    }
}

/// Runs the command in a folder that is a filesystem of `size` bytes with `free` of them free, and copies
/// what it leaves there to `left`. The filesystem is mounted in namespaces of its own, in which the user is
/// root; nothing when the system allows no such namespaces.
std::optional<ProcessResult> runOnASmallDisk(const TempDir& dir, std::size_t size, std::size_t free,
                                             const Arguments& command)
{
    const std::string script = R"(disk=$1 size=$2 free=$3; shift 3
mount -t tmpfs -o size="$size" veyra "$disk" || exit 125
head -c $((size - free)) /dev/zero > "$disk/filler"
cd "$disk" && "$@"; status=$?
rm filler && cp -a . ../left && exit $status)";
    std::filesystem::create_directories(dir.file("disk"));
    std::filesystem::remove_all(dir.file("left"));
    std::filesystem::create_directory(dir.file("left"));
    ProcessResult result =
        runProcess(Arguments{"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, "sh",
                             dir.file("disk"), std::to_string(size), std::to_string(free)} +
                   command);
    if (result.status == 125 || (result.status == 1 && result.err.starts_with("unshare:")))
        return std::nullopt;
    return result;
}

TEST_F(VeyraQCProgram, ADiskThatFillsAtAnyPointFailsTheProductsWithoutRoomAndWritesTheOthersWhole)
{
    // A drop like that of the example, whose netCDF product once ended the run where 56 kB were free.
    dir.write(
        "drop",
        printKortu(drop({.rate = 1, .noise = 1, .cabinWarm = true, .checksumErrors = 0.01, .spikes = 0.01})));
    const Arguments products = {"-n", "p.nc", "-e", "p.csv", "-b", "p.bfr", "-w", "p.wmo"};
    ASSERT_EQ(run(Arguments{"-i", "drop"} + products).status, 0);
    std::map<std::string, std::string> whole = files();
    whole.erase("in");
    whole.erase("drop");
    ASSERT_EQ(whole.size(), 4U);
    // Every number of pages free, up to room for all the products, each in whole pages.
    constexpr std::size_t page = 4096;
    std::size_t size = 0;
    for (const auto& [name, contents] : whole) {
        size += (contents.size() + page - 1) / page * page;
        std::filesystem::remove(name);
    }
    for (std::size_t free = 0; free <= size; free += page) {
        SCOPED_TRACE(std::to_string(free) + " bytes free");
        const std::optional<ProcessResult> result =
            runOnASmallDisk(dir, size, free, Arguments{programPath("VeyraQC"), "-i", "../drop"} + products);
        if (!result)
            GTEST_SKIP() << "no filesystem of its own can be mounted here";

        std::set<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("left")))
            left.insert(entry.path().filename());
        std::size_t written = 0;
        for (const auto& [name, contents] : whole) {
            if (left.contains(name)) {
                EXPECT_EQ(dir.read("left/" + name), contents) << name;
                ++written;
            } else {
                EXPECT_THAT(result->err,
                            HasSubstr("../drop: cannot write: " + name + " (No space left on device)\n"));
            }
        }
        EXPECT_EQ(left.size(), written) << "only whole products are left";
        EXPECT_EQ(result->status, written == whole.size() ? 0 : 1) << result->err;
        if (free == 0) {
            EXPECT_EQ(written, 0U);
        } else if (free == size) {
            EXPECT_EQ(written, whole.size());
        }
    }
}

TEST_F(VeyraQCProgram, AStopSignalRemovesTheUnfinishedProductAndEndsTheRunByThatSignal)
{
    // A product for a named pipe waits for a reader of the pipe when the signal comes. Nothing of it may
    // stay, beside the pipe nor in the temporary folder.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    const ScopedEnv temporaryDir{"TMPDIR", dir.path()};
    for (const auto& [name, signal] : {std::pair{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}}) {
        const ProcessResult stopped = runProcess({"timeout", "--preserve-status", "-s", name, "2",
                                                  programPath("VeyraQC"), "-i", "in", "-n", "pipe"});
        EXPECT_EQ(stopped.status, 128 + signal) << name;
        EXPECT_THAT(dir.names(), ElementsAre("in", "pipe")) << name;
    }
}

TEST_F(VeyraQCProgram, ConcurrentWritersLeaveOneWholeProduct)
{
    dir.write("other", printKortu(drop({.startHeight = 3000, .rate = 2, .noise = 1})));
    for (const std::string product : {"-e", "-n"}) {
        SCOPED_TRACE(product);
        std::set<std::string> wholes;
        for (const std::string input : {"in", "other"}) {
            ASSERT_EQ(run({"-i", input, product, "p"}).status, 0);
            wholes.insert(dir.read("p"));
        }
        std::vector<std::future<ProcessResult>> writers;
        for (int writer = 0; writer < 8; ++writer)
            writers.push_back(std::async(std::launch::async, [&product, writer] {
                return run({"-i", writer % 2 == 0 ? "in" : "other", product, "p"});
            }));
        for (auto& writer : writers)
            EXPECT_EQ(writer.get().status, 0);
        EXPECT_TRUE(wholes.contains(dir.read("p")));
        EXPECT_THAT(dir.names(), ElementsAre("in", "other", "p"));
    }
}

TEST_F(VeyraQCProgram, RunsSideBySideOnOnePipeWriteEveryLineWhole)
{
    // Remarks on standard error, the steps on standard output.
    dir.write("in",
              printKortu(drop(
                  {.startHeight = 6000, .rate = 1, .noise = 1, .fastFall = true, .floatingSeconds = 20})));
    const auto command = [](const std::string& input) {
        return Arguments{programPath("VeyraQC"), "-i", input, "-w", input + ".wmo", "-v"};
    };
    const SharedPipeResult alone = runSideBySide({command("in")});
    const std::vector<std::string_view> lines = splitFields(alone.text, "\n");
    ASSERT_THAT(alone.text, AllOf(HasSubstr("in: *** QC error: "), HasSubstr("saving WMO format...done.")));

    constexpr int runs = 16;
    std::multiset<std::string> expected;
    std::vector<Arguments> commands;
    for (int run = 0; run < runs; ++run) {
        const std::string input = "in" + std::to_string(run);
        dir.write(input, dir.read("in"));
        commands.push_back(command(input));
        for (const std::string_view line : lines)
            expected.insert(line.starts_with("in: ") ? input + std::string(line.substr(2))
                                                     : std::string(line));
    }
    const SharedPipeResult together = runSideBySide(commands);
    EXPECT_THAT(together.statuses, testing::Each(0));
    std::multiset<std::string> written;
    for (const std::string_view line : splitFields(together.text, "\n"))
        written.emplace(line);
    // Each run's text ends with a line end, after which its own split has an empty field.
    for (int run = 1; run < runs; ++run)
        written.emplace();
    EXPECT_EQ(written, expected);
}

TEST_F(VeyraQCProgram, AProductThatWouldHoldNothingIsNotWrittenAndFailsTheRun)
{
    dir.write("temp", tempDropMessage);
    dir.write("nil", "TTAA 6300/ 72214 51515 10148=\nTTBB 63008 72214 NIL=\n");
    const std::string noQc = "there are no QC data (DoQC is 0)";
    const std::string onlyBufr = "a TEMP message as input gives the BUFR product alone";
    const struct {
        Arguments arguments;
        std::string product, reason;
    } cases[] = {
        {{"-i", "in", "-o", "DoQC=0"}, "netcdf", noQc},
        {{"-i", "in", "-o", "DoQC=0"}, "bufr", noQc},
        {{"-i", "in", "-o", "DoQC=0"}, "svg", noQc},
        {{"-i", "in", "-o", "DoQC=0"}, "wmo", noQc},
        {{"-i", "in", "-o", "DoWMO=0"}, "wmo", "DoWMO is 0"},
        {{"-i", "in", "-o", "DoLevels=0"}, "wmo", "there are no levels"},
        {{"-i", "temp"}, "wmo", onlyBufr},
        {{"-i", "temp"}, "csv", onlyBufr},
        {{"-i", "temp"}, "netcdf", onlyBufr},
        {{"-i", "temp"}, "svg", onlyBufr},
        {{"-i", "temp"}, "jov", onlyBufr},
    };
    for (const auto& [arguments, name, reason] : cases) {
        SCOPED_TRACE(name + " " + reason);
        dir.write("product", "of another sounding");
        const ProcessResult result = run(arguments + Arguments{"--" + name, "product"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, noConfigWarning + arguments[1] + ": *** Error: the " + name +
                                  " product is not written: " + reason + "\n");
        EXPECT_EQ(dir.read("product"), "of another sounding");
    }

    const ProcessResult bufr = run({"-i", "temp", "-b", "temp.bfr"});
    EXPECT_EQ(bufr.status, 0) << bufr.err;
    const ProcessResult nil = run({"-i", "nil", "-b", "nil.bfr", "-e", "nil.csv"});
    EXPECT_EQ(nil.status, 1);
    EXPECT_THAT(nil.err, HasSubstr("NIL report: the station reports no observation."));
    EXPECT_FALSE(std::filesystem::exists(dir.file("nil.bfr")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("nil.csv")));

    // A message with a figure that is not one, or with words for its levels, gives no BUFR either.
    dir.write("damaged", "TTAA 79121 72201 99012 22X50 27005 00123 25012 27005=\n");
    dir.write("words", "TTBB 56008 43192\nNO ASCENT DUE SHORTAGE OF STAFF=\n");
    const std::pair<std::string, std::string> refused[] = {
        {"damaged",
         "damaged: The code group 22X50 (group 5 of part A) holds \"X\", which is neither a figure "
         "nor \"/\". Error detected at 22X50 27005 00123 25012 27005 ... (read as TEMP message)\n"},
        {"words",
         "words: Part B: words in place of an observation: NO ASCENT DUE SHORTAGE OF STAFF\nwords: NIL "
         "report: the station reports no observation. (read as TEMP message)\n"},
    };
    for (const auto& [name, err] : refused) {
        const ProcessResult result = run({"-i", name, "-b", name + ".bfr"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, noConfigWarning + err);
        EXPECT_FALSE(std::filesystem::exists(dir.file(name + ".bfr")));
    }

    dir.write("veyra.xml",
              replaceAll(defaultConfigXml(), "\"IcaoIndex\" type=\"numeric\" immediate=\"true\"><current>1.",
                         "\"IcaoIndex\" type=\"numeric\" immediate=\"true\"><current>7."));
    const ProcessResult office = run({"-i", "in", "-w"});
    EXPECT_EQ(office.status, 0);
    EXPECT_THAT(office.out, StartsWith("UZNT13 KNHC"));
    EXPECT_THAT(office.err, HasSubstr("IcaoIndex"));
}

TEST_F(VeyraQCProgram, GivesNoMessageOrBufrOfASoundingWithoutOnePossiblePressure)
{
    Flight flight = drop({.startHeight = 3000});
    for (Record& record : flight.records)
        record.pres = record.alt = record.gpsAlt = missingValue;
    dir.write("impossible.csv", printCsv(flight));
    dir.write("p.wmo", "of another sounding");
    const ProcessResult result = run({"-i", "impossible.csv", "-w", "p.wmo", "-b", "p.bfr", "-e", "p.csv"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                AllOf(HasSubstr("impossible.csv: *** Error: the wmo product is not written: the "
                                "message would hold no level of data\n"),
                      HasSubstr("impossible.csv: *** Error: the bufr product is not written: no row "
                                "of the QC table has a pressure or a height\n")));
    EXPECT_EQ(dir.read("p.wmo"), "of another sounding");
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.bfr")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("p.csv")));
}

TEST_F(VeyraQCProgram, GivesTheProductsOfAFileWithoutItsRowsOfImpossiblePressures)
{
    // Files that have been through quality control already, whose mode passes them through.
    const Flight flight = drop({.startHeight = 6000, .rate = 2, .noise = 1});
    Flight without = flight;
    without.records.erase(without.records.begin() + 200, without.records.begin() + 202);
    Flight damaged = flight;
    damaged.records[200].pres = 0;
    damaged.records[201].pres = 5000;
    for (const auto print : {printFrd, printJov}) {
        dir.write("damaged", print(damaged));
        dir.write("without", print(without));
        const ProcessResult result = run({"-i", "damaged", "-w", "damaged.wmo", "-b", "damaged.bfr"});
        const ProcessResult twin = run({"-i", "without", "-w", "without.wmo", "-b", "without.bfr"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(twin.status, 0) << twin.err;
        EXPECT_EQ(dir.read("damaged.wmo"), dir.read("without.wmo"));
        EXPECT_EQ(dir.read("damaged.bfr"), dir.read("without.bfr"));
        EXPECT_THAT(result.err,
                    HasSubstr(" were left out: their pressures are not between 1 and 1200 hPa.\n"));
    }
}

TEST_F(VeyraQCProgram, RefusesADropInAFormatOfAscentsAndSaysWhy)
{
    dir.write("drop.mw41", printMw41(drop({.startHeight = 6000, .rate = 2})));
    const ProcessResult result = run({"-i", "drop.mw41", "-w", "p.wmo"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                HasSubstr("drop.mw41: drop.mw41 holds a descent, as its pressures rise from the launch, "
                          "but MW41 files hold ascents only: it was not read. (read as MW41)\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.wmo")));
}

/// A drop from 6 km whose sonde fell silent `height` metres up.
Flight silentAt(double height)
{
    Flight flight = drop({.startHeight = 6000, .rate = 1, .noise = 1});
    while (flight.truth.back().alt < height) {
        flight.truth.pop_back();
        flight.records.pop_back();
    }
    return flight;
}

TEST_F(VeyraQCProgram, SaysWhatQualityControlFoundAndStillWritesTheProducts)
{
    const struct {
        const char* name;
        std::string input;
        Arguments options;
        std::vector<std::string> errors;
    } cases[] = {
        {"fast and afloat",
         printKortu(
             drop({.startHeight = 6000, .rate = 1, .noise = 1, .fastFall = true, .floatingSeconds = 20})),
         {},
         {"This appears to be a fast fall sounding.",
          "This sounding appears to contain post-splash data. Please remove post-splash data by setting end-of-drop "
          "time."}},
        {"silent in mid-air", printKortu(silentAt(3000)), {}, {"The data end at "}},
        {"ascent without launch altitude",
         printCsv(ascent({.burstHeight = 5000})),
         {"-o", "IgnoreLaunchAlt=1"},
         {"No heights: the launch altitude is missing or ignored."}},
        {"clean ascent", printCsv(ascent({.burstHeight = 5000, .noise = 1})), {}, {}},
        {"ascent from an impossible latitude",
         [] {
             Flight flight = ascent({.burstHeight = 5000});
             flight.launch.lat = 1e30;
             return printCsv(flight);
         }(),
         {},
         {"The launch latitude 1e+30deg is impossible: it was taken as missing."}},
    };
    for (const auto& [name, input, options, errors] : cases) {
        SCOPED_TRACE(name);
        dir.write("in", input);
        const ProcessResult result = run(Arguments{"-i", "in", "-w", "p.wmo", "-e", "p.csv"} + options);
        EXPECT_EQ(result.status, 0);
        std::vector<std::string_view> lines = splitFields(result.err, "\n");
        ASSERT_EQ(lines.size(), errors.size() + 2) << result.err;
        EXPECT_EQ(std::string(lines.front()) + "\n", noConfigWarning);
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_THAT(std::string(lines[i + 1]), StartsWith("in: *** QC error: " + errors[i]));
        EXPECT_EQ(lines.back(), "");
        EXPECT_THAT(dir.read("p.wmo"), HasSubstr("31313"));
        EXPECT_THAT(dir.read("p.csv"), HasSubstr("\nData,"));
        EXPECT_THAT(dir.read("p.csv"), Not(HasSubstr("000000000")));
    }

    // The message of a silent sonde has no surface, not even one extrapolated from the last frame near
    // 850 hPa, and its heights come down from the aircraft. Nor has that of a sonde whose pressures end in
    // the air while its GPS goes on to the sea.
    Flight ptuLost = drop({.startHeight = 6000, .rate = 1, .noise = 1});
    for (Record& record : ptuLost.records)
        record.ptuError = record.time > ptuLost.records.back().time - 65;
    const struct {
        const char* name;
        Flight flight;
        bool gpsReachedSurface;
    } ends[] = {{"silent at 3 km", silentAt(3000), false},
                {"silent at 1.5 km", silentAt(1500), false},
                {"PTU lost for the last 65 s", ptuLost, true}};
    for (const auto& [name, flight, gpsReachedSurface] : ends) {
        SCOPED_TRACE(name);
        dir.write("in", printKortu(flight));
        ASSERT_EQ(run({"-i", "in", "-w", "p.wmo"}).status, 0);
        EXPECT_THAT(dir.read("p.wmo"), HasSubstr(" 99/// ///// /////"));
        if (!gpsReachedSurface) {
            EXPECT_THAT(dir.read("p.wmo"), Not(HasSubstr(" SPG ")));
        }
        EXPECT_THAT(dir.read("p.wmo"), HasSubstr(" REL "));
        const TempDecode message(dir.read("p.wmo"));
        for (const auto& level : message.levels({TempDecode::LEVEL_TYPE::Surface}))
            EXPECT_FALSE(level.fields.contains(TempDecode::LEVEL_FIELD::Pres));
        const auto standard = message.levels({TempDecode::LEVEL_TYPE::Mandatory});
        const auto at700 = std::ranges::find_if(standard, [](const auto& level) {
            return level.fields.contains(TempDecode::LEVEL_FIELD::Height) &&
                   level.fields.at(TempDecode::LEVEL_FIELD::Pres) == 700;
        });
        ASSERT_NE(at700, standard.end());
        EXPECT_NEAR(at700->fields.at(TempDecode::LEVEL_FIELD::Height), airAtPressure(700).height, 2);
    }
}

TEST_F(VeyraQCProgram, TheDescentAfterBurstIsASecondPassWithSetTwo)
{
    writeAscentWithDescent();
    dir.write("veyra.xml", defaultConfigXml());
    const ProcessResult result =
        run({"-i", "up", "-1", "upsonde-1s", "-o", "descendingNILP=1:ChuteArea=123", "-e", "csv", "-w"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(dir.names(), ElementsAre("csv", "csvd", "in", "up", "upd", "veyra.xml"));
    EXPECT_EQ(dir.read("veyra.xml"), defaultConfigXml());

    for (const char* mark : {"Ascending,\"true\"", "\"upsonde-1s\"", "ChuteArea,\"123\""})
        EXPECT_TRUE(contains(dir.read("csv"), mark) && !contains(dir.read("csvd"), mark)) << mark;
    EXPECT_TRUE(contains(dir.read("csvd"), "\"descending-NILP\""));
    EXPECT_THAT(result.out, testing::ContainsRegex("(TT|UU|II)AA.*XXAA"));

    // Nor do the overrides carry over when both passes use one set.
    ASSERT_EQ(
        run({"-i", "up", "-1", "sample", "-2", "sample", "-o", "descendingNILP=1:ChuteArea=123", "-e", "csv"})
            .status,
        0);
    EXPECT_TRUE(contains(dir.read("csvd"), "\"sample\"") && !contains(dir.read("csvd"), "ChuteArea,\"123\""));
}

TEST_F(VeyraQCProgram, ADescentThatCannotBeProcessedIsNotPassedOverInSilence)
{
    writeAscentWithDescent();
    dir.write("veyra.xml", replaceAll(defaultConfigXml(), "<active2>descending-NILP</active2>", ""));
    const Arguments derive = {"-o", "descendingNILP=1", "-e", "csv"};

    EXPECT_EQ(run(Arguments{"-i", "in"} + derive).err, "");
    EXPECT_EQ(run(derive + Arguments{"-2", "sample"}, dir.read("up")).status, 0);
    EXPECT_THAT(dir.names(), ElementsAre("csv", "in", "up", "veyra.xml"));

    const ProcessResult noSet = run(Arguments{"-i", "up"} + derive);
    EXPECT_EQ(noSet.status, 0);
    EXPECT_EQ(noSet.err, "up: Active2 set not available. Can not process descending NILP sounding.\n");
    EXPECT_FALSE(dir.has("csvd"));

    const ProcessResult clash = run(Arguments{"-i", "up", "-2", "sample", "-w", "csvd"} + derive);
    EXPECT_EQ(clash.status, 1);
    EXPECT_EQ(clash.err, "wmo output would overwrite csvd\n");

    EXPECT_EQ(run(Arguments{"-i", "up", "-2", "sample"} + derive).status, 0);
    EXPECT_TRUE(dir.has("csvd"));
}

TEST_F(VeyraQCProgram, AFileNamedLikeTheDescentIsLeftAsItIsUnlessItIsTheDescent)
{
    writeAscentWithDescent();
    dir.write("veyra.xml", defaultConfigXml());
    const Arguments derive = {"-i", "up", "-o", "descendingNILP=1", "-e", "csv"};
    const std::string occupied =
        "up: Descending D-file not written: \"upd\" exists and is not the descent of \"up\", so it is left as it is.\n";

    for (const std::string_view notes : {"my notes, not a sounding\n", ""}) {
        dir.write("upd", notes);
        std::filesystem::remove("csv");
        const ProcessResult kept = run(derive);
        EXPECT_EQ(kept.status, 1);
        EXPECT_EQ(kept.err, occupied);
        EXPECT_EQ(dir.read("upd"), notes);
        EXPECT_TRUE(contains(dir.read("csv"), "Ascending,\"true\""));
        EXPECT_FALSE(dir.has("csvd"));
    }
    std::filesystem::remove("upd");
    std::filesystem::create_directory("upd");
    EXPECT_EQ(run(derive).err, occupied);
    std::filesystem::remove("upd");

    // The ascent itself, under the descent's name.
    const std::string ascent = dir.read("up");
    using Link = void (*)(const std::filesystem::path&, const std::filesystem::path&);
    const Link links[] = {
        [](const auto& to, const auto& name) { std::filesystem::create_symlink(to, name); },
        [](const auto& to, const auto& name) { std::filesystem::create_hard_link(to, name); }};
    for (const Link link : links) {
        link("up", "upd");
        const ProcessResult itself = run(derive);
        EXPECT_EQ(itself.status, 1);
        EXPECT_EQ(itself.err, occupied);
        EXPECT_EQ(dir.read("up"), ascent);
        EXPECT_FALSE(dir.has("csvd"));
        std::filesystem::remove("upd");
    }

    std::filesystem::remove("upd");
    for (int pass = 0; pass < 2; ++pass) {
        const ProcessResult again = run(derive);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.err, "");
        EXPECT_TRUE(contains(dir.read("csvd"), "Ascending,\"false\""));
    }
}

TEST_F(VeyraQCProgram, ManyCopiesShareOneConfigurationDirectory)
{
    const TempDir shared;
    shared.write("veyra.xml", defaultConfigXml());
    const ScopedEnv sharedConfig("VEYRACONFIG", shared.path());
    writeAscentWithDescent();

    std::vector<std::future<ProcessResult>> copies;
    for (const std::string name : {"a", "b", "c", "e", "f", "g"}) {
        dir.write(name, dir.read("up"));
        copies.push_back(std::async(std::launch::async, [name] {
            return run({"-i", name, "-1", "upsonde-1s", "-o", "descendingNILP=1", "-w"});
        }));
    }
    const std::string alone = run({"-i", "up", "-1", "upsonde-1s", "-o", "descendingNILP=1", "-w"}).out;
    EXPECT_THAT(alone, HasSubstr("XXAA"));
    for (auto& copy : copies)
        EXPECT_EQ(copy.get().out, alone);
    EXPECT_THAT(shared.names(), ElementsAre("veyra.xml"));
    EXPECT_EQ(shared.read("veyra.xml"), defaultConfigXml());
}

TEST_F(VeyraQCProgram, ACleanFileOfEveryFormatGivesNoRemarkAndADamagedLineIsNamed)
{
    const auto remarks = [](const std::string& name, const std::string& product = "-e") {
        const ProcessResult result = run({"-i", name, product, "p.product"});
        EXPECT_EQ(result.status, 0) << name << result.err;
        EXPECT_THAT(result.err, StartsWith(noConfigWarning));
        return result.err.substr(std::min(result.err.size(), noConfigWarning.size()));
    };

    for (const Format& format : formats()) {
        SCOPED_TRACE(format.name);
        const std::string name = "clean" + std::string(format.extension);
        dir.write(name, format.print(flightFor(format, {.noise = 1})));
        const std::string told = remarks(name);
        // A file that went through quality control already passes through; JOV and FRD say too that the
        // message takes the default instrument codes, which they cannot hold.
        if (format.name == "Mw41")
            EXPECT_THAT(told, testing::MatchesRegex(name + ": [^\n]*should not be reprocessed[^\n]*\n"));
        else if (format.name == "Jov" || format.name == "Frd")
            EXPECT_THAT(told, testing::MatchesRegex(name + ": [^\n]*should not be reprocessed[^\n]*\n" +
                                                    name + ": [^\n]*codes them from defaults[^\n]*\n"));
        else
            EXPECT_EQ(told, "");
    }
    dir.write("message", tempDropMessage);
    EXPECT_EQ(remarks("message", "-b"), "");

    // Line 12 of the Kortu file is a record, and line 30 of the CSV file too.
    const std::string kortu = printKortu(drop({.startHeight = 6000, .rate = 1, .noise = 1}));
    const std::string csv = printCsv(ascent({.burstHeight = 5000, .noise = 1}));
    const auto lineOf = [](const std::string& text, int number) {
        return std::string(splitFields(text, "\n")[static_cast<std::size_t>(number - 1)]);
    };
    ASSERT_THAT(lineOf(kortu, 12), StartsWith("KORTU-D"));
    ASSERT_THAT(lineOf(csv, 30), StartsWith("Data,"));
    const std::string record = lineOf(kortu, 12);
    const std::string row = lineOf(csv, 30);
    const auto repeated = [](const std::string& line, int times) {
        std::string lines;
        for (int i = 0; i < times; ++i)
            lines += line;
        return lines;
    };
    const struct {
        std::string text, remark;
    } cases[] = {
        {replaceAll(kortu, record, record.substr(0, 40) + '\0' + record.substr(41)),
         "Line 12 is damaged (it holds control characters) and was skipped"},
        {replaceAll(kortu, record, std::string(record.size(), '\0')),
         "Line 12 is damaged (it holds control characters) and was skipped"},
        {replaceAll(kortu, record, "KORTU-D02 S00 garbled"), "Line 12 is not a Kortu line and was skipped"},
        {replaceAll(kortu, record, record.substr(0, 10) + "X" + record.substr(11)),
         "Line 12 is not a Kortu line and was skipped"},
        {replaceAll(csv, row, row.substr(0, 10) + '\x1b' + row.substr(10)),
         "Line 30 is damaged (it holds control characters) and was skipped"},
        {replaceAll(csv, row, row.substr(0, row.rfind(','))),
         "Line 30 has " + std::to_string(std::ranges::count(row, ',') - 1) +
             " fields where the Fields line names " + std::to_string(std::ranges::count(row, ',')) +
             ", and was skipped"},
        // Rows left out for one reason are named in one line.
        {replaceAll(kortu, record + "\n",
                    repeated(record.substr(0, 40) + '\0' + record.substr(41) + "\n", 3000)),
         "Lines 12 to 3011 are damaged (they hold control characters) and were skipped"},
        {replaceAll(csv, row + "\n", repeated(row.substr(0, row.rfind(',')) + "\n", 2)),
         "Lines 30 and 31 have " + std::to_string(std::ranges::count(row, ',') - 1) +
             " fields where the Fields line names " + std::to_string(std::ranges::count(row, ',')) +
             ", and were skipped"},
    };
    for (const auto& [text, remark] : cases) {
        SCOPED_TRACE(remark);
        dir.write("damaged", text);
        EXPECT_EQ(remarks("damaged"), "damaged: " + remark + "\n");
    }
    // A long list of lines ends with how many it leaves unnamed.
    std::string interleaved;
    int garbled = 0;
    for (const std::string_view line : splitFields(kortu, "\n")) {
        interleaved.append(line) += '\n';
        if (line.starts_with("KORTU-D02 S00") && garbled++ < 20)
            interleaved += "KORTU-D02 S00 garbled\n";
    }
    dir.write("damaged", interleaved);
    EXPECT_THAT(remarks("damaged"),
                testing::MatchesRegex("damaged: Lines( [0-9]+,){11} [0-9]+ and 8 more are not "
                                      "Kortu lines and were skipped\n"));

    // A record whose time repeats, and an ascent whose lines keep the launch date after midnight.
    const Flight late = ascent({.burstHeight = 3000, .launchTime = {2024, 9, 12, 23, 58, 0}});
    const std::string nilp = printNilp(late);
    const std::string tenth = lineOf(nilp, 10);
    ASSERT_THAT(tenth, StartsWith("NILP-D01 S00 "));
    dir.write("repeated", replaceAll(nilp, tenth + "\n", tenth + "\n" + tenth + "\n"));
    EXPECT_EQ(remarks("repeated"),
              "repeated: Line 11 was left out: its time repeats that of an earlier record.\n");

    dir.write("midnight", replaceAll(nilp, " 240913 ", " 240912 "));
    const std::string told = remarks("midnight", "-w");
    EXPECT_THAT(told,
                testing::MatchesRegex("midnight: The time of day goes back from 23:59:59 to 00:00:00 in "
                                      "line [0-9]+ while the date stays 2024-09-12: from there on the "
                                      "records are taken as of the next day, 2024-09-13.\n"));
    const std::string keptDate = dir.read("p.product");
    dir.write("dated", nilp);
    EXPECT_EQ(remarks("dated", "-w"), "");
    EXPECT_TRUE(dir.read("p.product") == keptDate);
}

TEST_F(VeyraQCProgram, TheConfigurationInUseIsNamedAndOneThatCannotBeReadEndsTheRun)
{
    const TempDir other;
    const auto told = [](const std::optional<std::string>& folder, const Arguments& more = {}) {
        const ScopedEnv variable("VEYRACONFIG", folder);
        const ProcessResult result = run(Arguments{"-i", "in", "-w", "p.wmo"} + more);
        return std::pair(result.status, result.err);
    };
    const std::string missing = other.file("missing");
    const std::string nowhere = "*** Warning: no configuration file found (looked for " + missing +
                                "/veyra.xml and ./veyra.xml), using the internal configuration set\n";
    EXPECT_EQ(told(missing), std::pair(0, nowhere));
    EXPECT_EQ(told({}, {"-1", "nope"}),
              std::pair(1, noConfigWarning +
                               "no configuration set named nope: there is no configuration file, "
                               "and the built-in set is named internal\n"));
    EXPECT_EQ(told({}, {"-1", "internal"}), std::pair(0, noConfigWarning));

    dir.write("veyra.xml", defaultConfigXml());
    EXPECT_EQ(told(missing), std::pair(0, "*** Warning: VEYRACONFIG names " + missing +
                                              ", which does not exist; using ./veyra.xml\n"));
    EXPECT_EQ(told(other.path()), std::pair(0, "*** Warning: VEYRACONFIG names " + other.path() +
                                                   ", which holds no veyra.xml; using "
                                                   "./veyra.xml\n"));
    other.write("veyra.xml", defaultConfigXml());
    EXPECT_EQ(told(other.path()), std::pair(0, std::string()));

    // What does not read as its option's type reads as 0, or as false.
    dir.write("veyra.xml",
              replaceAll(replaceAll(defaultConfigXml(), "\"DoQC\" type=\"numeric\"><current>1.000000",
                                    "\"DoQC\" type=\"numeric\"><current>nan"),
                         "\"DropsondeHitSfc\" type=\"bool\"><current>true",
                         "\"DropsondeHitSfc\" type=\"bool\"><current>1"));
    const auto [status, err] = told({});
    EXPECT_EQ(status, 1); // QC is off, so there is no message to write
    EXPECT_THAT(
        err, HasSubstr("*** Warning: option DoQC of set operational-dropsonde in ./veyra.xml holds \"nan\", "
                       "which is not a number; it reads as 0\n"));
    EXPECT_THAT(err,
                HasSubstr("*** Warning: option DropsondeHitSfc of set operational-dropsonde in ./veyra.xml "
                          "holds \"1\", which is not true or false; it reads as false\n"));

    // A veyra.xml that is there but cannot be read ends the run, be it a folder or one for other users.
    std::filesystem::remove("veyra.xml");
    std::filesystem::create_directory("veyra.xml");
    EXPECT_EQ(told({}).first, 1);
    EXPECT_THAT(told({}).second,
                StartsWith("There is a problem with the XML configuration file ./veyra.xml: it "
                           "cannot be read (Is a directory).\n"));
    std::filesystem::remove("veyra.xml");
    dir.write("veyra.xml", defaultConfigXml());
    std::filesystem::permissions("veyra.xml", std::filesystem::perms::none);
    if (std::ifstream("veyra.xml").is_open())
        GTEST_SKIP() << "the permissions do not keep this user from reading";
    EXPECT_EQ(told({}).first, 1);
    EXPECT_THAT(told({}).second,
                StartsWith("There is a problem with the XML configuration file ./veyra.xml: it "
                           "cannot be read (Permission denied).\n"));
}

TEST_F(VeyraQCProgram, AProcessingTimeThatIsNoTimeIsRefused)
{
    const std::string outside = " is outside the years 1970 to 9999: give whole seconds since 1970, at most "
                                "253402300799\n";
    const std::pair<const char*, std::string> cases[] = {
        {"abc", " is not a time: give whole seconds since 1970\n"},
        {"", " is not a time: give whole seconds since 1970\n"},
        {"12x", " is not a time: give whole seconds since 1970\n"},
        {"1.5", " is not a time: give whole seconds since 1970\n"},
        {"-5", outside},
        {"-99999999999999", outside},
        {"253402300800", outside},
    };
    for (const auto& [value, reason] : cases) {
        const ScopedEnv clockSetting("VEYRA_OVERRIDE_PROCESSING_TIME", value);
        const ProcessResult result = run({"-i", "in", "-w", "p.wmo"});
        EXPECT_EQ(result.status, 1) << value;
        EXPECT_EQ(result.err, "VEYRA_OVERRIDE_PROCESSING_TIME=" + std::string(value) + reason);
        EXPECT_FALSE(dir.has("p.wmo"));
    }

    // The first and the last second that it can pin.
    for (const auto& [value, heading] : {std::pair{"0", " 010000\n"}, {"253402300799", " 312359\n"}}) {
        const ScopedEnv clockSetting("VEYRA_OVERRIDE_PROCESSING_TIME", value);
        ASSERT_EQ(run({"-i", "in", "-w", "p.wmo"}).status, 0) << value;
        EXPECT_THAT(dir.read("p.wmo"), HasSubstr(heading)) << value;
    }
}

} // namespace
} // namespace veyra::test
