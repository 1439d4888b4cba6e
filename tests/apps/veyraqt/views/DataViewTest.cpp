// What the Raw, QC, Levels, WMO and Summary pages have in common: saving, printing and having no contents.
#include "apps/veyraqt/views/Grid.h"
#include "apps/veyraqt/views/LevelsView.h"
#include "apps/veyraqt/views/OpenDocument.h"
#include "apps/veyraqt/views/QCView.h"
#include "apps/veyraqt/views/RawView.h"
#include "apps/veyraqt/views/SummaryView.h"
#include "apps/veyraqt/views/WMOView.h"
#include "gui/qtutil/UserSettings.h"
#include "support/Process.h"
#include "support/gui/Harness.h"

#include <QLabel>
#include <QPrintDialog>
#include <QTextBrowser>

#include <algorithm>
#include <filesystem>
#include <span>

namespace veyra::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

struct Pages {
    explicit Pages(const OpenDocument::Options& options = {}) : open(printKortu(flight()), options) {}

    /// Its 300th temperature is one that only the raw data hold.
    static Flight flight()
    {
        Flight flight = drop({.rate = 1});
        flight.records[300].tdry = -88.8;
        return flight;
    }

    void autoSave()
    {
        for (VeyraView* page : {&qc, &wmo, &levels, &summary})
            page->autoSave();
    }

    OpenDocument open;
    VeyraView& raw = open.page<RawView>();
    VeyraView& qc = open.page<QCView>();
    VeyraView& levels = open.page<LevelsView>("drop", nullptr);
    VeyraView& wmo = open.page<WMOView>();
    VeyraView& summary = open.page<SummaryView>();
};

std::string textOfPdf(const std::string& path)
{
    return runProcess({"pdftotext", "-layout", path, "-"}).out;
}

bool saysItIsEmpty(const VeyraView* page)
{
    return child<QLabel>(*page, "absence").isVisibleTo(page);
}

