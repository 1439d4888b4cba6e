// What VeyraQC does with an input too large for it: it refuses one longer than any it can process, and
// when the memory runs out all the same, it names the input and the products that it could not write.
#include "core/readers/InputText.h"
#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace veyra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class VeyraQCMemory : public testing::Test {
protected:
    static ProcessResult run(std::vector<std::string> command)
    {
        const std::vector<std::string> products = {"--csv=p.csv", "--wmo=p.wmo", "--bufr=p.bufr",
                                                   "--netcdf=p.nc"};
        command.insert(command.end(), products.begin(), products.end());
        return runProcess(command);
    }

    /// The heading of a CSV ascent, without its records.
    static std::string csvHeading()
    {
        const std::string file = printCsv(ascent({.recordCount = 10}));
        return file.substr(0, file.find("\nData,") + 1);
    }

    /// The files that `run` writes.
    static inline const std::vector<std::string> productFiles = {"p.csv", "p.wmo", "p.bufr", "p.nc"};

    [[nodiscard]] bool anyProductWritten() const
    {
        return std::ranges::any_of(productFiles, [this](const std::string& name) {
            return std::filesystem::exists(dir.file(name));
        });
    }

    void removeProducts() const
    {
        for (const std::string& name : productFiles)
            std::filesystem::remove(dir.file(name));
    }

    const TempDir dir;
    const ScopedWorkingDir workingDir{dir.path()};
    const ScopedEnv configDir{"VEYRACONFIG", std::nullopt};
    const ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164600"};
};

TEST_F(VeyraQCMemory, RefusesAnInputOfMoreRecordsOrLinesThanItCanProcessNamingTheFileAndTheLimit)
{
    struct Case {
        std::size_t rows;
        const char* refusal; ///< none: the input is read, and fails only for want of values
    };
    const Case cases[] = {
        {mostRecords, nullptr},
        {mostRecords + 1, "long.csv: The input holds 1,250,001 records, more than the 1,250,000 that any "
                          "sounding file may hold, so it cannot be read."},
        {columnFileLimits.lines, "long.csv: The input goes on past 1,260,000 lines, more than a CSV file "
                                 "holds, so it cannot be read."},
    };
    for (const Case& c : cases) {
        // Rows that hold a time alone are the shortest that a CSV file can have, so the most in its size.
        std::string rows;
        for (std::size_t i = 0; i < c.rows; ++i)
            rows += "Data," + std::to_string(i) + ",,,,,,,,,,,\n";
        dir.write("long.csv", csvHeading() + rows);

        const ProcessResult result = run({programPath("VeyraQC"), "--input=long.csv"});
        EXPECT_EQ(result.status, 1) << c.rows;
        if (!c.refusal) {
            EXPECT_THAT(result.err, Not(HasSubstr("cannot be read")));
            removeProducts();
            continue;
        }
        EXPECT_THAT(result.err, HasSubstr(c.refusal));
        EXPECT_FALSE(anyProductWritten()) << c.rows;
    }
}

/// Each product that VeyraQC reads again, written of the most records that an input may hold, is within
/// the limits of an input: its header, as long as the product gives it, and as many rows as the widest
/// that it writes. A flight of full size is too large for the suite, so the test works on the widths of a
/// short one.
TEST_F(VeyraQCMemory, EveryProductOfTheLargestInputIsWithinTheLimitsOfAnInput)
{
    const auto lines = [](const std::string& text) {
        std::vector<std::string> split;
        for (std::size_t begin = 0; begin < text.size();) {
            const std::size_t end = text.find('\n', begin);
            split.push_back(text.substr(begin, end - begin));
            begin = end == std::string::npos ? text.size() : end + 1;
        }
        return split;
    };
    constexpr std::size_t records = 1000;
    const std::string shortFlight =
        dir.write("short.csv", printCsv(ascent({.recordCount = records, .noise = 1})));
    const std::string longFlight =
        dir.write("long.csv", printCsv(ascent({.recordCount = 2 * records, .noise = 1})));

    for (const std::string format : {"csv", "jov", "frd", "dresk"}) {
        const std::string option = "--" + format + "=";
        ASSERT_EQ(runProcess({programPath("VeyraQC"), "--input=" + shortFlight, option + "short"}).status, 0);
        ASSERT_EQ(runProcess({programPath("VeyraQC"), "--input=" + longFlight, option + "long"}).status, 0);
        const std::vector<std::string> shortLines = lines(dir.read("short"));
        const std::vector<std::string> longLines = lines(dir.read("long"));
        // The rows that the records add, each alike, and the header that comes before them.
        const std::size_t rowsPerRecord = (longLines.size() - shortLines.size()) / records;
        ASSERT_EQ(rowsPerRecord, 1) << format;
        const std::size_t headerLines = shortLines.size() - records;
        std::size_t headerBytes = 0;
        std::size_t widestRow = 0;
        for (std::size_t i = 0; i < longLines.size(); ++i) {
            if (i < headerLines)
                headerBytes += longLines[i].size() + 1;
            else
                widestRow = std::max(widestRow, longLines[i].size() + 1);
        }
        // Each record of the input and the launch, in rows that may number them with more digits.
        const std::size_t rows = mostRecords + 1;
        widestRow += std::to_string(rows).size() - std::to_string(2 * records).size();
        EXPECT_LE(headerLines + rows, columnFileLimits.lines) << format;
        EXPECT_LE(headerBytes + rows * widestRow, columnFileLimits.size) << format;
    }
}

