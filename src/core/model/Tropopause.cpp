#include "core/model/Tropopause.h"

#include "core/bspline/BSpline.h"
#include "core/model/Smooth.h"

#include <algorithm>

namespace veyra {

namespace {

constexpr double requiredTop = 200;   // hPa
constexpr double searchStart = 500;   // hPa
constexpr double stableLapseRate = 2; // °C/km
constexpr double steepLapseRate = 3;  // °C/km
constexpr double maxGap = 60;         // s
constexpr std::size_t maxTropopauses = 3;

/// The temperature samples that have an altitude and a pressure, from the bottom up.
struct Column {
    std::vector<double> alt, temp, pres, time;

    [[nodiscard]] int count() const { return static_cast<int>(time.size()); }
};

Column collocate(const Series& tdry, const Series& alt, const Series& pres, bool ascending)
{
    Column column;
    for (std::vector<double>* values : {&column.alt, &column.temp, &column.pres, &column.time})
        values->reserve(tdry.samples().size());
    for (int n = 0; n < tdry.length(); ++n) {
        const Value& sample = tdry.getValue(ascending ? n : tdry.lastIndex() - n);
        const auto z = alt.interpolate(sample.time(), maxGap);
        const auto p = pres.interpolate(sample.time(), maxGap);
        if (!z || !p)
            continue;
        column.alt.push_back(*z);
        column.temp.push_back(sample.data());
        column.pres.push_back(*p);
        column.time.push_back(sample.time());
    }
    return column;
}

/// Cooling with height (°C/km) at every level, from a fit with a cutoff in metres. The cutoff is doubled
/// until the samples are dense enough for it; empty when they never are.
std::vector<double> lapseRates(const Column& column, double wavelength)
{
    const auto [bottom, top] = std::ranges::minmax(column.alt);
    // Doubling soon overflows, which ends the search also when the span is not finite.
    for (; wavelength <= top - bottom && wavelength < 2 * wavelength; wavelength *= 2) {
        const BSpline<double> fit(column.alt, column.temp, wavelength);
        if (!fit.ok())
            continue;
        std::vector<double> rates(column.alt.size());
        std::ranges::transform(column.alt, rates.begin(), [&](double z) { return -1000 * fit.slope(z); });
        return rates;
    }
    return {};
}

/// Whether the mean lapse rate (°C/km) from level `i` to every level within `depth` metres above it
/// satisfies `holds`. The level right above `i` is too close to give a mean worth testing, and a layer
/// that the sounding does not reach to its top fails.
template <class Predicate>
bool holdsAbove(const Column& column, int i, double depth, Predicate holds)
{
    for (int j = i + 2; j < column.count(); ++j) {
        if (column.alt[j] >= column.alt[i] + depth)
            return true;
        const double rise = column.alt[j] - column.alt[i];
        if (rise != 0 && !holds((column.temp[i] - column.temp[j]) / (rise / 1000)))
            return false;
    }
    return false;
}

bool isStableAbove(const Column& column, int i, double depth)
{
    return holdsAbove(column, i, depth, [](double rate) { return rate <= stableLapseRate; });
}

/// The first level above `start` where the cooling falls below 2 °C/km and from which the mean lapse rate
/// to every level within 2 km above stays at or below 2 °C/km; -1 when there is none.
int firstCriterion(const Column& column, const std::vector<double>& lapse100, int start)
{
    for (int i = start + 1; i < column.count(); ++i) {
        const bool turnsStable = lapse100[i] < stableLapseRate && lapse100[i - 1] >= stableLapseRate;
        if (turnsStable && isStableAbove(column, i, 2000))
            return i;
    }
    return -1;
}

/// The first level above a tropopause from which the mean lapse rate to every level within 1 km above
/// exceeds 3 °C/km; -1 when there is none. A further tropopause is sought only from such a level on: the
/// ripples of a nearly isothermal stratosphere cool by far less over a kilometre, and make none.
int troposphereAbove(const Column& column, int tropopause)
{
    for (int i = tropopause + 1; i < column.count(); ++i)
        if (holdsAbove(column, i, 1000, [](double rate) { return rate > steepLapseRate; }))
            return i;
    return -1;
}

std::vector<double> searchUpwards(const Column& column, const std::vector<double>& lapse100, int start)
{
    std::vector<double> times;
    for (int from = start; from >= 0 && times.size() < maxTropopauses;) {
        const int found = firstCriterion(column, lapse100, from);
        if (found < 0)
            break;
        times.push_back(column.time[found]);
        from = troposphereAbove(column, found);
    }
    return times;
}

/// A tropopause below 500 hPa counts only when no layer above it cools by more than 3 °C/km.
std::vector<double> searchDownwards(const Column& column, const std::vector<double>& lapse100,
                                    const std::vector<double>& lapse1000, int start)
{
    constexpr double depth = 1000;
    const auto steep =
        std::find_if(lapse1000.rbegin(), lapse1000.rend(), [](double rate) { return rate > steepLapseRate; });
    const int highestSteep = static_cast<int>(lapse1000.rend() - steep) - 1;

    for (int i = start; i >= std::max(1, highestSteep); --i) {
        const bool turnsStable = lapse100[i] <= stableLapseRate && lapse100[i - 1] > stableLapseRate;
        if (turnsStable && column.pres[i - 1] - column.pres[i] < 5 && isStableAbove(column, i, depth) &&
            column.alt[i + 1] + depth <= column.alt.back())
            return {column.time[i]};
    }
    return {};
}

/// A copy, which goes as soon as the column is made of it.
Series smoothed(Series tdry, double wavelength)
{
    static_cast<void>(Smooth::smooth(tdry, wavelength)); // unsmoothed data will do
    return tdry;
}

} // namespace

Tropopause::Tropopause(const Series& tdry, const Series& alt, const Series& pres, double wavelength,
                       bool ascending)
{
    if (std::min({tdry.length(), alt.length(), pres.length()}) <= 2 ||
        (ascending ? pres.back() : pres.front()).data() > requiredTop)
        return;

    const Column column = collocate(smoothed(tdry, wavelength), alt, pres, ascending);
    if (column.count() < 10 || column.pres.back() > requiredTop)
        return;

    const auto aloft = std::ranges::find_if(column.pres, [](double p) { return p < searchStart; });
    const std::vector<double> lapse100 = lapseRates(column, 100);
    if (aloft == column.pres.end() || lapse100.empty())
        return;

    const int start = static_cast<int>(aloft - column.pres.begin());
    _tropTimes = searchUpwards(column, lapse100, start);
    if (_tropTimes.empty())
        if (const std::vector<double> lapse1000 = lapseRates(column, 1000); !lapse1000.empty())
            _tropTimes = searchDownwards(column, lapse100, lapse1000, start);
}

} // namespace veyra
