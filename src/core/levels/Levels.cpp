#include "core/levels/Levels.h"

#include "core/levels/LevelFinder.h"
#include "core/model/Series.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace veyra {

using enum LevelFieldId;

namespace {

struct Column {
    LevelFieldId field;
    std::string_view title;
};

constexpr Column columns[] = {
    {Time, "    Time "}, {Pres, "    Pres "}, {Tdry, "   T Dry "}, {RH, "      RH "},
    {Wspd, "   Speed "}, {Wdir, "     Dir "}, {Alt, "     Alt "},
};

} // namespace

Levels::Levels(StatusAgent& status, Summary& summary, const LevelSeries& series,
               const LevelSettings& settings)
{
    if (!series.pres.empty())
        *this = LevelFinder(summary, series, settings).makeLevels(status);
}

Levels::Levels(std::vector<Level> given, std::optional<Position> highest)
    : levels(std::move(given)), _highestPos(highest)
{
    std::ranges::stable_sort(levels, inMessageOrder);
}

std::vector<Level> Levels::subsetByType(const std::vector<LevelType>& types, double lo, double hi,
                                        bool includeTagged) const
{
    std::vector<Level> subset;
    for (const Level& level : levels) {
        const auto pres = level.getFieldData(Pres);
        if (!pres || *pres < lo || *pres >= hi || (level.tag() && !includeTagged))
            continue;
        for (const LevelType type : types)
            if (level.levelType() == type)
                subset.push_back(level);
    }
    return subset;
}

std::vector<Level> Levels::subsetByType(LevelType type, double lo, double hi, bool includeTagged) const
{
    return subsetByType(std::vector{type}, lo, hi, includeTagged);
}

std::vector<Level> Levels::subsetByType(LevelType type) const
{
    std::vector<Level> subset;
    std::ranges::copy_if(levels, std::back_inserter(subset),
                         [type](const Level& level) { return level.levelType() == type; });
    return subset;
}

bool Levels::holdsSondeData() const
{
    // The remarks of a drop only repeat what other levels hold, and its release point is the aircraft's.
    const auto isRemark = [](LevelType type) { return type >= LevelType::LastWindAltitude; };
    return std::ranges::any_of(levels, [&](const Level& level) {
        return !level.tag() && !isRemark(level.levelType()) && level.getFieldData(LevelFieldId::Pres) &&
               level.getFieldData(LevelFieldId::Time) != launchValueTime &&
               (!level.empty() || level.getFieldData(LevelFieldId::Alt));
    });
}

std::vector<Level> Levels::sortByPres() const
{
    std::vector<Level> sorted;
    std::ranges::copy_if(levels, std::back_inserter(sorted),
                         [](const Level& level) { return level.getFieldData(Pres).has_value(); });
    std::ranges::stable_sort(sorted, inMessageOrder);
    return sorted;
}

void Levels::dataFromLevels(const std::vector<LevelType>& types, double lo, double hi, bool includeTagged,
                            Series& out, LevelFieldId field) const
{
    for (const Level& level : subsetByType(types, lo, hi, includeTagged)) {
        const auto value = level.getFieldData(field);
        const auto time = level.getFieldData(Time);
        if (value && time)
            out.insertValue(Value(*value, *time));
    }
}

Levels::Points Levels::dataFor2Fields(LevelFieldId x, LevelFieldId y, bool includeTagged) const
{
    Points points;
    for (const Level& level : levels) {
        const auto xValue = level.getFieldData(x);
        const auto yValue = level.getFieldData(y);
        if (!xValue || !yValue || (level.tag() && !includeTagged))
            continue;

        std::string label = level.LTname();
        if (const auto pres = level.getFieldData(Pres); pres && *pres > 0 && *pres < 2000)
            label += stringFormat(" at %.1f mb", *pres);
        points.xy.emplace_back(*xValue, *yValue);
        points.labels.push_back(std::move(label));
    }
    return points;
}

std::string Levels::levelString(int index) const
{
    const Level& level = levels.at(static_cast<std::size_t>(index));
    std::string line;
    for (const Column& column : columns) {
        const auto value = level.getFieldData(column.field);
        line += value ? stringFormat("%8.1f ", *value) : std::string(column.title.size(), ' ');
    }
    return line + level.LTname();
}

std::string Levels::header() const
{
    if (levels.empty())
        return {};
    std::string line;
    for (const Column& column : columns)
        line += column.title;
    return line + "    Type   ";
}

} // namespace veyra
