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

} // namespace
} // namespace veyra::test
