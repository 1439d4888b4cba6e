#include "support/flight/Formats.h"
#include "support/road/WholeRoad.h"

#include <gtest/gtest.h>

#include <random>

namespace veyra::test {
namespace {

/// The readers take these spellings as they take "nan" and "inf", which only a writer can then produce.
constexpr std::string_view wildWords[] = {
    "nAn",         "-iNf", "1e308", "-1e308", "1e-320",  "0", "-0.0", "-999", "99999999999999999999",
    "-2147483648", "x",    "/////", "",       "\xff\x01"};

class Vandal {
public:
    explicit Vandal(std::string intact) : _intact(std::move(intact)) {}

    std::string cutShort() { return _intact.substr(0, anywhere()); }
    std::string dropLine() { return replaceAround("\n", "", true); }
    std::string alterWord()
    {
        return replaceAround(" ,\t\n", wildWords[_random() % std::size(wildWords)], false);
    }

private:
    /// Half of the hits fall near the two ends, where the headers and trailers are.
    std::size_t anywhere()
    {
        const std::size_t size = _intact.size();
        const std::size_t nearEnd = _random() % std::min<std::size_t>(size, 1500);
        const std::size_t choices[] = {nearEnd, size - 1 - nearEnd, _random() % size, _random() % size};
        return choices[_random() % std::size(choices)];
    }

    std::string replaceAround(const char* separators, std::string_view replacement, bool withSeparator)
    {
        const std::size_t hit =
            std::min(_intact.find_first_not_of(separators, anywhere()), _intact.size() - 1);
        const std::size_t begin = _intact.find_last_of(separators, hit) + 1;
        const std::size_t end = std::min(_intact.find_first_of(separators, begin), _intact.size());
        return std::string(_intact).replace(begin, end - begin + (withSeparator ? 1 : 0), replacement);
    }

    std::string _intact;
    std::mt19937 _random{20240912};
};

class DamagedInput : public testing::TestWithParam<std::string> {};

TEST_P(DamagedInput, GivesProductsOrAStatedError)
{
    const bool temp = GetParam() == "Temp";
    const Format& input = format(temp ? "Csv" : GetParam());
    const std::string intact =
        temp ? std::string(tempDropMessage) : input.print(flightFor(input, {.recordCount = 150, .noise = 1}));

    const WholeRoad road;
    ASSERT_TRUE(road.run(intact, input.extension, QcMode::Normal).processed);

    Vandal vandal(intact);
    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round)
        for (const std::string& damaged :
             {vandal.cutShort(), vandal.dropLine(), vandal.alterWord(), vandal.alterWord()})
            for (const QcMode mode : {QcMode::Normal, QcMode::Pass})
                EXPECT_EQ(road.run(damaged, input.extension, mode).fault, "") << "in round " << round;
}

std::vector<std::string> formatNames()
{
    std::vector<std::string> names = {"Temp"};
    for (const Format& input : formats())
        names.emplace_back(input.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, DamagedInput, testing::ValuesIn(formatNames()),
                         [](const auto& test) { return test.param; });

} // namespace
} // namespace veyra::test
