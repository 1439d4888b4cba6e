#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "core/util/TextInput.h"
#include "core/util/UtcTime.h"
#include "support/Environment.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <sstream>

namespace veyra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Strings, TrimsBlanksOnly)
{
    EXPECT_EQ(trimBoth("  \ta b\t "), "\ta b\t");
    EXPECT_EQ(trimLeft("   "), "");
    EXPECT_EQ(trimRight("   "), "");
    EXPECT_EQ(trimLeftWord("  abc  def"), "  def");
    EXPECT_EQ(trimLeftWord(" abc"), "");
}

TEST(Strings, SplitsInThreeWays)
{
    EXPECT_THAT(tokenize("a, b,,c,", ","), ElementsAre("a", "b", "", "c"));
    EXPECT_THAT(tokenize(",a, ", ","), ElementsAre("", "a", ""));
    EXPECT_THAT(tokenize("", ","), IsEmpty());
    EXPECT_THAT(splitFields("a, b,", ","), ElementsAre("a", " b", ""));
    EXPECT_THAT(splitWords(" a \t b\xe9\r"), ElementsAre("a", "b\xe9"));
}

TEST(TextInput, EndsLinesAtALineFeedOrACarriageReturnAloneAndStopsAtItsLimits)
{
    using enum TextInput::Stop;
    const TextInput::Limits limits{.longestLine = 4, .size = 20};
    const TextInput::Limits threeLines{.longestLine = 4, .size = 20, .lines = 3};
    const std::string blockOfA(65535, 'a');
    const struct {
        std::string input;
        TextInput::Limits limits;
        TextInput::Stop stop;
        std::string text; ///< where the whole input was read
        std::size_t line; ///< where a line was too long
    } cases[] = {
        {"ab\rcd\r\rx\r", limits, None, "ab\ncd\n\nx\n", 0},
        {"ab\r\ncd\r", limits, None, "ab\r\ncd\r", 0},
        {"ab\r\r\ncd", limits, None, "ab\r\r\ncd", 0},
        {"ab\ncd\re", limits, None, "ab\ncd\re", 0},
        {blockOfA + "\rb", {.longestLine = 65535, .size = 1 << 17}, None, blockOfA + "\nb", 0},
        {"abcd\nab\n\nabcde\n", limits, LongLine, "", 4},
        {"abcd\rabcde", limits, LongLine, "", 2},
        {std::string(20, '\n'), limits, None, std::string(20, '\n'), 0},
        {std::string(21, '\n'), limits, Size, "", 0},
        {"ab\ncd\r\ne", threeLines, None, "ab\ncd\r\ne", 0},
        {"ab\rcd\re\r", threeLines, None, "ab\ncd\ne\n", 0},
        {"ab\ncd\ne\nf", threeLines, ManyLines, "", 4},
        {"ab\ncd\ne\n\n", threeLines, ManyLines, "", 4},
        {"ab\rcd\re\r\r", threeLines, ManyLines, "", 4},
    };
    for (const auto& [input, caseLimits, stop, text, line] : cases) {
        std::istringstream stream(input);
        TextInput reading(stream);
        EXPECT_EQ(reading.readAll(caseLimits), stop == None) << input;
        EXPECT_EQ(reading.stop(), stop) << input;
        EXPECT_EQ(reading.atEnd(), stop == None) << input;
        if (stop == None) {
            EXPECT_EQ(reading.text(), text);
        } else if (stop == LongLine || stop == ManyLines) {
            EXPECT_EQ(reading.stoppedLine(), line) << input;
        }
    }

    // What was read under a longer limit is held to the shorter one.
    std::istringstream stream("ab\nabcdef\nab\n");
    TextInput reading(stream);
    EXPECT_TRUE(reading.readLines(1, {.longestLine = 10, .size = 20}));
    EXPECT_FALSE(reading.readAll(limits));
    EXPECT_EQ(reading.stoppedLine(), 2);
    EXPECT_EQ(describeCharacters(65536) + ", " + describeBytes(1 << 18) + ", " + describeLines(2'000'000),
              "65,536 characters, 256 KiB, 2,000,000 lines");
}