TEST(DataView, SavesInTheChosenFormatAndRemembersThePagesOwnDirectory)
{
    Pages pages;
    const struct {
        VeyraView& page;
        std::string dirOption, filter, extension, contents;
    } cases[] = {
        {pages.raw, "RawSaveDir", "Dresk", ".xjd", "-88.8"},
        {pages.raw, "RawSaveDir", "JOV", ".jov", "-88.8"},
        {pages.raw, "RawSaveDir", "CSV", ".csv", "-88.8"},
        {pages.raw, "RawSaveDir", "netCDF", ".nc", "tdry"},
        {pages.qc, "QCSaveDir", "Dresk", ".xjd", "241530117"},
        {pages.qc, "QCSaveDir", "JOV", ".jov", "241530117"},
        {pages.qc, "QCSaveDir", "FRD", ".frd", "241530117"},
        {pages.qc, "QCSaveDir", "CSV", ".csv", "\nData,"},
        {pages.qc, "QCSaveDir", "netCDF", ".nc", "tdry"},
        {pages.qc, "QCSaveDir", "BUFR", ".bfr", "BUFR"},
        {pages.levels, "WmoSaveDir", "CSV", ".csv", "\nStandard,"},
        {pages.wmo, "WmoSaveDir", "Text", ".txt", "XXAA"},
        {pages.wmo, "WmoSaveDir", "PDF", ".pdf", "99163 70585"},
        {pages.summary, "", "Text", ".txt", "Processing Steps"},
        {pages.summary, "", "PDF", ".pdf", "Processing Steps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.metaObject()->className() + c.extension);
        const TempDir start, chosen;
        pages.open.config.set(c.dirOption, start.path());
        Dialogs dialogs;
        dialogs.chooseFile(chosen.file("out").c_str(), c.filter.c_str());
        EXPECT_TRUE(c.page.save());

        const std::string name = "out" + c.extension;
        ASSERT_THAT(chosen.names(), ElementsAre(name));
        EXPECT_THAT(c.extension == ".pdf" ? textOfPdf(chosen.file(name)) : chosen.read(name),
                    HasSubstr(c.contents));
        if (&c.page == &pages.qc) {
            EXPECT_THAT(chosen.read(name), Not(HasSubstr("-88.8")));
        }
        if (!c.dirOption.empty()) {
            EXPECT_THAT(dialogs.last().text.toStdString(), HasSubstr(start.file("drop")));
            EXPECT_EQ(pages.open.savedText(c.dirOption), chosen.path() + "/");
        }
    }
    EXPECT_THAT(pages.open.errors, IsEmpty());
}

TEST(DataView, EachSwitchOfAutomaticSavingWritesItsOwnFile)
{
    const std::pair<std::string, std::string> switches[] = {
        {"QCAutoSaveFmtJov", "dropQC.jov"},       {"QCAutoSaveFmtFrd", "dropQC.frd"},
        {"QCAutoSaveFmtXjd", "dropQC.xjd"},       {"QCAutoSaveFmtNc", "dropQC.nc"},
        {"QCAutoSaveFmtCsv", "dropQC.csv"},       {"QCAutoSaveFmtBufr", "dropQC.bfr"},
        {"WmoAutoSaveFmtCsv", "dropLevels.csv"},  {"WmoAutoSaveFmtTxt", "dropWMO.txt"},
        {"SumAutoSaveFmtTxt", "dropSummary.txt"},
    };
    Pages pages;
    for (const auto& [wanted, file] : switches) {
        const TempDir products;
        pages.open.config.set("QCAutoSaveDir", products.path());
        for (const auto& other : switches)
            pages.open.config.set(other.first, other.first == wanted ? 1.0 : 0.0);
        pages.autoSave();
        EXPECT_THAT(products.names(), ElementsAre(file));
    }
    EXPECT_THAT(pages.open.errors, IsEmpty());
}

TEST(DataView, SavingATempMessageGivesTheBufrAloneAndNamesAnyOtherFormatChosen)
{
    // Station 10184 on the 7th at 00 UTC, winds in knots: the surface at 1021 hPa and three standard levels.
    OpenDocument open("TTAA 57001 10184 99021 05056 27010 00170 04856 27010 92789 01456 28015\n"
                      "85510 02357 29020 70050 08360 30025 88999 77999\n",
                      {}, "temp.txt");
    VeyraView& qc = open.page<QCView>();
    for (const char* filter : {"Dresk", "JOV", "FRD", "CSV", "netCDF", "BUFR"}) {
        SCOPED_TRACE(filter);
        const TempDir chosen;
        Dialogs dialogs;
        dialogs.chooseFile(chosen.file("out").c_str(), filter);
        const bool bufr = std::string_view(filter) == "BUFR";
        EXPECT_EQ(qc.save(), bufr);
        EXPECT_EQ(chosen.names(), bufr ? std::vector<std::string>{"out.bfr"} : std::vector<std::string>{});
    }
    ASSERT_THAT(open.errors, SizeIs(5));
    EXPECT_THAT(open.errors.front().toStdString(),
                HasSubstr("a TEMP message as input gives the BUFR product alone"));
}

TEST(DataView, WritesBufrWithTheTablesWhereTheyWereInstalled)
{
    Pages pages;
    const TempDir tables;
    for (const char* name : {"table_b_bufr", "table_d_bufr"})
        (void)tables.write(name, "no table\n");
    UserSettings settings(editorSettingsName);
    const QVariant installed = settings.value("BufrDir");
    settings.setValue("BufrDir", QString::fromStdString(tables.path()));
    settings.sync();

    const TempDir chosen;
    Dialogs dialogs;
    dialogs.chooseFile(chosen.file("out").c_str(), "BUFR");
    EXPECT_FALSE(pages.qc.save());
    EXPECT_THAT(pages.open.errors, SizeIs(1));

    settings.setValue("BufrDir", installed);
}

TEST(DataView, FileThatCannotBeWrittenIsReportedAndTheOthersFollow)
{
    Pages pages;
    for (const char* name : {"dropQC.jov", "dropLevels.csv"})
        std::filesystem::create_directory(pages.open.products.file(name));
    EXPECT_FALSE(pages.qc.autoSave());
    EXPECT_FALSE(pages.levels.autoSave());
    EXPECT_THAT(pages.open.errors, SizeIs(2));
    EXPECT_THAT(pages.open.products.read("dropQC.bfr"), HasSubstr("BUFR"));
}

TEST(DataView, PrintsEachRecordOnOneLineUnderItsTitles)
{
    Pages pages;
    const struct {
        VeyraView& page;
        const char* titles;
        const char* line;
    } cases[] = {
        {pages.raw, "Time +Pres +Temp +RH", "300.00 +[0-9.]+ +-88.80\\*( +[-0-9.]+){8}"},
        {pages.qc, "Time +Pres +Temp +RH", "310.00( +[-0-9.]+){10}"},
        {pages.levels, "Type +Time +Pres", "Standard +[0-9.]+ +700.00( +[-0-9.]+){5}"},
    };
    for (const auto& c : cases) {
        const std::string path = pages.open.dir.file("printed.pdf");
        Dialogs dialogs;
        dialogs.handle<QPrintDialog>([&](QPrintDialog& dialog) {
            dialog.QDialog::done(QDialog::Accepted);
            pages.open.printer.setOutputFileName(path.c_str());
        });
        EXPECT_TRUE(c.page.print());
        EXPECT_THAT(textOfPdf(path), AllOf(ContainsRegex(c.titles), ContainsRegex(c.line)));
    }
}

TEST(DataView, PageWithoutContentsSaysSoAndSavesNothing)
{
    const struct {
        const char* option;
        bool whileOpen;
        std::ptrdiff_t emptyPages;
    } cases[] = {{"DoWMO", true, 1}, {"DoLevels", true, 2}, {"DoLevels", false, 2}, {"DoQC", false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        Pages pages({{c.option, c.whileOpen ? 1 : 0}});
        pages.open.config.set(c.option, 0.0);
        pages.open.recompute();

        const std::vector<VeyraView*> all{&pages.wmo, &pages.levels, &pages.qc, &pages.raw};
        ASSERT_EQ(std::ranges::count_if(all, saysItIsEmpty), c.emptyPages);
        for (VeyraView* page : std::span(all).first(c.emptyPages)) {
            EXPECT_EQ(Grid(*page).rows(), 0);
            EXPECT_FALSE(page->save() || page->print() || page->printPreview());
            EXPECT_TRUE(page->autoSave());
        }
        EXPECT_THAT(pages.open.products.names(), IsEmpty());

        pages.open.config.set(c.option, 1.0);
        pages.open.recompute();
        EXPECT_EQ(std::ranges::count_if(all, saysItIsEmpty), 0);
    }
}

TEST(DataView, SummaryShowsWhatIsAddedBetweenRunsAsPlainText)
{
    OpenDocument open(printKortu(drop({.rate = 1})));
    auto& page = open.page<SummaryView>();
    open.doc.summaryAddItem("File Processing", "<h1>x</h1> & y");
    page.update();
    EXPECT_THAT(child<QTextBrowser>(page).toPlainText().toStdString(),
                AllOf(HasSubstr("<h1>x</h1> & y"), Not(HasSubstr("<li>"))));
}

} // namespace
} // namespace veyra::test
