// A report damaged one group or one figure wide is refused, or gives fewer levels and names what it left out,
// but never a level that the undamaged report does not have.
#include "core/tempdecode/TempDecode.h"
#include "core/util/Strings.h"

#include <gmock/gmock.h>

#include <functional>

namespace veyra {
namespace {

using Type = TempDecode::LEVEL_TYPE;
using Field = TempDecode::LEVEL_FIELD;
using Level = TempDecode::Level;

/// Every section of each part, winds to 100 hPa in part A and to 50 hPa in part C.
const std::vector<std::string> reportParts = {
    "TTAA 12081 10035 99012 150// 27010 00100 140// 27015 92780 100// 28020 85500 050// 29025 88250 501// "
    "30030 77300 31035 41010 31313 58708 81102",
    "TTBB 12088 10035 00012 150// 11950 120// 22850 050// 33700 031// 21212 00012 27010 11900 28020 22800 "
    "29025 33700 30030 31313 58708 81102 41414 32///",
    "TTCC 12085 10035 70850 551// 27040 50060 573// 26035 88999 77999 31313 58708 81102",
    "TTDD 1208/ 10035 11650 563// 22300 575// 21212 11600 25030 22200 24025 31313 58708 81102",
};

/// Of each part, counted from 0: the groups that number a level or name a standard one, a tropopause or a
/// maximum wind.
const std::vector<std::vector<std::size_t>> levelIndicators = {
    {3, 6, 9, 12, 15, 18},
    {3, 5, 7, 9, 12, 14, 16, 18},
    {3, 6},
    {3, 5, 8, 10},
};

std::string report(const std::vector<std::string>& parts)
{
    std::string text = "USUS01 EDZW 120800\n";
    for (const std::string& part : parts)
        text += part + "=\n";
    return text;
}

Level level(Type type, std::map<Field, double> fields)
{
    return {type, std::move(fields)};
}

/// The report read by hand.
std::vector<Level> twin()
{
    using enum Field;
    const Type s = Type::Significant, m = Type::Mandatory;
    return {
        level(Type::Surface, {{Pres, 1012}, {Tdry, 15}, {Wspd, 10}, {Wdir, 270}}),
        level(m, {{Pres, 1000}, {Height, 100}, {Tdry, 14}, {Wspd, 15}, {Wdir, 270}}),
        level(m, {{Pres, 925}, {Height, 780}, {Tdry, 10}, {Wspd, 20}, {Wdir, 280}}),
        level(m, {{Pres, 850}, {Height, 1500}, {Tdry, 5}, {Wspd, 25}, {Wdir, 290}}),
        level(m, {{Pres, 70}, {Height, 18500}, {Tdry, -55.1}, {Wspd, 40}, {Wdir, 270}}),
        level(m, {{Pres, 50}, {Height, 20600}, {Tdry, -57.3}, {Wspd, 35}, {Wdir, 260}}),
        level(s, {{Pres, 1012}, {Tdry, 15}}),
        level(s, {{Pres, 950}, {Tdry, 12}}),
        level(s, {{Pres, 850}, {Tdry, 5}}),
        level(s, {{Pres, 700}, {Tdry, -3.1}}),
        level(s, {{Pres, 1012}, {Wspd, 10}, {Wdir, 270}}),
        level(s, {{Pres, 900}, {Wspd, 20}, {Wdir, 280}}),
        level(s, {{Pres, 800}, {Wspd, 25}, {Wdir, 290}}),
        level(s, {{Pres, 700}, {Wspd, 30}, {Wdir, 300}}),
        level(s, {{Pres, 65}, {Tdry, -56.3}}),
        level(s, {{Pres, 30}, {Tdry, -57.5}}),
        level(s, {{Pres, 60}, {Wspd, 30}, {Wdir, 250}}),
        level(s, {{Pres, 20}, {Wspd, 25}, {Wdir, 240}}),
        level(Type::Tropopause, {{Pres, 250}, {Tdry, -50.1}, {Wspd, 30}, {Wdir, 300}}),
        level(Type::MaxWind, {{Pres, 300}, {Wspd, 35}, {Wdir, 310}, {Va, 10}, {Vb, 10}}),
    };
}

/// A level of the twin has every field of `decoded`, with the same value.
bool inTwin(const Level& decoded, const std::vector<Level>& levels)
{
    return std::any_of(levels.begin(), levels.end(), [&](const Level& whole) {
        return whole.type == decoded.type &&
               std::all_of(decoded.fields.begin(), decoded.fields.end(),
                           [&](const auto& field) { return whole.field(field.first) == field.second; });
    });
}

struct Damage {
    std::string what;
    std::vector<std::string> parts;
};

/// `figures`: how many of the group's first figures are an indicator's.
using Damaging = std::function<void(const std::vector<std::string>& groups, std::size_t at,
                                    std::size_t figures, std::vector<std::vector<std::string>>& variants)>;

bool isIndicator(const std::string& group)
{
    return group == "21212" || group == "31313" || group == "41414" || group == "88999" || group == "77999";
}

/// A standard level whose indicator a figure makes 88, 77 or 66 reads as a tropopause or a maximum wind, at a
/// pressure and with values of its own groups, and nothing in the code form tells it from one.
bool opensSection3Or4(const std::vector<std::string>& groups, std::size_t at, std::size_t position,
                      char figure)
{
    std::string group = groups[at];
    const bool standard = (groups.front().ends_with("AA") || groups.front().ends_with("CC")) &&
                          !group.starts_with("88") && !group.starts_with("77");
    group[position] = figure;
    return standard && (group.starts_with("88") || group.starts_with("77") || group.starts_with("66"));
}

/// Each variant of the report that `damage` makes of one group of one part.
std::vector<Damage> damaged(const std::string& name, const Damaging& damage)
{
    std::vector<Damage> all;
    for (std::size_t part = 0; part < reportParts.size(); ++part) {
        const std::vector<std::string> groups = tokenize(reportParts[part], " ");
        for (std::size_t at = 0; at < groups.size(); ++at) {
            std::vector<std::vector<std::string>> variants;
            const auto& indicators = levelIndicators[part];
            const bool level = std::find(indicators.begin(), indicators.end(), at) != indicators.end();
            damage(groups, at, isIndicator(groups[at]) ? 5 : level ? 2 : 0, variants);
            for (const auto& variant : variants) {
                Damage d{name + " at group " + std::to_string(at + 1) + " of " + groups.front(), reportParts};
                d.parts[part] = joined(variant, " ");
                all.push_back(std::move(d));
            }
        }
    }
    return all;
}

std::vector<Damage> everyDamage()
{
    std::vector<Damage> all =
        damaged("lost", [](const auto& groups, std::size_t at, std::size_t, auto& variants) {
            auto variant = groups;
            variant.erase(variant.begin() + static_cast<std::ptrdiff_t>(at));
            variants.push_back(std::move(variant));
        });
    const auto figures = damaged(
        "a figure changed", [](const auto& groups, std::size_t at, std::size_t changed, auto& variants) {
            for (std::size_t i = 0; i < changed; ++i)
                for (char figure = '0'; figure <= '9'; ++figure)
                    if (figure != groups[at][i] && !opensSection3Or4(groups, at, i, figure)) {
                        auto variant = groups;
                        variant[at][i] = figure;
                        variants.push_back(std::move(variant));
                    }
        });
    const auto split =
        damaged("split", [](const auto& groups, std::size_t at, std::size_t indicator, auto& variants) {
            for (std::size_t i = 1; indicator == 5 && i < 5; ++i) {
                auto variant = groups;
                variant[at].insert(i, "\n");
                variants.push_back(std::move(variant));
            }
        });
    const auto stray = damaged("a stray group before =",
                               [](const auto& groups, std::size_t at, std::size_t, auto& variants) {
                                   if (at + 1 == groups.size()) {
                                       variants.push_back(groups);
                                       variants.back().push_back("40000");
                                   }
                               });
    for (const auto* more : {&figures, &split, &stray})
        all.insert(all.end(), more->begin(), more->end());
    return all;
}

TEST(DamagedReport, TheUndamagedReportGivesItsTwin)
{
    const TempDecode message(report(reportParts));
    EXPECT_EQ(message.allLevels().size(), twin().size());
    for (const Level& decoded : message.allLevels())
        EXPECT_TRUE(inTwin(decoded, twin())) << decoded.name() << " at " << *decoded.field(Field::Pres);
    EXPECT_THAT(message.skipped(), testing::IsEmpty());
}

TEST(DamagedReport, GivesNoLevelThatTheReportDoesNotHave)
{
    const std::vector<Level> levels = twin();
    const std::vector<Damage> damages = everyDamage();
    ASSERT_GT(damages.size(), 400U);
    for (const Damage& damage : damages) {
        std::optional<TempDecode> message;
        try {
            message.emplace(report(damage.parts));
        } catch (const TempDecodeError&) {
            continue; // refused
        }
        const std::string context = damage.what + ": " + report(damage.parts);
        for (const Level& decoded : message->allLevels())
            EXPECT_TRUE(inTwin(decoded, levels)) << context << "\ngives " << decoded.name() << " at "
                                                 << decoded.field(Field::Pres).value_or(0);
        if (message->allLevels().size() < levels.size()) {
            EXPECT_THAT(message->skipped(), testing::Not(testing::IsEmpty())) << context;
        }
    }
}

} // namespace
} // namespace veyra
