#include "Reading.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"
#include "support/flight/Formats.h"

#include <algorithm>
#include <ranges>

// A row of a table is read by its fields, or not at all: a blank field, or a byte that is no part of a
// number inside one, moves no other value into another column. One table over every field that a reader
// takes from a row of every text format, by every kind of damage; its oracle is the undamaged twin.
namespace veyra::test {
namespace {

/// The fields of a record's row that the format's reader takes, counted from 1 as the format counts them.
struct ReadFields {
    std::string_view format;
    char separator;
    std::vector<int> fields;
};

const ReadFields readFields[] = {
    // The first field is "Data".
    {"Csv", ',', {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    // The date, the time and the values, but the one before the wind error.
    {"Kortu", ' ', {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20}},
    {"Nilp", ' ', {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20}},
    {"Zorbe", ' ', {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    {"Jov", ' ', {1, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17}},
    // U and V among them, which tell the direction.
    {"Frd", ' ', {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19}},
    {"Mw41", ',', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"Dresk", ' ', {1, 2, 3, 5, 8, 9, 10, 11, 12, 15}},
    {"Thorv", ' ', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
};

struct Damage {
    std::string_view name;
    /// Put in the middle of the field; none blanks the whole field.
    std::string_view bytes;
};

const Damage damages[] = {
    {"blank", ""},     {"e acute in UTF-8", "\xc3\xa9"}, {"0xFF", "\xff"}, {"NUL", std::string_view("\0", 1)},
    {"a letter", "x"},
};

/// Where each field of the line begins and ends.
std::vector<std::pair<std::size_t, std::size_t>> fieldSpans(std::string_view line, char separator)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t at = 0; at <= line.size();) {
        if (separator == ' ' && (at == line.size() || line[at] == ' ')) {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find(separator, at), line.size());
        spans.emplace_back(at, end);
        at = end + 1;
    }
    return spans;
}

std::string damaged(std::string_view line, std::pair<std::size_t, std::size_t> span, const Damage& damage)
{
    std::string text(line);
    const auto [first, end] = span;
    if (damage.bytes.empty())
        return text.replace(first, end - first, end - first, ' ');
    return text.insert(first + (end - first) / 2, damage.bytes);
}

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    for (const std::string_view line : splitWords(text, "\n"))
        lines.emplace_back(line);
    return lines;
}

/// The remarks of the file are the twin's and one more, which names the line.
void expectOneMoreRemark(const SoundingFile& file, const SoundingFile& twin, int line)
{
    std::vector<std::string> remarks = linesOf(file.getErrorMsg());
    for (const std::string& remark : linesOf(twin.getErrorMsg())) {
        const auto same = std::ranges::find(remarks, remark);
        ASSERT_NE(same, remarks.end()) << remark << " is missing from\n" << file.getErrorMsg();
        remarks.erase(same);
    }
    ASSERT_EQ(remarks.size(), 1U) << file.getErrorMsg();
    const std::string number = std::to_string(line);
    EXPECT_TRUE(contains(remarks[0], "Line " + number + " ") || remarks[0].ends_with("line " + number))
        << remarks[0];
}

/// Every value of every record is the twin's, but the damaged one, which is missing, or that of the whole
/// row, whose record is left out.
void expectOnlyTheFieldLost(const SoundingFile& file, const SoundingFile& twin)
{
    ASSERT_TRUE(file.isValid()) << file.getErrorMsg();
    EXPECT_EQ(launchValues(file), launchValues(twin));
    const std::vector<double> times = file.sTime().timeArray();
    const std::vector<double> twinTimes = twin.sTime().timeArray();
    const bool rowLeftOut = times.size() + 1 == twinTimes.size();
    ASSERT_TRUE(rowLeftOut || times == twinTimes);
    const auto lacking = std::ranges::mismatch(twinTimes, times).in1;
    int lost = 0;
    for (std::size_t quantity = 0; quantity < quantityCount; ++quantity) {
        SCOPED_TRACE(stringFormat("quantity %zu", quantity));
        const Series& series = file.series(static_cast<Quantity>(quantity));
        std::vector<Value> expected(twin.series(static_cast<Quantity>(quantity)).begin(),
                                    twin.series(static_cast<Quantity>(quantity)).end());
        if (rowLeftOut)
            std::erase_if(expected, [&](const Value& sample) { return sample.time() == *lacking; });
        ASSERT_EQ(series.length(), std::ssize(expected));
        for (int i = 0; i < series.length(); ++i) {
            ASSERT_EQ(series.time(i), expected[static_cast<std::size_t>(i)].time());
            if (series.data(i) == expected[static_cast<std::size_t>(i)].data())
                continue;
            EXPECT_TRUE(isMissing(series.data(i))) << "at " << series.time(i);
            ++lost;
        }
    }
    EXPECT_LE(lost, rowLeftOut ? 0 : 1);
}

class DamagedField : public Reading, public testing::WithParamInterface<ReadFields> {};

TEST_P(DamagedField, IsLeftOutAloneOrWithItsRowAndNamed)
{
    const Format& format = test::format(GetParam().format);
    const Flight flight = format.holdsDrops ? drop({.startHeight = 300}) : ascent({.burstHeight = 300});
    const std::string text = format.print(flight);
    constexpr std::size_t damagedRecord = 20;
    Flight without = flight;
    without.records.erase(without.records.begin() + damagedRecord);
    const std::string shorter = format.print(without);
    const std::size_t lineStart =
        text.rfind('\n', static_cast<std::size_t>(std::ranges::mismatch(text, shorter).in1 - text.begin())) +
        1;
    const std::string_view row = slice(text, lineStart, text.find('\n', lineStart) - lineStart);
    const int line = static_cast<int>(std::ranges::count(text.substr(0, lineStart), '\n')) + 1;
    const auto spans = fieldSpans(row, GetParam().separator);

    const auto twin = read(text);
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    for (const int field : GetParam().fields) {
        ASSERT_LE(static_cast<std::size_t>(field), spans.size()) << row;
        for (const Damage& damage : damages) {
            const std::string damagedRow = damaged(row, spans[static_cast<std::size_t>(field) - 1], damage);
            SCOPED_TRACE(stringFormat("field %d, %s: %s", field, std::string(damage.name).c_str(),
                                      printable(damagedRow).c_str()));
            const auto file = read(std::string(text).replace(lineStart, row.size(), damagedRow));
            expectOnlyTheFieldLost(*file, *twin);
            // In CSV a blank field is the missing form of every column; of a record without a time,
            // the remarks name the line.
            if (format.name == "Csv" && damage.bytes.empty() && field != 2)
                EXPECT_EQ(file->getErrorMsg(), twin->getErrorMsg());
            else
                expectOneMoreRemark(*file, *twin, line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, DamagedField, testing::ValuesIn(readFields),
                         [](const auto& param) { return std::string(param.param.format); });

/// The fields of the launch row, where the launch values stand in a row as the records do.
const ReadFields launchFields[] = {
    {"Kortu", ' ', {6, 7, 8, 9, 10, 12, 13, 14, 20}}, {"Nilp", ' ', {6, 7, 8, 9, 10, 12, 13, 14, 20}},
    {"Zorbe", ' ', {6, 7, 8, 9, 10, 12, 13, 14}},     {"Jov", ' ', {5, 6, 8, 11, 12, 14, 15, 16, 17}},
    {"Dresk", ' ', {2, 3, 5, 8, 9, 11, 12, 15}},      {"Thorv", ' ', {2, 3, 4, 5, 6, 8, 9, 10}},
};

class DamagedLaunchField : public Reading, public testing::WithParamInterface<ReadFields> {};

/// The launch value is missing, or all of them where the row cannot be cut into its fields; the records
/// stay, and one more remark names the value or the line. A format that cannot do without the launch
/// pressure refuses the file and names the line.
TEST_P(DamagedLaunchField, IsLeftOutAloneOrWithItsRowAndNamed)
{
    const Format& format = test::format(GetParam().format);
    const Flight flight = format.holdsDrops ? drop({.startHeight = 300}) : ascent({.burstHeight = 300});
    const std::string text = format.print(flight);
    Flight other = flight;
    other.launch.tdry += 1;
    const std::string otherText = format.print(other);
    const std::size_t lineStart =
        text.rfind('\n',
                   static_cast<std::size_t>(std::ranges::mismatch(text, otherText).in1 - text.begin())) +
        1;
    const std::string_view row = slice(text, lineStart, text.find('\n', lineStart) - lineStart);
    const int line = static_cast<int>(std::ranges::count(text.substr(0, lineStart), '\n')) + 1;
    const auto spans = fieldSpans(row, GetParam().separator);

    const auto twin = read(text);
    ASSERT_TRUE(twin->isValid()) << twin->getErrorMsg();
    const bool needsPressure = format.name == "Dresk" || format.name == "Thorv";
    for (const int field : GetParam().fields) {
        for (const Damage& damage : damages) {
            const std::string damagedRow = damaged(row, spans[static_cast<std::size_t>(field) - 1], damage);
            SCOPED_TRACE(stringFormat("field %d, %s: %s", field, std::string(damage.name).c_str(),
                                      printable(damagedRow).c_str()));
            const auto file = read(std::string(text).replace(lineStart, row.size(), damagedRow));
            const std::string number = std::to_string(line);
            if (needsPressure && (field == 2 || !file->isValid())) {
                EXPECT_FALSE(file->isValid());
                EXPECT_THAT(file->getErrorMsg(), testing::HasSubstr("in line " + number + " is missing"));
                continue;
            }
            ASSERT_TRUE(file->isValid()) << file->getErrorMsg();
            for (std::size_t quantity = 0; quantity < quantityCount; ++quantity) {
                EXPECT_TRUE(std::ranges::equal(file->series(static_cast<Quantity>(quantity)),
                                               twin->series(static_cast<Quantity>(quantity))))
                    << "quantity " << quantity;
            }
            std::vector<double> values = launchValues(*file);
            const std::vector<double> twinValues = launchValues(*twin);
            std::vector<std::string> remarks = linesOf(file->getErrorMsg());
            for (const std::string& remark : linesOf(twin->getErrorMsg()))
                std::erase(remarks, remark);
            // A row that cannot be cut into its fields gives no position, and the first record's is taken.
            const Record& first = flight.records.front();
            if (std::erase_if(remarks, [](const std::string& remark) {
                    return remark.starts_with("- The file gives no launch position: ");
                }) > 0) {
                EXPECT_NEAR(values[5], first.lon, 1e-5);
                EXPECT_NEAR(values[6], first.lat, 1e-5);
                values[5] = values[6] = missingValue;
            }
            const auto lost = std::ranges::count_if(std::views::iota(std::size_t{0}, values.size()),
                                                    [&](auto i) { return values[i] != twinValues[i]; });
            EXPECT_TRUE(std::ranges::all_of(values, isMissing) || lost <= 1)
                << testing::PrintToString(values);
            ASSERT_EQ(remarks.size(), 1U) << file->getErrorMsg();
            EXPECT_TRUE(contains(remarks[0], "Line " + number + " ") ||
                        remarks[0].starts_with("- The launch "))
                << remarks[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, DamagedLaunchField, testing::ValuesIn(launchFields),
                         [](const auto& param) { return std::string(param.param.format); });

} // namespace
} // namespace veyra::test