TEST_F(VeyraQCMemory, NamesTheInputAndTheProductsNotWrittenWhenTheMemoryRunsOut)
{
    if (!addressSpaceLimitsWork)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    dir.write("small.csv", printCsv(ascent({.recordCount = 600, .noise = 1})));
    dir.write("large.csv", printCsv(ascent({.recordCount = 200'000, .noise = 1})));
    // Enough for a short ascent, so that what runs out is the memory that the records need.
    constexpr std::size_t limit = 128;

    const ProcessResult small = run(withAddressSpace(limit, {programPath("VeyraQC"), "--input=small.csv"}));
    ASSERT_EQ(small.status, 0) << small.err;
    removeProducts();

    const ProcessResult large = run(withAddressSpace(limit, {programPath("VeyraQC"), "--input=large.csv"}));
    EXPECT_EQ(large.status, 1);
    EXPECT_THAT(large.err, HasSubstr("large.csv: *** Error: the input needs more memory than there is to "
                                     "process it; the csv, wmo, netcdf and bufr products are not written\n"));
    EXPECT_THAT(large.err, Not(HasSubstr("bad_alloc")));
    EXPECT_FALSE(anyProductWritten());
}

/// Wherever the memory runs out, every product at its name is whole or absent, and the run says that it was
/// the memory. The limits sweep from where the program cannot start to where it has all that it needs.
TEST_F(VeyraQCMemory, LeavesEveryProductWholeOrAbsentWhereverTheMemoryRunsOut)
{
    if (!addressSpaceLimitsWork)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    const std::vector<std::string> products = {"p.jov", "p.frd", "p.csv", "p.xjd",
                                               "p.wmo", "p.nc",  "p.svg", "p.bfr"};
    const std::vector<std::string> command = {
        programPath("VeyraQC"),
        "--input=" + dir.write("ascent.csv", printCsv(ascent({.recordCount = 10'000, .noise = 1}))),
        "--jov=p.jov",
        "--frd=p.frd",
        "--csv=p.csv",
        "--dresk=p.xjd",
        "--wmo=p.wmo",
        "--netcdf=p.nc",
        "--svg=p.svg",
        "--bufr=p.bfr"};
    const TempDir whole;
    {
        const ScopedWorkingDir there{whole.path()};
        ASSERT_EQ(runProcess(command).status, 0);
    }

    int failed = 0;
    int succeeded = 0;
    for (std::size_t limit = 60; limit <= 120; ++limit) {
        const TempDir run;
        const ScopedWorkingDir there{run.path()};
        const ProcessResult result = runProcess(withAddressSpace(limit, command));
        // The dynamic loader found no room for the libraries, or for its own tables: the program never ran.
        constexpr int notStarted = 127;
        if (result.status == notStarted) {
            EXPECT_TRUE(std::filesystem::is_empty(run.path())) << limit << " MiB";
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(run.path())) {
            const std::string name = entry.path().filename().string();
            ASSERT_THAT(products, testing::Contains(name)) << limit << " MiB: " << result.err;
            EXPECT_EQ(run.read(name), whole.read(name)) << limit << " MiB: " << name << " " << result.err;
        }
        if (result.status == 0) {
            ++succeeded;
            continue;
        }
        ++failed;
        EXPECT_EQ(result.status, 1) << limit << " MiB: " << result.err;
        EXPECT_THAT(result.err, HasSubstr("memory")) << limit << " MiB";
    }
    EXPECT_GT(failed, 3);
    EXPECT_GT(succeeded, 3);
}

} // namespace
} // namespace veyra::test
