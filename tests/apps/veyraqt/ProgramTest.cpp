#include "apps/veyraqt/mainwindow/Operations.h"
#include "db/SoundingDB.h"
#include "support/DamagedDatabase.h"
#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace veyra::test {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Arguments = std::vector<std::string>;

constexpr char picturePrefix[] = "\x89PNG";

/// The editor run headless by its operations, as a new user in an empty home.
class VeyraQtProgram : public testing::Test {
protected:
    VeyraQtProgram() { dir.write("drop 1.txt", printKortu(drop({.noise = 1, .spikes = 0.01}))); }

    ProcessResult run(const Arguments& operations) const
    {
        Arguments command{programPath("VeyraQt"), "--no-dialogs", "alarm", "60"};
        command.insert(command.end(), operations.begin(), operations.end());
        return runProcess(command);
    }

    /// Sets up veyra.xml with the database and the folder of the automatic products.
    [[nodiscard]] Arguments configured(const std::string& products = "auto") const
    {
        std::filesystem::create_directories(dir.file(products));
        return {"loadconfig",    "set",           "SoundingDBPath",         database(),
                "set",           "QCAutoSaveDir", dir.file(products + '/'), "saveconfig",
                "createdatabase"};
    }

    [[nodiscard]] Arguments openAndSave() const
    {
        return {"open", dir.file("drop 1.txt"), "view", "skew", "save", "out.png", "quit"};
    }

    [[nodiscard]] std::string database() const { return dir.file("soundings.sqlite"); }
    [[nodiscard]] std::string configDir() const { return home.file(".config/Veyra"); }

    const TempDir home;
    const TempDir dir;
    const ScopedWorkingDir workingDir{dir.path()};
    const ScopedEnv homeDir{"HOME", home.path()};
    const ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
    const ScopedEnv configOverride{"VEYRACONFIG", std::nullopt};
    const ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164600"};
};

/// How often the text is in the log.
std::size_t count(const std::string& log, const std::string& text)
{
    std::size_t found = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++found;
    return found;
}

Arguments operator+(Arguments first, const Arguments& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(VeyraQtProgram, ScriptedLineLeavesThePictureTheRowsAndProductsEqualToVeyraQCs)
{
    const ProcessResult result = run(configured() + openAndSave());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, Not(HasSubstr("===")));
    EXPECT_EQ(dir.read("out.png").substr(0, 4), picturePrefix);

    SoundingDB db(database(), SoundingDB::readWrite);
    ASSERT_TRUE(db.validate());
    const auto soundings = db.getSoundings();
    ASSERT_EQ(soundings.size(), 1U);
    EXPECT_EQ(soundings[0].filename, dir.file("drop 1.txt"));
    EXPECT_FALSE(db.getLevels(soundings[0].id).empty());

    // The same veyra.xml, and the whole file name as the root of the products.
    const ScopedEnv config{"VEYRACONFIG", configDir()};
    const ProcessResult qc =
        runProcess({programPath("VeyraQC"), "-i", "drop 1.txt", "-l", "p.jov", "-f", "p.frd", "-e", "p.csv",
                    "-c", "p.xjd", "-w", "p.wmo", "-b", "p.bfr", "-g", "p.svg"});
    ASSERT_EQ(qc.status, 0) << qc.err;
    const std::pair<const char*, const char*> products[] = {
        {"p.jov", "QC.jov"},  {"p.frd", "QC.frd"}, {"p.csv", "QC.csv"},    {"p.xjd", "QC.xjd"},
        {"p.wmo", "WMO.txt"}, {"p.bfr", "QC.bfr"}, {"p.svg", "skewt.svg"},
    };
    for (const auto& [ours, automatic] : products) {
        const std::string saved = "auto/drop 1" + std::string(automatic);
        ASSERT_TRUE(dir.has(saved)) << saved;
        EXPECT_EQ(dir.read(saved), dir.read(ours)) << saved;
    }
    EXPECT_TRUE(dir.has("auto/drop 1Levels.csv"));
    EXPECT_TRUE(dir.has("auto/drop 1skewt.png"));
}

TEST_F(VeyraQtProgram, ATempMessageGivesTheBufrAloneLikeVeyraQcNamesTheRestAndIsStoredUnderItsStation)
{
    // Station 10184 on the 7th at 00 UTC, winds in knots: the surface at 1021 hPa and three standard levels.
    dir.write("temp.txt", "TTAA 57001 10184 99021 05056 27010 00170 04856 27010 92789 01456 28015\n"
                          "85510 02357 29020 70050 08360 30025 88999 77999\n");
    const ProcessResult result = run(configured() + Arguments{"open", dir.file("temp.txt"), "quit"});
    ASSERT_EQ(result.status, 0) << result.err;

    const ScopedEnv config{"VEYRACONFIG", configDir()};
    const ProcessResult qc = runProcess({programPath("VeyraQC"), "-i", "temp.txt", "-b", "t.bfr"});
    ASSERT_EQ(qc.status, 0) << qc.err;
    EXPECT_EQ(dir.read("auto/tempQC.bfr"), dir.read("t.bfr"));
    for (const char* ending :
         {"QC.jov", "QC.frd", "QC.csv", "QC.xjd", "QC.nc", "skewt.png", "skewt.jpeg", "skewt.svg"}) {
        EXPECT_FALSE(dir.has("auto/temp" + std::string(ending))) << ending;
        EXPECT_THAT(result.err, HasSubstr("\n" + dir.file("auto/temp") + ending)) << ending;
    }
    EXPECT_THAT(result.err,
                HasSubstr("Not written, since a TEMP message as input gives the BUFR product alone:"));

    const auto soundings = SoundingDB(database(), SQLiteDB::readWrite).getSoundings();
    ASSERT_EQ(soundings.size(), 1U);
    EXPECT_EQ(soundings[0].BSN, "10184");
    EXPECT_EQ(soundings[0].callSign, "");
}

