// The levels that bound a layer: gaps in the record, and inversions.
#include "core/levels/LevelFinder.h"

#include <cmath>

namespace veyra {

using enum LevelFieldId;

namespace {

/// The temperature against the logarithm of the pressure, sample by sample.
struct Lapse {
    Series lnPres;
    Series tdry;

    [[nodiscard]] double pres(int i) const { return std::exp(lnPres.data(i)); }

    /// Between sample i and the next; positive where the air gets colder with height.
    [[nodiscard]] double slope(int i) const
    {
        const double dx = lnPres.data(i + 1) - lnPres.data(i);
        return std::abs(dx) > 1e-10 ? (tdry.data(i + 1) - tdry.data(i)) / dx : 1;
    }
};

/// The part of the profile at 300 hPa and more.
Lapse lapseBelow300mb(const Series& pres, const Series& tdry, bool ascending)
{
    constexpr double ceiling = 300;
    Series lnPres = pres;
    for (int i = 0; i < lnPres.length(); ++i)
        lnPres.setData(i, std::log(lnPres.data(i)));
    auto [matchedLnPres, matchedTdry] = lnPres.matchSeries(tdry);
    Lapse lapse{std::move(matchedLnPres), std::move(matchedTdry)};

    const int last = lapse.lnPres.lastIndex();
    if (last < 0)
        return lapse;
    if (lapse.pres(ascending ? 0 : last) < ceiling) {
        lapse.lnPres.removeAll();
        lapse.tdry.removeAll();
    } else if (lapse.pres(ascending ? last : 0) < ceiling) {
        if (const auto time = lapse.lnPres.interpTime(std::log(ceiling))) {
            for (Series* series : {&lapse.lnPres, &lapse.tdry}) {
                if (ascending)
                    series->timeTrimRight(*time);
                else
                    series->timeTrimLeft(*time);
            }
        }
    }
    return lapse;
}

} // namespace

void LevelFinder::missingTdry()
{
    missing(_series.tdry, Tdry, LevelType::MissingTdryTop, LevelType::MissingTdryBottom);
    addField(LevelType::MissingTdryTop, _series.rh, RH);
    addField(LevelType::MissingTdryBottom, _series.rh, RH);
}

void LevelFinder::missingRH()
{
    missing(_series.rh, RH, LevelType::MissingRHTop, LevelType::MissingRHBottom);
    addField(LevelType::MissingRHTop, _series.tdry, Tdry);
    addField(LevelType::MissingRHBottom, _series.tdry, Tdry);
}

void LevelFinder::missing(const Series& series, LevelFieldId field, LevelType topType, LevelType bottomType)
{
    for (int i = 1; i < series.length(); ++i) {
        if (std::abs(series.time(i) - series.time(i - 1)) <= maxGap)
            continue;
        const auto presBefore = at(_series.pres, series.time(i - 1));
        const auto presAfter = at(_series.pres, series.time(i));
        if (!presBefore || !presAfter)
            continue;
        add(Level(_settings.ascending ? bottomType : topType,
                  {{Time, series.time(i - 1)}, {Pres, presBefore}, {field, series.data(i - 1)}}));
        add(Level(_settings.ascending ? topType : bottomType,
                  {{Time, series.time(i)}, {Pres, presAfter}, {field, series.data(i)}}));
    }
}

/// Inversions and isothermal layers that are more than 20 hPa deep or span more than 2.5 °C.
void LevelFinder::inversion()
{
    const bool ascending = _settings.ascending;
    const Lapse lapse = lapseBelow300mb(_series.pres, _series.tdry, ascending);
    const auto addBound = [&](LevelType type, int i) {
        const double time = lapse.tdry.time(i);
        add(Level(
            type,
            {{Time, time}, {Pres, lapse.pres(i)}, {Tdry, lapse.tdry.data(i)}, {RH, at(_series.rh, time)}}));
    };

    const int lastPair = lapse.tdry.lastIndex() - 1;
    for (int start = 0; start <= lastPair; ++start) {
        if (!(lapse.slope(start) <= 0))
            continue;
        int end = start;
        while (end < lastPair && !(lapse.slope(end) > 0))
            ++end;

        if (std::abs(lapse.pres(end) - lapse.pres(start)) > 20 ||
            std::abs(lapse.tdry.data(start) - lapse.tdry.data(end + 1)) > 2.5) {
            addBound(ascending ? LevelType::InversionBottom : LevelType::InversionTop, start);
            addBound(ascending ? LevelType::InversionTop : LevelType::InversionBottom, end);
        }
        start = end;
    }
}

} // namespace veyra
