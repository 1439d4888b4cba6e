#include "apps/veyraqt/mainwindow/Operations.h"
#include "db/SoundingDB.h"
#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

namespace veyra::test {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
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

TEST_F(VeyraQtProgram, ReportsFaultyOperationsAndStillEndsWithTheStatusOfTheFailure)
{
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string notes = dir.write("notes.sqlite", "my notes\n");
    // Which VeyraQC reads by its bytes.
    const ScopedEnv locale{"LC_ALL", "C.UTF-8"};
    const std::string latin1 = dir.write("caf\xe9.txt", dir.read("drop 1.txt"));
    const struct {
        const char* name;
        Arguments operations;
        std::string report;
        int status;
    } cases[] = {
        {"a bad argument", {"sleep", "x", "quit"}, "=== sleep requires an integer:x", 1},
        {"an unknown operation", {"frobnicate", "quit"}, "=== unknown operation:frobnicate", 1},
        {"an unknown option",
         {"set", "NoSuchOption", "1", "quit"},
         "=== set NoSuchOption 1: Option name: NoSuchOption is not a valid config set item. (in set "
         "operational-dropsonde of " +
             configDir() + "/veyra.xml)",
         1},
        {"a value that is not one of the choices",
         {"set", "DoQC", "7", "quit"},
         "=== set DoQC 7: Value provided: 7 is not one of the choices of DoQC: 0 to 3",
         1},
        {"an unwritable picture",
         Arguments{"open", dir.file("drop 1.txt"), "view", "skew", "save", dir.file("absent/out.png"),
                   "quit"},
         ": could not be written", 1},
        {"a missing folder for the products",
         Arguments{"set", "QCAutoSaveDir", dir.file("absent/"), "saveconfig", "open", dir.file("drop 1.txt"),
                   "quit"},
         "no longer exists", 0},
        {"a file of another kind where a database is to be made",
         Arguments{"set", "SoundingDBPath", notes, "createdatabase", "quit"},
         "=== createdatabase runtime error: " + notes + " is not a sounding database", 1},
        {"a name that is no UTF-8", Arguments{"open", latin1, "quit"},
         "Unable to open sounding file " + dir.file("caf\ufffd.txt") +
             ": its name holds bytes that are not UTF-8 (caf\\xE9.txt), and VeyraQt cannot open a file by such "
             "a name: rename it, or process it with VeyraQC",
         1},
        // Which nobody writes to, so that reading it would never end.
        {"a named pipe", Arguments{"open", pipe, "quit"},
         "=== open " + pipe + ": Cannot open \"" + pipe + "\": it is a named pipe, not a regular file.", 1},
    };
    for (const auto& [name, operations, report, status] : cases) {
        const ProcessResult result = run(configured() + operations);
        EXPECT_EQ(result.status, status) << name << result.err;
        EXPECT_THAT(result.err, HasSubstr(report)) << name;
    }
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

TEST_F(VeyraQtProgram, ADatabaseHeldByAnotherProgramIsKeptAndFilledOnceItIsFree)
{
    ASSERT_EQ(run(configured() + Arguments{"quit"}).status, 0);
    {
        SQLiteDB holder(database(), false, SQLiteDB::readWrite);
        holder.exec("begin exclusive;");
        const ProcessResult held = run({"open", dir.file("drop 1.txt"), "quit"});
        EXPECT_EQ(held.status, 0) << held.err;
        EXPECT_THAT(held.err,
                    AllOf(HasSubstr("Sounding Database Busy"), Not(HasSubstr("not a valid")),
                          HasSubstr("Another program is using the database (SQLite: database is locked)"),
                          Not(HasSubstr("upgraded")), Not(HasSubstr("SQLiteDB"))));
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
    ASSERT_EQ(result.status, 0) << result.err;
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
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* ending : {"WMO.txt", "Summary.txt", "QC.nc", "QC.bfr", "Levels.csv", "skewt.png"})
        EXPECT_EQ(count(result.err, "cannot write: " + products + "drop 1" + ending), 2U) << ending;
    EXPECT_EQ(count(result.err, "Veyra could not write"), 2U);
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

    /// The program with its boxes, on an X server of its own, closing the fatal box as its user would.
    [[nodiscard]] ProcessResult runClosingTheBox(const Arguments& operations) const
    {
        const std::string closer = dir.write("close-the-box", R"(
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
wait "$program"
)");
        const ScopedEnv withAnXServer{"QT_QPA_PLATFORM", "xcb"};
        return runProcess(Arguments{"xvfb-run", "--auto-servernum", "--server-args=-nolisten tcp", "sh",
                                    closer, programPath("VeyraQt"), "alarm", "60"} +
                          operations);
    }

    [[nodiscard]] std::string fatalMessage() const
    {
        return "Fatal: Veyra is unable to create the directory " + configDir() +
               " for :veyra.xml. \nHint: check your directory permissions.";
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

    for (const Arguments& operations : scripts) {
        const std::string name = operations[0] + (operations.back() == "quit" ? " quit" : "");
        // Ended by its alarm, it would have waited.
        const ProcessResult scripted = run(operations);
        EXPECT_EQ(scripted.status, 1) << name << '\n' << scripted.err;
        EXPECT_EQ(count(scripted.err, "Fatal: "), 1U) << name << '\n' << scripted.err;
        EXPECT_THAT(scripted.err, HasSubstr(fatalMessage())) << name;

        const ProcessResult boxed = runClosingTheBox(operations);
        EXPECT_EQ(boxed.out, "closed the box\n") << name << '\n' << boxed.err;
        EXPECT_EQ(boxed.status, 1) << name << '\n' << boxed.err;
        EXPECT_EQ(count(boxed.err, "Fatal: "), 1U) << name << '\n' << boxed.err;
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
