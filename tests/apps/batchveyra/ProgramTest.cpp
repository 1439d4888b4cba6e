#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace veyra::test {
namespace {

// A new user's first start: the files are installed, and the window then waits for the user, here in front of
// the questions that a first start asks.
TEST(BatchVeyraProgram, InstallsTheUsersFilesAndWaitsForTheUser)
{
    const TempDir home;
    const ScopedEnv homeDir{"HOME", home.path()};
    const ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};

    const ProcessResult result = runProcess({"timeout", "8", programPath("BatchVeyra")});

    EXPECT_EQ(result.status, 124) << "it ended by itself:\n" << result.err;
    for (const char* name :
         {"veyra.xml", "VeyraManual.pdf", "VeyraConfigLog.txt", "table_b_bufr", "table_d_bufr"})
        EXPECT_TRUE(std::filesystem::is_regular_file(home.file(std::string(".config/Veyra/") + name)))
            << name;
}

// Its products would be dated 1969, or the year 1.
TEST(BatchVeyraProgram, RefusesAProcessingTimeOutsideTheYears1970To9999)
{
    const TempDir home;
    const ScopedEnv homeDir{"HOME", home.path()};
    const ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
    for (const char* value : {"-5", "-99999999999999", "253402300800", "12x"}) {
        const ScopedEnv clock{"VEYRA_OVERRIDE_PROCESSING_TIME", value};
        const ProcessResult result = runProcess({"timeout", "8", programPath("BatchVeyra")});
        EXPECT_EQ(result.status, 1) << value;
        EXPECT_EQ(result.err.rfind("VEYRA_OVERRIDE_PROCESSING_TIME=" + std::string(value) + " is ", 0), 0)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(home.file(".config/Veyra"))) << value;
    }
}

} // namespace
} // namespace veyra::test
