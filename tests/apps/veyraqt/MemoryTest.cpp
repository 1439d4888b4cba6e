// What the editor does with a sounding too large for the memory that it has: it names the file in the
// script's line of the operation, or in a box, and goes on without the sounding.
#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace veyra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(VeyraQtMemory, AnOpenThatRunsOutOfMemoryNamesTheFileAndFailsTheScript)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#endif
    const TempDir home;
    const TempDir dir;
    const ScopedWorkingDir workingDir{dir.path()};
    const ScopedEnv homeDir{"HOME", home.path()};
    const ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
    const ScopedEnv configOverride{"VEYRACONFIG", std::nullopt};
    const ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", "1726164600"};
    dir.write("small.csv", printCsv(ascent({.recordCount = 600, .noise = 1})));
    dir.write("large.csv", printCsv(ascent({.recordCount = 200'000, .noise = 1})));
    // Enough for the windows and a short ascent, so that what runs out is the memory that the records need.
    const std::string limit = "--as=" + std::to_string(std::size_t{512} << 20);
    const auto open = [&](const std::string& name) {
        return runProcess({"prlimit", limit, programPath("VeyraQt"), "--no-dialogs", "alarm", "60", "open",
                           dir.file(name), "view", "skew", "quit"});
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

} // namespace
} // namespace veyra::test