TEST_F(VeyraQtProgram, ProductsUnderADecimalCommaEqualThoseUnderC)
{
    ASSERT_EQ(run(configured("c") + openAndSave()).status, 0);
    {
        const GermanLocale german;
        const ProcessResult result = run(configured("de") + openAndSave());
        ASSERT_EQ(result.status, 0) << result.err;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("c")))
        names.push_back(entry.path().filename());
    ASSERT_GE(names.size(), 10U);
    for (const std::string& name : names)
        EXPECT_EQ(dir.read("de/" + name), dir.read("c/" + name)) << name;
}

/// The lines of the faults of operations.
std::vector<std::string> faultLines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream all(log);
    for (std::string line; std::getline(all, line);)
        if (line.starts_with("==="))
            lines.push_back(line);
    return lines;
}

TEST_F(VeyraQtProgram, AFailedOperationEndsTheScriptWithStatus1AndOneLineThatNamesItWithItsArguments)
{
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string notes = dir.write("notes.sqlite", "my notes\n");
    // Which VeyraQC reads by its bytes.
    const ScopedEnv locale{"LC_ALL", "C.UTF-8"};
    const std::string latin1 = dir.write("caf\xe9.txt", dir.read("drop 1.txt"));
    const std::string drop = dir.file("drop 1.txt");
    struct Case {
        std::string name;
        Arguments operations;
        std::string line; ///< its beginning: the operation with its arguments
        std::string fault;
    };
    std::vector<Case> cases = {
        {"no whole number", {"sleep", "abc", "quit"}, "=== sleep abc: ", "not a whole number"},
        {"a negative time", {"pause", "-5", "quit"}, "=== pause -5: ", "cannot be negative"},
        {"an unknown operation", {"bogusop", "quit"}, "=== bogusop: ", "unknown operation"},
        {"an unknown option",
         {"set", "NoSuchOption", "1", "quit"},
         "=== set NoSuchOption 1: ",
         "Option name: NoSuchOption is not a valid config set item. (in set operational-dropsonde of " +
             configDir() + "/veyra.xml)"},
        {"a value that is not one of the choices",
         {"set", "DoQC", "7", "quit"},
         "=== set DoQC 7: ",
         "Value provided: 7 is not one of the choices of DoQC: 0 to 3"},
        {"a baud rate beyond the list of 7",
         {"set", "BaudRateIndex", "7", "quit"},
         "=== set BaudRateIndex 7: ",
         "is not one of the choices of BaudRateIndex: 0 to 6"},
        {"a port beyond the list of 10",
         {"set", "CommPortIndex", "99", "quit"},
         "=== set CommPortIndex 99: ",
         "is not one of the choices of CommPortIndex: 0 to 9"},
        {"a page that the window does not have",
         {"open", drop, "view", "nosuchpage", "quit"},
         "=== view nosuchpage: ",
         "no page has it in its name; the pages are Main, Raw, QC, XY Graph, Skew-T, Levels, WMO, Comm, Summary"},
        {"view without a window", {"view", "skew", "quit"}, "=== view skew: ", "no active view!"},
        {"recompute without a window", {"recompute", "quit"}, "=== recompute: ", "no active view!"},
        {"autosave without a window", {"autosave", "quit"}, "=== autosave: ", "no active view!"},
        {"an unwritable picture",
         Arguments{"open", drop, "view", "skew", "save", dir.file("absent/out.png"), "quit"},
         "=== save " + dir.file("absent/out.png") + ": ",
         "Veyra cannot write: " + dir.file("absent/out.png")},
        {"a picture of no type", Arguments{"open", drop, "view", "skew", "save", dir.file("out.bmp"), "quit"},
         "=== save " + dir.file("out.bmp") + ": ", "the name ends in none of .png, .jpeg and .svg"},
        {"a negative alarm", {"alarm", "-5", "quit"}, "=== alarm -5: ", "cannot be negative"},
        {"an option that is not kept in veyra.xml",
         {"set", "ObsNum", "5", "saveconfig", "quit"},
         "=== set ObsNum 5: ",
         "ObsNum is not kept in the configuration file"},
        {"a configuration file that is not there",
         {"veyraxmlpath", dir.file("absent.xml"), "open", drop, "quit"},
         "=== veyraxmlpath " + dir.file("absent.xml") + ": ",
         "the configuration file " + dir.file("absent.xml") + " cannot be used: it cannot be read"},
        {"a configuration file that is no XML",
         {"veyraxmlpath", notes, "initconfig", "quit"},
         "=== veyraxmlpath " + notes + ": ",
         "cannot be used: it is not valid XML (line 1"},
        {"a file of another kind where a database is to be made",
         Arguments{"set", "SoundingDBPath", notes, "createdatabase", "quit"},
         "=== createdatabase: ", notes + " is not a sounding database"},
        {"products that cannot be written",
         Arguments{"set", "QCAutoSaveDir", "/proc/", "saveconfig", "open", drop, "quit"},
         "=== open " + drop + ": ", "cannot write: /proc/drop 1WMO.txt"},
        {"a name that is no UTF-8", Arguments{"open", latin1, "quit"},
         "=== open " + dir.file("caf\ufffd.txt") + ": ",
         "Unable to open sounding file " + dir.file("caf\ufffd.txt") +
             ": its name holds bytes that are not UTF-8 (caf\\xE9.txt), and VeyraQt cannot open a file by such "
             "a name: rename it, or process it with VeyraQC"},
        // Which nobody writes to, so that reading it would never end.
        {"a named pipe", Arguments{"open", pipe, "quit"}, "=== open " + pipe + ": ",
         "Cannot open \"" + pipe + "\": it is a named pipe, not a regular file."},
    };
    // Each argument, of every operation that takes one, that would stand for nothing or anything.
    for (const OperationSyntax& operation : scriptedOperations()) {
        if (operation.argumentCount == 0 || operation.name == std::string_view("set"))
            continue;
        const std::string name = operation.name;
        cases.push_back(
            {name + " of nothing", {"open", drop, name, "", "quit"}, "=== " + name + " : ", " is empty"});
    }
    for (const auto& [name, operations, line, fault] : cases) {
        const ProcessResult result = run(configured() + operations);
        EXPECT_EQ(result.status, 1) << name << result.err;
        EXPECT_THAT(faultLines(result.err), ElementsAre(AllOf(StartsWith(line), HasSubstr(fault))))
            << name << '\n'
            << result.err;
    }
}

