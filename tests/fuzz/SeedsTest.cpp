// Every seed of a fuzz target, and every find kept among them, passes the target's check.
#include "support/Process.h"
#include "support/fuzz/StageChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace veyra::test {
namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class Seeds : public testing::TestWithParam<FuzzStage> {};

TEST_P(Seeds, PassTheirTargetsCheck)
{
    const std::filesystem::path folder = sourcePath("fuzz/seeds/") + std::string(GetParam().name);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(GetParam().check(bytesOf(entry.path())), "") << entry.path().filename();
        ++count;
    }
    EXPECT_GT(count, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, Seeds, testing::ValuesIn(fuzzStages),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace veyra::test
