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

    [[nodiscard]] bool anyProductWritten() const
    {
        return std::ranges::any_of(
            std::vector<std::string>{"p.csv", "p.wmo", "p.bufr", "p.nc"},
            [this](const std::string& name) { return std::filesystem::exists(dir.file(name)); });
    }

    const TempDir dir;
    const ScopedWorkingDir workingDir{dir.path()};
    const ScopedEnv configDir{"VEYRACONFIG", std::nullopt};
    const ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164600"};
};

TEST_F(VeyraQCMemory, RefusesAnInputOfMoreLinesThanItCanProcessNamingTheFileAndTheLimit)
{
    // Rows that hold a time alone are the shortest that a CSV file can have, so the most in its size.
    std::string rows;
    for (std::size_t i = 0; i < columnFileLimits.lines; ++i)
        rows += "Data," + std::to_string(i) + "\n";
    dir.write("long.csv", csvHeading() + rows);

    const ProcessResult result = run({programPath("VeyraQC"), "--input=long.csv"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                HasSubstr("long.csv: The input goes on past 1,250,000 lines, more than a CSV file "
                          "holds, so it cannot be read."));
    EXPECT_FALSE(anyProductWritten());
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
    for (const char* name : {"p.csv", "p.wmo", "p.bufr", "p.nc"})
        std::filesystem::remove(dir.file(name));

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
