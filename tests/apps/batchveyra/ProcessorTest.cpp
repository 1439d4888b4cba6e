#include "apps/batchveyra/Processor.h"

#include "Installation.h"
#include "core/readers/NilpFile.h"
#include "core/util/DCapture.h"
#include "core/util/StatusAgent.h"
#include "core/util/Strings.h"
#include "db/SoundingDB.h"
#include "support/Environment.h"
#include "support/Process.h"

#include <QImage>

#include <filesystem>

namespace veyra::test {
namespace {

using namespace testing;
using enum FileTableWidget::FileItem::PATHSTATUS;
using QcINFO = FileTableWidget::FileItem::QcINFO;
using PATHSTATUS = FileTableWidget::FileItem::PATHSTATUS;
using Paths = std::vector<std::string>;

constexpr std::pair<const char*, const char*> suffixes[] = {
    {"BatchSaveRawXJD", "RAW.xjd"}, {"BatchSaveRawJOV", "RAW.jov"}, {"BatchSaveRawCDF", "RAW.nc"},
    {"BatchSaveRawCSV", "RAW.csv"}, {"BatchSaveQCXJD", "QC.xjd"},   {"BatchSaveQCJOV", "QC.jov"},
    {"BatchSaveQCFRD", "QC.frd"},   {"BatchSaveQCCDF", "QC.nc"},    {"BatchSaveQCCSV", "QC.csv"},
    {"BatchSaveQCBUFR", "QC.bfr"},  {"BatchSaveWMO", ".WMO"},       {"BatchSaveDereRAdu", ".svg"},
    {"BatchSaveSkewTPng", ".png"},
};

auto outcome(PATHSTATUS status, const Matcher<std::string>& message = "")
{
    return AllOf(Field("status", &QcINFO::status, status), Field("errMsg", &QcINFO::errMsg, message));
}

/// Without the lines that say when it was written.
std::string undated(std::string_view product)
{
    std::vector<std::string> lines = tokenize(product, "\n");
    std::erase_if(lines, [](const std::string& line) {
        return contains(line, "Created on") || contains(line, "written by") || line.starts_with("UZNT");
    });
    return joined(lines, "\n");
}

class BatchRun : public Installation, private StatusAgent {
protected:
    void chooseEverything() const
    {
        RegistryXML registry(configPath);
        BatchVeyraConfigSet config(registry);
        for (const auto& [option, suffix] : suffixes)
            config.set(option, 1);
        config.set("BatchSaveLevels", 1);
        config.save(false);
    }

    /// The outcomes of the files and then of the descents.
    std::vector<QcINFO> run(const Paths& paths, std::size_t start = 0)
    {
        std::vector<QcINFO> outcomes;
        Processor::Listeners listeners;
        listeners.onFile = [&](int number, const QcINFO& info) {
            EXPECT_EQ(info.path, paths.at(number - 1));
            if (info.status != Processing)
                outcomes.push_back(info);
        };
        listeners.onDerived = [&](const std::vector<QcINFO>& infos) {
            if (infos.front().status != Unprocessed)
                outcomes.insert(outcomes.end(), infos.begin(), infos.end());
        };
        listeners.onSounding = [this](const std::string& path) { plotted.push_back(path); };

        stop = false;
        statuses.clear();
        Processor(RegistryXML(configPath), *this, &db, _progress, listeners).run(paths, start, stop);
        return outcomes;
    }

    SoundingDB db{in.file("soundings.sqlite"), SQLiteDB::readWrite | SQLiteDB::create};
    bool stop = false;
    Paths plotted;
    std::vector<std::string> statuses;
    std::function<void(const std::string&)> onStatus = [](const std::string&) {};

private:
    void SetStatus(const std::string& text) override
    {
        statuses.push_back(text);
        onStatus(text);
    }