TEST(Strings, EscapesOutsideText)
{
    EXPECT_EQ(escapeMarkup("<R&D>&lt;"), "&lt;R&amp;D&gt;&amp;lt;");
    EXPECT_EQ(csvQuoted("5\" disk, \"x\""), R"("5"" disk, ""x""")");
}

TEST(Numbers, ReadsOnlyFiniteNumbers)
{
    const struct {
        const char* text;
        std::optional<double> leading, whole;
    } cases[] = {
        {" +12.5 ", 12.5, 12.5}, {"-.5e1", -5, -5}, {"1013.25hPa", 1013.25, {}},
        {"1,5", 1, {}},          {"", {}, {}},      {"+-1", {}, {}},
        {"nan", {}, {}},         {"-inf", {}, {}},  {"1e999", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leadingNumber(c.text), c.leading) << c.text;
        EXPECT_EQ(parseNumber(c.text), c.whole) << c.text;
    }
    EXPECT_EQ(leadingInt("08.7"), 8);
    EXPECT_EQ(parseInt("4.5"), std::nullopt);
    EXPECT_EQ(leadingInt("99999999999"), std::nullopt);
}

TEST(Numbers, ConvertsWildValuesToInt)
{
    EXPECT_EQ(clampedInt(-2.9), -2);
    EXPECT_EQ(clampedInt(1e99), INT_MAX);
    EXPECT_EQ(clampedInt(-INFINITY), INT_MIN);
    EXPECT_EQ(clampedInt(NAN), 0);
}

TEST(Numbers, FixedNotationEqualsPrintf)
{
    std::vector<double> values = {0.0, -0.0, -0.004, 0.125, 0.375, 2.5, 9.995, 1013.25, -999.0, 1e15, 1e300};
    for (int i = -3000; i < 3000; ++i)
        values.insert(values.end(), {i * 0.005, i * 7.3719});
    for (const double value : values)
        for (const int decimals : {0, 1, 2, 6}) {
            std::string text;
            appendFixed(text, value, 8, decimals);
            ASSERT_EQ(text, stringFormat("%8.*f", decimals, value));
        }
}

TEST(Numbers, OnlyAFixedFieldCutsWhatIsPrinted)
{
    const std::string wide(300, 'x');
    EXPECT_EQ(stringFormat("%s", wide.c_str()), wide);

    char field[6];
    EXPECT_EQ(sPrint(field, "%-5s", "MISSION"), 7);
    EXPECT_STREQ(field, "MISSI");
}

TEST(Numbers, IgnoresTheLocale)
{
    const test::GermanLocale german;
    EXPECT_EQ(leadingNumber("1013.25"), 1013.25);
    EXPECT_EQ(stringFormat("%.2f", 1013.25), "1013.25");
    EXPECT_EQ(formatUtc("%a %b", 5529600), "Fri Mar");
}

TEST(UtcTime, ConvertsWhateverTheTimeZone)
{
    const test::ScopedEnv restore("TZ", "");
    setTimeZone("TZ=EST5");
    EXPECT_EQ(toUnixTime({2024, 2, 29, 23, 59, 58}), 1709251198);
    EXPECT_EQ(fromUnixTime(1709251198), (UtcTime{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(toUnixTime({2023, 14, 30, 0, 0, -2}), 1709251198);
    EXPECT_EQ(fromUnixTime(toUnixTime({INT_MAX, INT_MAX, INT_MAX, INT_MAX})).year, 9999);
    EXPECT_EQ(fromUnixTime(wholeUnixTime(-1e300)).year, 1);

    const test::ScopedEnv pinned("VEYRA_OVERRIDE_PROCESSING_TIME", "1709251198");
    EXPECT_EQ(formatUtc("%F %T", processingTime()), "2024-02-29 23:59:58");
}

} // namespace
} // namespace veyra