TEST_F(VeyraQtProgram, ADamagedDatabaseFailsTheOpenThatCouldNotStoreInIt)
{
    ASSERT_EQ(run(configured() + Arguments{"open", dir.file("drop 1.txt"), "quit"}).status, 0);
    damagePages(database());
    const std::string damaged = dir.read("soundings.sqlite");
    const std::string second = dir.write("drop 2.txt", dir.read("drop 1.txt"));
    const ProcessResult result = run({"open", second, "quit"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_THAT(faultLines(result.err),
                ElementsAre(AllOf(StartsWith("=== open " + second + ": Unable to add sounding"),
                                  HasSubstr("The database file is damaged"))));
    EXPECT_EQ(count(result.err, "Unable to add sounding"), 1U) << result.err;
    EXPECT_TRUE(dir.read("soundings.sqlite") == damaged);
}

TEST_F(VeyraQtProgram, AValueThatBeginsWithAMinusIsTheOperationsAndOptionsComeOnlyBeforeTheFirst)
{
    const ProcessResult result =
        run(configured() + Arguments{"set", "PresOffset", "-0.5", "saveconfig", "quit"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(home.read(".config/Veyra/veyra.xml"),
                HasSubstr(R"(<option name="PresOffset" type="numeric"><current>-0.500000</current>)"));

    const ProcessResult late = run({"set", "PresOffset", "--no-dialogs", "quit"});
    EXPECT_EQ(late.status, 1) << late.err;
    EXPECT_THAT(faultLines(late.err), ElementsAre(StartsWith("=== set PresOffset --no-dialogs: ")));
}

// It tells no version, so it is no older one to be replaced: its user is to mend it.
TEST_F(VeyraQtProgram, AFileThatCannotBeReadAsAConfigurationFailsEveryScriptInOneLineAndStays)
{
    ASSERT_EQ(run({"loadconfig", "quit"}).status, 0);
    const std::string installed = home.read(".config/Veyra/veyra.xml");
    const std::string path = configDir() + "/veyra.xml";
    const std::string files[] = {"", "<veyra><damaged", "\x89\xff\x01\x7f\xc3( bytes",
                                 "<veyraConfig><active1>none</active1></veyraConfig>"};
    const std::pair<Arguments, std::string> scripts[] = {
        {{"open", dir.file("drop 1.txt"), "quit"}, "=== open " + dir.file("drop 1.txt") + ": "},
        {{"mainwindow", "quit"}, "=== mainwindow: "},
        {{"loadconfig", "quit"}, "=== loadconfig: "},
        {{"initconfig", "quit"}, "=== initconfig: "},
        {{"alarm", "50", "quit"}, "=== quit: "},
        {{"sleep", "0"}, "=== mainwindow: "},
    };
    for (const std::string& file : files) {
        for (const auto& [operations, line] : scripts) {
            home.write(".config/Veyra/veyra.xml", file);
            const ProcessResult result = run(operations);
            EXPECT_EQ(result.status, 1) << operations[0] << '\n' << result.err;
            EXPECT_THAT(faultLines(result.err), ElementsAre(StartsWith(line + "the configuration file " +
                                                                       path + " cannot be used: ")))
                << operations[0] << '\n'
                << result.err;
            EXPECT_TRUE(home.read(".config/Veyra/veyra.xml") == file) << operations[0];
            EXPECT_FALSE(std::filesystem::exists(configDir() + "/veyra_-1.xml")) << operations[0];
        }
    }

    // A configuration that says no version is an old one.
    home.write(".config/Veyra/veyra.xml", std::regex_replace(installed, std::regex("@version: [0-9.]+"), ""));
    const ProcessResult old = run({"loadconfig", "quit"});
    EXPECT_EQ(old.status, 0) << old.err;
    EXPECT_EQ(home.read(".config/Veyra/veyra.xml"), installed);
    EXPECT_TRUE(std::filesystem::exists(configDir() + "/veyra_-1.xml"));
}

TEST_F(VeyraQtProgram, HelpAndVersionNeedNoDisplay)
{
    const ScopedEnv noDisplay{"DISPLAY", std::nullopt};
    const ScopedEnv noPlatform{"QT_QPA_PLATFORM", "xcb"};
    const ProcessResult help = runProcess({programPath("VeyraQt"), "--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_THAT(help.out, HasSubstr("mainwindow"));
    const ProcessResult every = runProcess({programPath("VeyraQt"), "--help-all"});
    EXPECT_EQ(every.status, 0) << every.err;
    EXPECT_THAT(every.out, AllOf(HasSubstr("mainwindow"), HasSubstr("--platform"), HasSubstr("--reverse")));
    const ProcessResult version = runProcess({programPath("VeyraQt"), "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_THAT(version.out, StartsWith("Veyra "));
}

TEST_F(VeyraQtProgram, AfterAFailedOpenTheOperationsOnTheCurrentWindowAreNotDone)
{
    const std::string missing = dir.file("missing.txt");
    const ProcessResult result =
        run(configured() + Arguments{"open", dir.file("drop 1.txt"), "open", missing, "view", "skew", "save",
                                     "missing.svg", "autosave", "recompute", "open", dir.file("drop 1.txt"),
                                     "view", "skew", "save", "again.svg", "quit"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_THAT(result.err, HasSubstr("=== open " + missing + ": Unable to open sounding file " + missing +
                                      ": No such file or directory"));
    EXPECT_EQ(count(result.err, "Unable to open sounding file " + missing), 1U) << result.err;
    for (const std::string operation : {"view skew", "save missing.svg", "autosave", "recompute"})
        EXPECT_THAT(result.err,
                    HasSubstr("=== " + operation + ": not done, because open " + missing + " failed"));
    EXPECT_FALSE(dir.has("missing.svg"));
    EXPECT_TRUE(dir.has("again.svg"));
}

TEST_F(VeyraQtProgram, AWindowThatCannotBeMadeForWantOfMemorySaysSoAndLeavesAGoodConfigurationAlone)
{
    if (!addressSpaceLimitsWork)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    ASSERT_EQ(run({"loadconfig", "quit"}).status, 0);
    // Good, but read whole and as UTF-16 it needs more than the limits leave beside the windows.
    std::string config = home.read(".config/Veyra/veyra.xml");
    config.insert(config.find("?>") + 2, "\n<!-- " + std::string(60'000'000, 'x') + " -->");
    home.write(".config/Veyra/veyra.xml", config);
    const std::vector<std::string> userFiles = home.names();
    ASSERT_EQ(run({"mainwindow", "quit"}).status, 0);

    const std::string cannot = "the main window cannot be made: there is not memory enough for it";
    const std::pair<Arguments, std::string> scripts[] = {
        {{"mainwindow", "quit"}, "=== mainwindow: " + cannot + "; the operations after it are not done"},
        {{"open", dir.file("drop 1.txt"), "view", "skew"},
         "=== open " + dir.file("drop 1.txt") + ": " + cannot + "; the operations after it are not done"},
        {{"initconfig"}, "=== initconfig: " + cannot},
        // The window that the end of the list makes.
        {{}, "=== mainwindow: " + cannot},
    };
    for (const std::size_t mebibytes : {224, 256}) {
        for (const auto& [operations, line] : scripts) {
            Arguments command{programPath("VeyraQt"), "--no-dialogs", "alarm", "60"};
            const ProcessResult result = runProcess(withAddressSpace(mebibytes, command + operations));
            EXPECT_EQ(result.status, 1) << mebibytes << " MiB\n" << result.err;
            EXPECT_THAT(faultLines(result.err), ElementsAre(line)) << mebibytes << " MiB\n" << result.err;
            EXPECT_THAT(result.err, AllOf(Not(HasSubstr("bad_alloc")), Not(HasSubstr("not valid XML"))));
            EXPECT_TRUE(home.read(".config/Veyra/veyra.xml") == config) << mebibytes << " MiB";
            EXPECT_EQ(home.names(), userFiles);
        }
    }
}

// The file is named in the line of the open, and the script goes on without the sounding.
TEST_F(VeyraQtProgram, AnOpenThatRunsOutOfMemoryNamesTheFileAndFailsTheScript)
{
    if (!addressSpaceLimitsWork)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    dir.write("small.csv", printCsv(ascent({.recordCount = 600, .noise = 1})));
    dir.write("large.csv", printCsv(ascent({.recordCount = 200'000, .noise = 1})));
    // Enough for the windows and a short ascent, so that what runs out is the memory that the records need.
    const auto open = [&](const std::string& name) {
        return runProcess(withAddressSpace(512, {programPath("VeyraQt"), "--no-dialogs", "alarm", "60",
                                                 "open", dir.file(name), "view", "skew", "quit"}));
    };

    const ProcessResult small = open("small.csv");
    ASSERT_EQ(small.status, 0) << small.err;

    const ProcessResult large = open("large.csv");
    EXPECT_EQ(large.status, 1);
    EXPECT_THAT(large.err, HasSubstr("=== open " + dir.file("large.csv") +
                                     ": \"large.csv\": The input needs more memory than there is to "
                                     "process it."));
    EXPECT_THAT(large.err, HasSubstr("=== view skew: "));
    EXPECT_THAT(large.err, Not(HasSubstr("bad_alloc")));
}

TEST_F(VeyraQtProgram, ADatabaseHeldByAnotherProgramIsKeptAndFilledOnceItIsFree)
{
    ASSERT_EQ(run(configured() + Arguments{"quit"}).status, 0);
    {
        SQLiteDB holder(database(), false, SQLiteDB::readWrite);
        holder.exec("begin exclusive;");
        const ProcessResult held = run({"open", dir.file("drop 1.txt"), "quit"});
        EXPECT_EQ(held.status, 1) << held.err;
        EXPECT_THAT(held.err, AllOf(HasSubstr("Sounding Database Busy"), Not(HasSubstr("not a valid")),
                                    Not(HasSubstr("upgraded")), Not(HasSubstr("SQLiteDB"))));
        EXPECT_THAT(faultLines(held.err),
                    ElementsAre(AllOf(StartsWith("=== open " + dir.file("drop 1.txt") + ": Unable to add"),
                                      HasSubstr("Another program is using the database (SQLite: database "
                                                "is locked)"))));
        holder.exec("commit;");
    }
    EXPECT_THAT(home.read(".config/Veyra/veyra.xml"), HasSubstr("<current>" + database() + "</current>"));
    const ProcessResult freed = run({"open", dir.file("drop 1.txt"), "quit"});
    EXPECT_THAT(freed.err, Not(HasSubstr("Sounding Database")));
    EXPECT_THAT(SoundingDB(database(), SQLiteDB::readWrite).getSoundings(),
                ElementsAre(Field(&SoundingDB::Sounding::filename, dir.file("drop 1.txt"))));
}

TEST_F(VeyraQtProgram, ADatabaseOfAnotherKindIsLeftAloneAndTheScriptGoesOnWithoutOne)
{
    const std::string notes = dir.write("notes.sqlite", "my notes\n");
    std::filesystem::create_directories(dir.file("auto"));
    const ProcessResult result = run(Arguments{"loadconfig", "set", "SoundingDBPath", notes, "set",
                                               "QCAutoSaveDir", dir.file("auto/"), "saveconfig"} +
                                     openAndSave());
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_THAT(faultLines(result.err),
                ElementsAre("=== open " + dir.file("drop 1.txt") +
                            ": The sounding is not stored, since the sounding database \"" + notes +
                            "\" cannot be used."));
    EXPECT_TRUE(dir.has("auto/drop 1WMO.txt"));
    // The box that nobody sees is logged.
    EXPECT_THAT(result.err, HasSubstr("veyra.util.warning: Invalid Database: The database file: \n   \"" +
                                      notes + "\" \nis not a valid sounding database"));
    EXPECT_EQ(dir.read("notes.sqlite"), "my notes\n");
    EXPECT_FALSE(dir.has("soundings.sqlite"));
    EXPECT_EQ(dir.read("out.png").substr(0, 4), picturePrefix);
}

TEST_F(VeyraQtProgram, CreatedatabaseStartsTheDatabaseAfreshWhereAnOpenAloneAddsToIt)
{
    const std::string second = dir.write("drop 2.txt", printKortu(drop({.noise = 1})));
    ASSERT_EQ(run(configured() + openAndSave()).status, 0);
    ASSERT_EQ(run({"open", second, "quit"}).status, 0);
    EXPECT_EQ(SoundingDB(database(), SQLiteDB::readWrite).getSoundings().size(), 2U);

    const ProcessResult again = run(configured() + Arguments{"open", second, "quit"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_THAT(SoundingDB(database(), SQLiteDB::readWrite).getSoundings(),
                ElementsAre(Field(&SoundingDB::Sounding::filename, second)));
}

TEST_F(VeyraQtProgram, CreatedatabaseLeavesADatabaseInUseAndTheOtherProgramsWorkAsTheyAre)
{
    ASSERT_EQ(run(configured() + Arguments{"open", dir.file("drop 1.txt"), "quit"}).status, 0);
    const struct {
        const char* name;
        const char* hold; ///< what the other program does and keeps open
        bool writes;
    } cases[] = {
        {"a writer holding the file alone", "begin exclusive;", true},
        {"a writer", "begin immediate;", true},
        {"a reader", "begin; select count(*) from soundings;", false},
        {"a reader in write-ahead mode", "pragma journal_mode=wal; begin; select count(*) from soundings;",
         false},
    };
    for (const auto& [name, hold, writes] : cases) {
        {
            SQLiteDB other(database(), false, SQLiteDB::readWrite);
            other.exec(hold);
            if (writes)
                other.exec("insert into soundings (filename, launchtime) values ('" + std::string(name) +
                           "', '2026-12-29T00:00:00');");
            const ProcessResult result = run({"createdatabase", "quit"});
            EXPECT_EQ(result.status, 1) << name << '\n' << result.err;
            EXPECT_THAT(
                faultLines(result.err),
                ElementsAre("=== createdatabase: " + database() +
                            " is in use by another program (SQLite: database is locked), and is left as "
                            "it is"))
                << name;
            EXPECT_NO_THROW(other.exec("commit;")) << name;
        }
        std::vector<std::string> files;
        for (const SoundingDB::Sounding& sounding :
             SoundingDB(database(), SQLiteDB::readWrite).getSoundings())
            files.push_back(sounding.filename);
        EXPECT_THAT(files, Contains(dir.file("drop 1.txt"))) << name;
        if (writes) {
            EXPECT_THAT(files, Contains(name));
        }
    }
    EXPECT_THAT(dir.names(), Not(Contains(EndsWith(".new"))));
}

TEST_F(VeyraQtProgram, CreatedatabaseOnAFillingDiskMakesTheWholeDatabaseOrFailsAndLeavesTheOldOne)
{
    ASSERT_EQ(run(configured() + Arguments{"open", dir.file("drop 1.txt"), "quit"}).status, 0);
    const std::string full = dir.read("soundings.sqlite");
    int made = 0;
    for (const bool replacing : {false, true}) {
        // From less than an empty database needs to more than it and its journal need.
        for (unsigned long room = 2048; room <= 32768; room += 2048) {
            const std::string trace = (replacing ? "replacing, " : "") + std::to_string(room) + " bytes";
            if (replacing)
                dir.write("soundings.sqlite", full);
            else
                std::filesystem::remove(database());
            ProcessResult result;
            {
                const FileSizeLimit disk(room);
                result = run({"createdatabase", "quit"});
            }
            if (result.status == 0) {
                ++made;
                SQLiteDB db(database(), false, SQLiteDB::readOnly);
                EXPECT_THAT(db.table_names(), ElementsAre("soundings", "levels")) << trace;
                EXPECT_EQ(db.user_version(), SoundingDB::schemaVersion()) << trace;
                int indexes = 0;
                db.query("select count(*) from sqlite_master where type='index';", {},
                         [&] { indexes = db.Integer(0); });
                EXPECT_EQ(indexes, 1) << trace;
                EXPECT_THAT(SoundingDB(database(), SQLiteDB::readWrite).getSoundings(), IsEmpty()) << trace;
            } else {
                EXPECT_EQ(result.status, 1) << trace;
                EXPECT_THAT(
                    faultLines(result.err),
                    ElementsAre(StartsWith("=== createdatabase: cannot create the sounding database " +
                                           database() + " (")))
                    << trace << '\n'
                    << result.err;
                if (replacing) {
                    EXPECT_TRUE(dir.read("soundings.sqlite") == full) << trace;
                } else {
                    EXPECT_FALSE(std::filesystem::exists(database())) << trace;
                }
            }
            EXPECT_THAT(dir.names(), Not(Contains(EndsWith(".new")))) << trace;
            EXPECT_THAT(dir.names(), Not(Contains(EndsWith("-journal")))) << trace;
        }
    }
    EXPECT_GT(made, 0);
}

TEST_F(VeyraQtProgram, CreatedatabaseRefusesTheWindowsPathOfTheInstalledSetsAndMakesNoFile)
{
    const std::vector<std::string> before = dir.names();
    const ProcessResult result = run({"loadconfig", "createdatabase", "quit"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_THAT(
        faultLines(result.err),
        ElementsAre("=== createdatabase: SoundingDBPath is \"C:\\soundings.sqlite\", a Windows path as "
                    "the installed sets give it, which names no file here: set it to the path of the "
                    "database to make"));
    EXPECT_EQ(dir.names(), before);
}

TEST_F(VeyraQtProgram, ASetReachesCreatedatabaseAtOnceButOpenOnlyThroughSaveconfig)
{
    ASSERT_EQ(run(configured() + Arguments{"quit"}).status, 0);
    const std::string saved = home.read(".config/Veyra/veyra.xml");
    std::filesystem::create_directories(dir.file("unsaved"));
    const std::string other = dir.file("other.sqlite");

    const ProcessResult result =
        run({"loadconfig", "set", "SoundingDBPath", other, "set", "QCAutoSaveDir", dir.file("unsaved/"),
             "createdatabase", "open", dir.file("drop 1.txt"), "quit"});
    ASSERT_EQ(result.status, 0) << result.err;
    SoundingDB made(other, SQLiteDB::readWrite);
    EXPECT_TRUE(made.validate());
    EXPECT_THAT(made.getSoundings(), IsEmpty());
    EXPECT_EQ(SoundingDB(database(), SQLiteDB::readWrite).getSoundings().size(), 1U);
    EXPECT_TRUE(dir.has("auto/drop 1WMO.txt"));
    EXPECT_FALSE(dir.has("unsaved/drop 1WMO.txt"));
    EXPECT_EQ(home.read(".config/Veyra/veyra.xml"), saved);
}

/// Every sounding in the database with the number of its levels.
std::map<std::string, std::size_t> storedLevels(const std::string& path)
{
    SoundingDB db(path, SQLiteDB::readWrite);
    std::map<std::string, std::size_t> levels;
    for (const SoundingDB::Sounding& sounding : db.getSoundings())
        levels[sounding.filename] = db.getLevels(sounding.id).size();
    return levels;
}

TEST_F(VeyraQtProgram, KilledAtAnyMomentLeavesEveryStoredSoundingWithItsLevels)
{
    constexpr int files = 8;
    constexpr int kills = 16;
    ASSERT_EQ(run(configured() + Arguments{"quit"}).status, 0);
    Arguments opens;
    for (int file = 0; file < files; ++file)
        opens = opens + Arguments{"open", dir.write("drop k" + std::to_string(file) + ".txt",
                                                    dir.read("drop 1.txt"))};
    opens.push_back("quit");

    // A whole run, to spread the kills over: most of it is spent on the soundings.
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult whole = run(opens);
    const std::chrono::duration<double> duration = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(whole.status, 0) << whole.err;
    const auto complete = storedLevels(database());
    ASSERT_EQ(complete.size(), std::size_t{files});
    for (const auto& [file, levels] : complete)
        ASSERT_GT(levels, 0U) << file;

    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> moment(0.1 * duration.count(), duration.count());
    int endedAmongTheSoundings = 0;
    for (int kill = 0; kill < kills; ++kill) {
        ASSERT_EQ(run({"createdatabase", "quit"}).status, 0);
        const std::string after = std::to_string(moment(random));
        runProcess(Arguments{"timeout", "--signal=KILL", after, programPath("VeyraQt"), "--no-dialogs"} +
                   opens);
        const auto stored = storedLevels(database());
        for (const auto& [file, levels] : stored)
            EXPECT_EQ(levels, complete.at(file)) << file << " after " << after << " s";
        endedAmongTheSoundings += stored.size() > 0 && stored.size() < std::size_t{files};
    }
    // Or the kills would all have come before or after storing, and could not have found a fault.
    EXPECT_GT(endedAmongTheSoundings, 0);
}

TEST_F(VeyraQtProgram, ADiskThatFillsWhileStoringLeavesTheSoundingWholeOrNotThere)
{
    ASSERT_EQ(run(configured() + Arguments{"open", dir.file("drop 1.txt"), "quit"}).status, 0);
    const std::size_t levels = storedLevels(database()).at(dir.file("drop 1.txt"));

    int stored = 0;
    // From less than the database itself to more than the database and its journal need.
    for (unsigned long room = 4096; room <= 40960; room += 2048) {
        ASSERT_EQ(run({"createdatabase", "quit"}).status, 0);
        ProcessResult result;
        {
            const FileSizeLimit disk(room);
            result = run({"open", dir.file("drop 1.txt"), "quit"});
        }
        const auto soundings = storedLevels(database());
        for (const auto& [file, count] : soundings)
            EXPECT_EQ(count, levels) << room << " bytes\n" << result.err;
        if (soundings.empty()) {
            EXPECT_EQ(result.status, 1) << room << " bytes: not stored, and not said";
        }
        stored += !soundings.empty();
    }
    EXPECT_GT(stored, 0);
}

/// A second folder with a configuration of its own: another active set 1, whose products go elsewhere.
class AnotherConfiguration : public VeyraQtProgram {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run(configured() + Arguments{"quit"}).status, 0);
        ASSERT_EQ(run(ownSettings() + Arguments{"loadconfig", "quit"}).status, 0);
        std::string text = dir.read("ascents/veyra.xml");
        const std::string active = "<active1>operational-dropsonde</active1>";
        ASSERT_NE(text.find(active), std::string::npos);
        text.replace(text.find(active), active.size(), "<active1>upsonde-1s</active1>");
        dir.write("ascents/veyra.xml", text);
        std::filesystem::create_directories(dir.file("other"));
        ASSERT_EQ(run(ownSettings() + Arguments{"loadconfig", "set", "QCAutoSaveDir", dir.file("other/"),
                                                "saveconfig", "quit"})
                      .status,
                  0);
        userSettings = home.read(".config/Veyra/VeyraQt.ini");
        userConfig = home.read(".config/Veyra/veyra.xml");
    }

    /// Per-user settings of the run's own, which name the second folder.
    [[nodiscard]] Arguments ownSettings() const
    {
        return {"settingspath", dir.file("run-settings"), "xmldir", dir.file("ascents")};
    }

    std::string userSettings;
    std::string userConfig;
};

TEST_F(AnotherConfiguration, NamedByVeyraxmlpathLeavesTheSoundingWindowsWithTheUsersOwn)
{
    const ProcessResult result = run({"veyraxmlpath", dir.file("ascents/veyra.xml"), "initconfig", "open",
                                      dir.file("drop 1.txt"), "quit"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(dir.read("auto/drop 1QC.jov"), HasSubstr("Configuration operational-dropsonde"));
    EXPECT_FALSE(dir.has("other/drop 1QC.jov"));
}

TEST_F(AnotherConfiguration, NamedByXmldirUnderSettingsOfTheRunsOwnProcessesAndLeavesTheUsersFilesAlone)
{
    const ProcessResult result = run(ownSettings() + Arguments{"open", dir.file("drop 1.txt"), "quit"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(dir.read("other/drop 1QC.jov"), HasSubstr("Configuration upsonde-1s"));
    EXPECT_FALSE(dir.has("auto/drop 1QC.jov"));
    EXPECT_EQ(home.read(".config/Veyra/VeyraQt.ini"), userSettings);
    EXPECT_EQ(home.read(".config/Veyra/veyra.xml"), userConfig);
}

TEST_F(VeyraQtProgram, AProductThatCannotBeWrittenIsToldOncePerProcessing)
{
    // Not even the superuser can make a file there.
    const std::string products = "/proc/";
    const ProcessResult result =
        run(configured() + Arguments{"set", "QCAutoSaveDir", products, "saveconfig", "open",
                                     dir.file("drop 1.txt"), "recompute", "quit"});
    EXPECT_EQ(result.status, 1) << result.err;
    // Each time in the line of the operation that failed, and not again in the log.
    for (const char* ending : {"WMO.txt", "Summary.txt", "QC.nc", "QC.bfr", "Levels.csv", "skewt.png"})
        EXPECT_EQ(count(result.err, "cannot write: " + products + "drop 1" + ending), 2U) << ending;
    EXPECT_EQ(count(result.err, "Veyra could not write"), 2U);
    EXPECT_THAT(faultLines(result.err),
                ElementsAre(StartsWith("=== open " + dir.file("drop 1.txt") + ": Veyra could not write"),
                            StartsWith("=== recompute: Veyra could not write")));
}

TEST_F(VeyraQtProgram, RefusesAProcessingTimeOutsideTheYears1970To9999)
{
    for (const char* value : {"-5", "-99999999999999", "253402300800"}) {
        const ScopedEnv clockSetting{"VEYRA_OVERRIDE_PROCESSING_TIME", value};
        const ProcessResult result = run(configured() + openAndSave());
        EXPECT_EQ(result.status, 1) << value;
        EXPECT_EQ(result.err,
                  "VEYRA_OVERRIDE_PROCESSING_TIME=" + std::string(value) +
                      " is outside the years 1970 to 9999: give whole seconds since 1970, at most "
                      "253402300799\n");
        EXPECT_FALSE(dir.has("out.png"));
        EXPECT_FALSE(dir.has("soundings.sqlite"));
    }
}

TEST_F(VeyraQtProgram, LogLinesSayWhatHappenedAndNotWhereInTheSources)
{
    const ProcessResult result = run({"loadconfig", "set", "QCAutoSaveDir", dir.file("absent/"), "saveconfig",
                                      "open", dir.file("drop 1.txt"), "quit"});
    ASSERT_EQ(result.status, 0) << result.err;
    static const std::regex line(R"(veyra\.\w+\.(debug|info|warning|critical): \S.*)");
    std::istringstream lines(result.err);
    int ours = 0;
    for (std::string text; std::getline(lines, text);) {
        if (!text.starts_with("veyra."))
            continue;
        ++ours;
        EXPECT_TRUE(std::regex_match(text, line)) << text;
        EXPECT_THAT(text, AllOf(Not(HasSubstr(".cpp")), Not(HasSubstr("veyra::")))) << text;
    }
    EXPECT_GT(ours, 0) << result.err;
}

TEST_F(VeyraQtProgram, UnderAPinnedProcessingTimeTheProductsAreTheSameFromRunToRun)
{
    // A window kept open a while, so that a step is likelier to take a second or more.
    const Arguments operations =
        configured() + Arguments{"open", dir.file("drop 1.txt"), "sleep", "1100", "recompute", "quit"};
    std::map<std::string, std::string> first;
    for (int runs = 0; runs < 3; ++runs) {
        ASSERT_EQ(run(operations).status, 0);
        for (const char* ending : {"Summary.txt", "WMO.txt", "QC.jov", "Levels.csv"}) {
            const std::string text = dir.read("auto/drop 1"s + ending);
            if (runs == 0)
                first[ending] = text;
            EXPECT_EQ(text, first[ending]) << ending;
        }
    }
    EXPECT_THAT(first["Summary.txt"], AllOf(HasSubstr("Tabs updated"), Not(HasSubstr("(in "))));
}

TEST_F(VeyraQtProgram, TheHelpListsEveryOperation)
{
    const ProcessResult result = runProcess({programPath("VeyraQt"), "--help"});
    EXPECT_EQ(result.status, 0);
    std::string help = result.out;
    std::ranges::replace(help, '\n', ' ');
    for (const char* operation :
         {"settingspath DIR,", "xmldir DIR,", "alarm SECONDS,", "createdatabase,", "quit,", "open FILE,",
          "view PAGE,", "save PICTURE,", "autosave,", "recompute,", "veyraxmlpath FILE,", "loadconfig,",
          "set OPTION VALUE,", "initconfig,", "saveconfig,", "sleep MS,", "pause MS,", "mainwindow"})
        EXPECT_THAT(std::regex_replace(help, std::regex(" +"), " "), HasSubstr(operation));
}

TEST_F(VeyraQtProgram, OperationsOnADamagedConfigurationReportItsPathAndChangeNothing)
{
    ASSERT_EQ(run({"loadconfig", "quit"}).status, 0);
    const std::string path = home.write(".config/Veyra/veyra.xml", "<veyra><damaged");
    const ProcessResult result =
        run({"set", "SoundingDBPath", database(), "saveconfig", "createdatabase", "quit"});
    EXPECT_EQ(result.status, 1) << result.err;
    for (const std::string& operation :
         {"set SoundingDBPath " + database(), "saveconfig"s, "createdatabase"s})
        EXPECT_THAT(result.err, HasSubstr("=== " + operation + ": the configuration file " + path +
                                          " cannot be used: it is not valid XML (line "));
    EXPECT_EQ(home.read(".config/Veyra/veyra.xml"), "<veyra><damaged");
    EXPECT_FALSE(std::filesystem::exists(database()));
}

/// A home whose ".config" is a file, so that the per-user folder cannot be made there.
class UninstallableUserFiles : public VeyraQtProgram {
protected:
    UninstallableUserFiles() { home.write(".config", ""); }

    /// The operation with arguments that keep every operation from failing for a reason of its own.
    [[nodiscard]] Arguments script(const OperationSyntax& operation) const
    {
        const std::map<std::string, Arguments> arguments = {
            {"settingspath", {dir.file("settings")}},
            {"xmldir", {configDir()}},
            {"alarm", {"60"}},
            {"open", {dir.file("drop 1.txt")}},
            {"view", {"skew"}},
            {"save", {dir.file("out.png")}},
            {"veyraxmlpath", {dir.file("veyra.xml")}},
            {"set", {"DoQC", "1"}},
            {"sleep", {"0"}},
            {"pause", {"0"}},
        };
        const auto given = arguments.find(operation.name);
        Arguments taken = given == arguments.end() ? Arguments{} : given->second;
        EXPECT_EQ(std::ssize(taken), operation.argumentCount) << operation.name;
        taken.insert(taken.begin(), operation.name);
        return taken;
    }

    /// The program with its boxes, on an X server of its own, closing the fatal box as its user would. The
    /// server chooses its own display, which no other test's server can take at the same moment.
    [[nodiscard]] ProcessResult runClosingTheBox(const Arguments& operations) const
    {
        const std::string closer = dir.write("close-the-box", R"(
displays=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1366x768x24 3>"$displays" >/dev/null 2>&1 & server=$!
until [ -s "$displays" ]; do
    kill -0 "$server" 2>/dev/null || { echo "no X server"; exit 125; }
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$displays"); export DISPLAY
rm -f "$displays"
"$@" & program=$!
while kill -0 "$program" 2>/dev/null; do
    box=$(xdotool search --onlyvisible --name '^Veyra Fatal Error$' 2>/dev/null | head -n 1)
    if [ -n "$box" ]; then
        echo "closed the box"
        xdotool key --window "$box" Return
        break
    fi
    sleep 0.1
done
wait "$program"; status=$?
kill "$server"; wait "$server"
exit "$status"
)");
        const ScopedEnv withAnXServer{"QT_QPA_PLATFORM", "xcb"};
        return runProcess(Arguments{"sh", closer, programPath("VeyraQt"), "alarm", "60"} + operations);
    }

    [[nodiscard]] std::string fatalMessage() const
    {
        return "Fatal: Veyra is unable to create the directory " + configDir() +
               " for :veyra.xml. Hint: check your directory permissions.";
    }

    const ScopedEnv configHome{"XDG_CONFIG_HOME", std::nullopt};
};

TEST_F(UninstallableUserFiles, EndEveryOperationAtOnceWithTheFatalMessageOnceAndStatus1)
{
    std::vector<Arguments> scripts{{"loadconfig", "quit"}};
    for (const OperationSyntax& operation : scriptedOperations())
        if (operation.name != std::string_view("quit"))
            scripts.push_back(script(operation));
    ASSERT_GE(scripts.size(), 18U);

    // Those that need the files at once; after the others the window is made as the script ends.
    const std::set<std::string> installing = {"loadconfig",   "open",       "view",
                                              "save",         "autosave",   "recompute",
                                              "veyraxmlpath", "initconfig", "mainwindow"};
    for (const Arguments& operations : scripts) {
        const std::string name = operations[0] + (operations.back() == "quit" ? " quit" : "");
        // Ended by its alarm, it would have waited.
        const ProcessResult scripted = run(operations);
        EXPECT_EQ(scripted.status, 1) << name << '\n' << scripted.err;
        EXPECT_EQ(count(scripted.err, "Fatal: "), 1U) << name << '\n' << scripted.err;
        // In the line of the operation, and not in a log line besides.
        const std::vector<std::string> lines = faultLines(scripted.err);
        ASSERT_FALSE(lines.empty()) << name << '\n' << scripted.err;
        const std::string by = installing.contains(operations[0]) ? operations[0] : "mainwindow";
        EXPECT_THAT(lines.back(), AllOf(StartsWith("=== " + by), EndsWith(": " + fatalMessage()))) << name;

        const ProcessResult boxed = runClosingTheBox(operations);
        EXPECT_EQ(boxed.out, "closed the box\n") << name << '\n' << boxed.err;
        EXPECT_EQ(boxed.status, 1) << name << '\n' << boxed.err;
        EXPECT_EQ(count(boxed.err, "Fatal: "), 1U) << name << '\n' << boxed.err;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(home.file(".config")));
}

TEST_F(UninstallableUserFiles, LeaveAConfigurationAndADatabaseInTheWorkingFolderAsTheyAre)
{
    {
        // As a VeyraQC user keeps them: a veyra.xml that names a database with a sounding in it.
        const TempDir otherHome;
        const ScopedEnv homeOfAnother{"HOME", otherHome.path()};
        ASSERT_EQ(run(configured() + Arguments{"open", dir.file("drop 1.txt"), "quit"}).status, 0);
        dir.write("veyra.xml", otherHome.read(".config/Veyra/veyra.xml"));
    }
    const std::string configuration = dir.read("veyra.xml");
    const std::string soundings = dir.read("soundings.sqlite");
    ASSERT_EQ(SoundingDB(database(), SQLiteDB::readWrite).getSoundings().size(), 1U);

    const std::string fault = ": the configuration file " + configDir() +
                              "/veyra.xml cannot be used: it cannot be read (Not a directory)";
    const std::pair<Arguments, std::vector<std::string>> scripts[] = {
        {{"set", "DoQC", "2", "saveconfig", "quit"}, {"=== set DoQC 2" + fault, "=== saveconfig" + fault}},
        {{"createdatabase", "quit"}, {"=== createdatabase" + fault}},
    };
    for (const auto& [operations, lines] : scripts) {
        const ProcessResult result = run(operations);
        EXPECT_EQ(result.status, 1) << operations[0] << '\n' << result.err;
        EXPECT_EQ(faultLines(result.err), lines) << result.err;
        EXPECT_TRUE(dir.read("veyra.xml") == configuration) << operations[0];
        EXPECT_TRUE(dir.read("soundings.sqlite") == soundings) << operations[0];
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(home.file(".config")));
}

TEST_F(UninstallableUserFiles, AreNotNeededToQuit)
{
    const ProcessResult result = run({"quit"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, Not(HasSubstr("Fatal")));
}

} // namespace
} // namespace veyra::test