    Processor::Progress _progress;
};

TEST_F(BatchRun, EachChoiceGivesItsOwnProduct)
{
    const std::string input = in.write("drop.1.txt", dropFile());
    for (const auto& [option, suffix] : suffixes) {
        const TempDir folder;
        configure("BatchSaveDir", folder.path());
        configure(option, 1);
        EXPECT_THAT(run({input}), ElementsAre(outcome(Success))) << option;
        EXPECT_THAT(folder.names(), ElementsAre(std::string("drop.1") + suffix));
        configure(option, 0);
    }
    EXPECT_THAT(db.getSoundings(), IsEmpty());
    EXPECT_THAT(plotted, IsEmpty());

    configure("BatchSaveLevels", 1);
    run({input});
    EXPECT_THAT(db.getLevels(db.id(input)), Not(IsEmpty()));
    EXPECT_THAT(plotted, ElementsAre(input));
}

TEST_F(BatchRun, ProductsEqualThoseOfVeyraQCWhateverCameBefore)
{
    // The CSV and BUFR products hold the processing time, and the two runs may fall in different minutes.
    const ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164300"};
    chooseEverything();
    const std::string input = in.write("drop.txt", dropFile());
    const Flight low = drop({.startHeight = 2000, .rate = 1});
    const auto outcomes = run({in.write("a.jov", printJov(low)), in.write("junk", "no sounding\n"),
                               in.write("b.frd", printFrd(low)), in.file("missing"), input});
    const auto said = AllOf(Not(IsEmpty()), Not(EndsWith("\n")));
    EXPECT_THAT(outcomes, ElementsAre(outcome(QcError, said), outcome(FileError, said),
                                      outcome(QcError, said), outcome(FileError, said), outcome(Success)));

    const std::pair<std::string, std::string> products[] = {
        {"--dresk", "dropQC.xjd"}, {"--jov", "dropQC.jov"}, {"--frd", "dropQC.frd"}, {"--csv", "dropQC.csv"},
        {"--bufr", "dropQC.bfr"},  {"--wmo", "drop.WMO"},   {"--svg", "drop.svg"},
    };
    const TempDir reference;
    const ScopedEnv sameConfiguration("VEYRACONFIG", parentPath(configPath));
    std::vector<std::string> command{programPath("VeyraQC"), "--input", input};
    for (const auto& [option, name] : products)
        command.insert(command.end(), {option, reference.file(name)});
    ASSERT_EQ(runProcess(command).status, 0);
    for (const auto& [option, name] : products)
        EXPECT_TRUE(undated(out.read(name)) == undated(reference.read(name))) << name;
    EXPECT_NE(out.read("dropRAW.csv"), out.read("dropQC.csv"));
}

TEST_F(BatchRun, LevelsAndMessageAreMadeOnce)
{
    chooseEverything();
    run({in.write("drop", dropFile())});
    EXPECT_THAT(statuses, Contains(HasSubstr("levels")).Times(1));
    EXPECT_THAT(statuses, Contains("Creating WMO message...").Times(1));
}

TEST_F(BatchRun, OnlyThePngFollowsTheSkewTLimits)
{
    configure("BatchSaveDereRAdu", 1);
    configure("BatchSaveSkewTPng", 1);
    configure("PlotPixelsX", 500);
    configure("PlotPixelsY", 400);
    const std::string input = in.write("drop", dropFile());
    run({input});
    const std::string svg = out.read("drop.svg");
    const QImage png(QString::fromStdString(out.file("drop.png")));
    EXPECT_EQ(png.size(), QSize(500, 400));

    configure("SkewTpmin", 500);
    run({input});
    EXPECT_TRUE(out.read("drop.svg") == svg);
    EXPECT_FALSE(QImage(QString::fromStdString(out.file("drop.png"))) == png);
}

TEST_F(BatchRun, EveryUnwritableProductIsNamedAndTheOthersGoOn)
{
    chooseEverything();
    std::vector<Matcher<std::string>> lines;
    for (const auto& [option, suffix] : suffixes) {
        const std::string path = out.file(std::string("a") + suffix);
        std::filesystem::create_directory(path);
        lines.push_back(HasSubstr(path));
    }
    std::filesystem::create_symlink("/dev/full", out.file("bQC.jov"));

    const Paths inputs{in.write("a", dropFile()), in.write("b", dropFile()), in.write("c", dropFile())};
    const auto outcomes = run(inputs);
    ASSERT_THAT(outcomes, ElementsAre(outcome(QcError, _), outcome(QcError, HasSubstr(out.file("bQC.jov"))),
                                      outcome(Success)));
    EXPECT_THAT(tokenize(outcomes[0].errMsg, "\n"), ElementsAreArray(lines));
    EXPECT_TRUE(out.has("b.png"));
    EXPECT_THAT(db.getSoundings(), SizeIs(3));
}

TEST_F(BatchRun, AnExceptionEndsOneFileAlone)
{
    onStatus = [failed = false](const std::string& text) mutable {
        if (text == "QC processing..." && !std::exchange(failed, true))
            throw std::length_error("too many records");
    };
    EXPECT_THAT(run({in.write("a", dropFile()), in.write("b", dropFile())}),
                ElementsAre(outcome(FileError, "too many records"), outcome(Success)));
}

TEST_F(BatchRun, NoProductReplacesThatOfAnotherInput)
{
    configure("BatchSaveQCCSV", 1);
    const std::string other = printKortu(drop({.startHeight = 2000, .rate = 2, .sondeId = "555"}));
    const Paths inputs{in.write("x.1", dropFile()), in.write("x.2", other), in.write("more/x.1", other)};
    const auto refused = outcome(QcError, AllOf(HasSubstr(out.file("xQC.csv")), HasSubstr(inputs[0])));

    onStatus = [this](const std::string& text) { stop = stop || text.ends_with("x.2"); };
    EXPECT_THAT(run(inputs), ElementsAre(outcome(Success), refused));
    EXPECT_THAT(run(inputs, 2), ElementsAre(refused));
    EXPECT_THAT(out.read("xQC.csv"), HasSubstr("241530117"));

    // A new batch may replace what an earlier one wrote.
    EXPECT_THAT(run({inputs[2]}), ElementsAre(outcome(Success)));
    EXPECT_THAT(out.read("xQC.csv"), Not(HasSubstr("241530117")));
}

TEST_F(BatchRun, NoProductReplacesAnInputUnderAnyName)
{
    configure("BatchSaveWMO", 1);
    configure("BatchSaveQCCSV", 1);
    std::filesystem::create_directory_symlink(in.path(), out.file("link"));
    configure("BatchSaveDir", out.file("link"));

    EXPECT_THAT(run({in.write("x.WMO", dropFile())}),
                ElementsAre(outcome(QcError, HasSubstr("link/x.WMO (it is an input"))));
    EXPECT_EQ(in.read("x.WMO"), dropFile());
    EXPECT_TRUE(in.has("xQC.csv"));
}

TEST_F(BatchRun, AnEmptySaveFolderIsTheWorkingDirectory)
{
    // An empty value stands for the default, so both must be empty.
    ASSERT_TRUE(writeFile(configPath, replaceAll(*readFile(configPath), ">C:/<", "><")));
    configure("BatchSaveDir", "");
    configure("BatchSaveRawCSV", 1);
    const ScopedWorkingDir here(out.path());
    run({in.write("drop", dropFile())});
    EXPECT_THAT(out.names(), ElementsAre("dropRAW.csv"));
}

TEST_F(BatchRun, ATempMessageGivesItsBufrAndNamesTheProductsThatWouldHoldNothing)
{
    chooseEverything();
    out.write("tQC.csv", "of another sounding");
    const auto outcomes = run({in.write("t.txt", tempDropMessage)});
    ASSERT_THAT(outcomes,
                ElementsAre(outcome(QcError, HasSubstr("tQC.csv is not written: a TEMP message as input "
                                                       "gives the BUFR product alone"))));
    EXPECT_THAT(outcomes[0].errMsg, HasSubstr("t.WMO is not written"));
    EXPECT_THAT(out.names(), ElementsAre("tQC.bfr", "tQC.csv"));
    EXPECT_EQ(out.read("tQC.csv"), "of another sounding");
    // A drop's message names no station, and the configured "CallSign" is not its.
    EXPECT_THAT(db.getSoundings(), ElementsAre(AllOf(Field(&SoundingDB::Sounding::BSN, "99999"),
                                                     Field(&SoundingDB::Sounding::callSign, ""))));
}

TEST_F(BatchRun, NamesTheMessageAndBufrOfASoundingWithoutOnePossiblePressure)
{
    chooseEverything();
    Flight flight = drop({.startHeight = 3000});
    for (Record& record : flight.records)
        record.pres = record.alt = record.gpsAlt = missingValue;
    const auto outcomes = run({in.write("p.csv", printCsv(flight))});
    ASSERT_THAT(outcomes,
                ElementsAre(outcome(
                    QcError, AllOf(HasSubstr("p.WMO is not written: the message would hold no level of data"),
                                   HasSubstr("pQC.bfr is not written: no row of the QC table has a pressure "
                                             "or a height")))));
    EXPECT_FALSE(out.has("p.WMO"));
    EXPECT_FALSE(out.has("pQC.bfr"));
    EXPECT_TRUE(out.has("pQC.csv"));
}

TEST_F(BatchRun, WithoutQualityControlOnlyRawProductsAreWritten)
{
    chooseEverything();
    configure("DoQC", 0);
    EXPECT_THAT(run({in.write("x", dropFile())}), ElementsAre(outcome(Success)));
    EXPECT_THAT(out.names(), ElementsAre("xRAW.csv", "xRAW.jov", "xRAW.nc", "xRAW.xjd"));
    EXPECT_THAT(db.getSoundings(), IsEmpty());
}

class Descents : public BatchRun {
protected:
    Descents()
    {
        configure("descendingNILP", 1);
        configure("BatchSaveQCJOV", 1);
    }
};

TEST_F(Descents, TakeTheOptionsOfSet2AndTheProductsOfSet1AndLeaveTheFileAlone)
{
    configure("BatchSaveRawCSV", 1, secondSet);
    onStatus = [this, before = readFile(configPath)](const std::string& text) {
        EXPECT_TRUE(readFile(configPath) == before) << text;
    };
    const auto outcomes = run({in.write("up.1", nilpFile()), in.write("bare", nilpFile())});

    ASSERT_THAT(outcomes, AllOf(SizeIs(4), Each(outcome(Success))));
    EXPECT_TRUE(outcomes[2].derived);
    EXPECT_THAT(plotted, ElementsAre(in.file("up.1d"), in.file("bared")));
    EXPECT_THAT(out.names(), ElementsAre("bareQC.jov", "bareddQC.jov", "upQC.jov", "updQC.jov"));
    EXPECT_THAT(out.read("upQC.jov"), AllOf(HasSubstr("Ascending"), HasSubstr(firstSet)));
    EXPECT_THAT(out.read("updQC.jov"), AllOf(HasSubstr("Descending"), HasSubstr(secondSet)));
}

TEST_F(Descents, LeftByAnEarlierBatchDoNotReplaceTheProductsOfTheirAscent)
{
    const std::string up = in.write("up.1", nilpFile());
    run({up});
    EXPECT_THAT(run({up, up + 'd'}),
                ElementsAre(outcome(Success), outcome(QcError, HasSubstr("upQC.jov")), outcome(Success)));
    EXPECT_THAT(out.read("upQC.jov"), HasSubstr("Ascending"));
}

TEST_F(Descents, LeaveAFileOfTheirNameAloneInItsTurn)
{
    const std::string up = in.write("up.1", nilpFile());
    const std::string notes = in.write("up.1d", "my notes, not a sounding\n");
    const std::string occupied = NilpFile::occupiedError(up);
    EXPECT_THAT(run({up, notes}),
                ElementsAre(outcome(QcError, HasSubstr(occupied.substr(2, occupied.size() - 3))),
                            Field(&QcINFO::status, FileError)));
    EXPECT_EQ(in.read("up.1d"), "my notes, not a sounding\n");
    EXPECT_THAT(out.names(), ElementsAre("upQC.jov"));

    // The ascent itself, under the descent's name.
    using Link = void (*)(const std::filesystem::path&, const std::filesystem::path&);
    const Link links[] = {
        [](const auto& to, const auto& name) { std::filesystem::create_symlink(to, name); },
        [](const auto& to, const auto& name) { std::filesystem::create_hard_link(to, name); }};
    for (const Link link : links) {
        std::filesystem::remove(notes);
        link(up, notes);
        EXPECT_THAT(run({up}),
                    ElementsAre(outcome(QcError, HasSubstr(occupied.substr(2, occupied.size() - 3)))));
        EXPECT_EQ(in.read("up.1"), nilpFile());
    }
}

TEST_F(Descents, WaitThroughAStopButNotIntoANewBatch)
{
    const Paths inputs{in.write("up.1", nilpFile()), in.write("drop", dropFile())};
    onStatus = [this](const std::string& text) { stop = stop || text.ends_with("up.1"); };
    EXPECT_THAT(run(inputs), SizeIs(1));
    EXPECT_THAT(run(inputs, 1), ElementsAre(_, Field(&QcINFO::path, in.file("up.1d"))));

    run(inputs);
    EXPECT_THAT(run({inputs[1]}), SizeIs(1));
}

TEST_F(Descents, NeedASecondSet)
{
    const std::string installed = *readFile(configPath);
    for (const std::string name : {"", "gone"}) {
        ASSERT_TRUE(writeFile(configPath,
                              replaceAll(installed, "<active2>descending-NILP<", "<active2>" + name + "<")));
        EXPECT_THAT(
            run({in.write("up.1", nilpFile())}),
            ElementsAre(
                outcome(Success),
                outcome(FileError, "Active2 set not available. Can not process descending NILP sounding.")));
        EXPECT_THAT(out.names(), ElementsAre("upQC.jov"));
    }
}

TEST_F(Descents, ReportADatabaseFailureAsOtherFilesDo)
{
    configure("BatchSaveLevels", 1);
    in.write("soundings.sqlite", std::string(8192, 'x'));
    EXPECT_THAT(
        run({in.write("up.1", nilpFile())}),
        AllOf(SizeIs(2), Each(outcome(QcError, AllOf(StartsWith("Unable to add sounding"),
                                                     HasSubstr(" (SQLite: "), Not(HasSubstr("upgraded")))))));
}

TEST_F(Descents, CaptureDiagnosticsByTheirOwnSet)
{
    configure("QcDiagFile", 1);
    const ScopedWorkingDir here(out.path());
    std::vector<bool> captured;
    onStatus = [&](const std::string& text) {
        if (text == "QC processing...")
            captured.push_back(DCapture::enabled());
    };
    run({in.write("up.1", nilpFile())});
    EXPECT_THAT(captured, ElementsAre(true, false));
}

} // namespace
} // namespace veyra::test
