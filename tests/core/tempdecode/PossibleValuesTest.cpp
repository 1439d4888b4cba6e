#include "core/tempdecode/TempDecode.h"
#include "core/util/Strings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

namespace veyra {
namespace {

using Field = TempDecode::LEVEL_FIELD;

/// A group of a report, and what its figures give.
enum class Kind { Other, Temperature, Wind };

struct Group {
    std::string text;
    Kind kind = Kind::Other;
};

/// Groups "TTTDD" and "dddff" of a report, marked, in the other groups given as text. "YY" is the day.
std::vector<Group> groupsOf(std::initializer_list<std::pair<Kind, const char*>> runs, const std::string& day)
{
    std::vector<Group> groups;
    for (const auto& [kind, run] : runs)
        for (const std::string_view word : splitWords(run)) {
            std::string text(word);
            if (text.starts_with("YY"))
                text.replace(0, 2, day);
            groups.push_back({text, kind});
        }
    return groups;
}

constexpr Kind O = Kind::Other;
constexpr Kind T = Kind::Temperature;
constexpr Kind W = Kind::Wind;

// clang-format off
/// Every section of the four parts that holds temperatures or winds.
std::vector<Group> wholeReport(const std::string& day)
{
    return groupsOf({
        {O, "TTAA YY121 72520 99012"}, {T, "27240"}, {W, "08015"},
        {O, "00105"}, {T, "25250"}, {W, "09017"},   {O, "92779"}, {T, "19456"}, {W, "10522"},
        {O, "85472"}, {T, "14856"}, {W, "12030"},   {O, "70012"}, {T, "03658"}, {W, "18540"},
        {O, "50578"}, {T, "13561"}, {W, "24550"},   {O, "40745"}, {T, "25158"}, {W, "26047"},
        {O, "30946"}, {T, "41959"}, {W, "25570"},   {O, "25065"}, {T, "48162"}, {W, "26565"},
        {O, "20196"}, {T, "57760"}, {W, "27084"},   {O, "15380"}, {T, "59158"}, {W, "26075"},
        {O, "10640"}, {T, "62758"}, {W, "27063"},
        {O, "88210"}, {T, "61356"}, {W, "27580"},
        {O, "77240"}, {W, "28090"}, {O, "42615 31313 58208 82302="},

        {O, "TTBB YY128 72520 00012"}, {T, "27240"}, {O, "11950"}, {T, "23842"},
        {O, "22850"}, {T, "14856"}, {O, "33700"}, {T, "03658"}, {O, "44500"}, {T, "13561"},
        {O, "55300"}, {T, "41959"}, {O, "66210"}, {T, "61356"}, {O, "77150"}, {T, "59158"},
        {O, "21212 00012"}, {W, "08015"}, {O, "11900"}, {W, "10520"}, {O, "22700"}, {W, "18540"},
        {O, "33500"}, {W, "24550"}, {O, "44300"}, {W, "25570"}, {O, "55240"}, {W, "28090"},
        {O, "31313 58208 82302="},

        {O, "TTCC YY121 72520 70850"}, {T, "62357"}, {W, "27060"},
        {O, "50062"}, {T, "61559"}, {W, "26545"},   {O, "30381"}, {T, "58562"}, {W, "25530"},
        {O, "20650"}, {T, "54367"}, {W, "26015"},   {O, "10100"}, {T, "48169"}, {W, "09010"},
        {O, "88999 77600"}, {W, "26545"}, {O, "31313 58208 82302="},

        {O, "TTDD YY12/ 72520 11975"}, {T, "62357"}, {O, "22600"}, {T, "61559"},
        {O, "33400"}, {T, "56960"}, {O, "44150"}, {T, "48169"},
        {O, "21212 11975"}, {W, "27060"}, {O, "22500"}, {W, "26545"}, {O, "33150"}, {W, "09010"},
        {O, "31313 58208 82302="},
    }, day);
}

/// A drop, with the winds of its 62626 remarks.
std::vector<Group> drop(const std::string& day)
{
    return groupsOf({
        {O, "XXAA YY128 99163 70585 04268 99011"}, {T, "27443"}, {W, "07015"},
        {O, "00098"}, {T, "26640"}, {W, "07016"},
        {O, "88999 77999 31313 09608 81742 61616 AF302 0715A MARIA OB 03 62626 SPL 1632N05853W 1747"},
        {O, "WL150"}, {W, "07016"}, {O, "084"},
        {O, "DLM WND"}, {W, "07017"}, {O, "994848"},
        {O, "MBL WND"}, {W, "07517"},
        {O, "LST WND 013="},
    }, day);
}
// clang-format on

std::string text(const std::vector<Group>& groups)
{
    std::string message;
    for (const Group& group : groups)
        message += group.text + (group.text.ends_with('=') ? "\n" : " ");
    return message;
}

/// Figures that give no temperature or wind any sounding can have, with the fields that they take.
struct Damage {
    Kind kind;
    std::function<std::string(std::string)> damaged;
    std::set<Field> fields;
    std::string value;
};

const Damage damages[] = {
    // An even tenths figure: above zero.
    {T, [](std::string group) { return group.replace(0, 3, "886"); }, {Field::Tdry, Field::Dp}, "88.6 °C"},
    {T, [](std::string group) { return group.replace(0, 3, "552"); }, {Field::Tdry, Field::Dp}, "55.2 °C"},
    // The hundreds of the speed, which carry the direction's units figure from 5 on.
    {W, [](std::string group) { return group.replace(2, 1, "4"); }, {Field::Wspd, Field::Wdir}, ""},
    {W, [](std::string group) { return group.replace(2, 1, "9"); }, {Field::Wspd, Field::Wdir}, ""},
};

/// The levels of the twin, without the fields of one of them that the damage takes.
bool differsByOneLevelsFields(const std::vector<TempDecode::Level>& twin,
                              const std::vector<TempDecode::Level>& damaged, const std::set<Field>& fields)
{
    if (twin.size() != damaged.size())
        return false;
    int differing = 0;
    for (std::size_t i = 0; i < twin.size(); ++i) {
        if (twin[i] == damaged[i])
            continue;
        TempDecode::Level expected = twin[i];
        for (const Field field : fields)
            if (expected.fields.erase(field) == 0)
                return false;
        if (expected != damaged[i])
            return false;
        ++differing;
    }
    return differing == 1;
}

TEST(TempDecodePossibleValues, TakesEachDecodedValueBeyondTheTableAsMissingAndNamesIt)
{
    // Metres per second, and knots from a day of 51 on.
    for (const std::string day : {"12", "62"}) {
        for (const auto& report : {wholeReport(day), drop(day)}) {
            const TempDecode twin(text(report));
            ASSERT_THAT(twin.skipped(), testing::IsEmpty()) << text(report);
            for (std::size_t i = 0; i < report.size(); ++i) {
                for (const Damage& damage : damages) {
                    if (report[i].kind != damage.kind)
                        continue;
                    std::vector<Group> damagedReport = report;
                    damagedReport[i].text = damage.damaged(report[i].text);
                    const std::string message = text(damagedReport);
                    SCOPED_TRACE(report[i].text + " as " + damagedReport[i].text + " in " + message);
                    const TempDecode damaged(message);
                    EXPECT_TRUE(
                        differsByOneLevelsFields(twin.allLevels(), damaged.allLevels(), damage.fields));
                    EXPECT_THAT(damaged.skipped(),
                                testing::ElementsAre(testing::AllOf(testing::HasSubstr(damage.value),
                                                                    testing::HasSubstr("taken as missing"))));
                }
            }
        }
    }
}

TEST(TempDecodePossibleValues, NamesEachValueTakenAsMissing)
{
    using Type = TempDecode::LEVEL_TYPE;
    const std::string partA = "TTAA 12121 72520 99012 27240 08015 00105 25250 09017 ";
    const struct {
        std::string message;
        Type type;
        double pressure;
        std::set<Field> fields; ///< of the level, after the damage
        std::string remark;
    } cases[] = {
        {partA + "92779 19456 10522 85472 88637 12030 88999 77999",
         Type::Mandatory,
         850,
         {Field::Pres, Field::Height, Field::Wdir, Field::Wspd},
         "Part A: the standard level at 850 hPa holds a temperature of 88.6 °C that is not between -100 and 50 "
         "°C, which was taken as missing with its dew point."},
        {"TTAA 12121 72520 99012 27240 08015 00105 25250 09404 88999 77999",
         Type::Mandatory,
         1000,
         {Field::Pres, Field::Height, Field::Tdry, Field::Dp},
         "Part A: the standard level at 1000 hPa holds a wind speed of 404 m/s that is not between 0 and 150 "
         "m/s, which was taken as missing with its direction."},
        {partA + "88999 77909 26313 31313 58208 82302",
         Type::MaxWind,
         909,
         {Field::Pres},
         "Part A: the maximum wind at 909 hPa holds a wind speed of 313 m/s that is not between 0 and 150 m/s, "
         "which was taken as missing with its direction."},
        // No level lies at no pressure: the whole level goes.
        {partA + "88000 61356 27580 77999",
         Type::Tropopause,
         0,
         {},
         "Part A: left out the tropopause at 0 hPa, since a pressure of 0 hPa is not between 1 and 1200 hPa."},
        {partA + "88999 77000 28090 42615",
         Type::MaxWind,
         0,
         {},
         "Part A: left out the maximum wind at 0 hPa, since a pressure of 0 hPa is not between 1 and 1200 "
         "hPa."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const TempDecode message(c.message);
        EXPECT_THAT(message.skipped(), testing::Contains(c.remark).Times(1));
        const auto levels = message.levels({c.type});
        if (c.fields.empty()) {
            EXPECT_THAT(levels, testing::IsEmpty());
            continue;
        }
        const auto level = std::ranges::find(levels, std::optional(c.pressure),
                                             [](const auto& l) { return l.field(Field::Pres); });
        ASSERT_NE(level, levels.end());
        std::set<Field> fields;
        for (const auto& [field, value] : level->fields)
            fields.insert(field);
        EXPECT_EQ(fields, c.fields);
    }

    const TempDecode splash(
        "XXAA 12128 99163 70585 04268 99011 27443 07015 88999 77999 62626 SPL 9632N05853W 1747");
    EXPECT_THAT(
        splash.skipped(),
        testing::ElementsAre("Part A: the SPL remark holds a latitude of 96.32° that is not between -90 "
                             "and 90°, which was taken as missing."));
    EXPECT_EQ(splash.levels({Type::SplashPointWindInteg}).at(0).field(Field::Lon), -58.53);
    const TempDecode east(
        "XXAA 12128 99163 70585 04268 99011 27443 07015 88999 77999 62626 SPL 1632N18956E 1747");
    EXPECT_THAT(
        east.skipped(),
        testing::ElementsAre("Part A: the SPL remark holds a longitude of 189.56° that is not between -180 "
                             "and 180°, which was taken as missing."));
}

TEST(TempDecodePossibleValues, NamesASeaTemperatureNoWaterHas)
{
    const std::string ship =
        "UUAA WTEU 5100/ 99615 70089 11616 99007 09020 28018 88999 77999 31313 42408 82301 ";
    const TempDecode hot(ship + "90831=");
    EXPECT_EQ(hot.seaTemperature(), std::nullopt);
    EXPECT_THAT(hot.skipped(),
                testing::ElementsAre("Part A: the sea temperature of the group 90831, 83.1 °C, is "
                                     "not between -100 and 50 °C, and was taken as missing."));
    const TempDecode warm(ship + "90312=");
    EXPECT_EQ(warm.seaTemperature(), 31.2);
    EXPECT_THAT(warm.skipped(), testing::IsEmpty());
}

} // namespace
} // namespace veyra
