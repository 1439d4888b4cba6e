#include "core/model/Summary.h"
#include "core/qc/Overrides.h"
#include "core/qc/Sounding.h"

#include <algorithm>

namespace veyra {

namespace {

// How many samples from the end are searched.
constexpr int pressureWindow = 30;
constexpr int satsWindow = 60;

constexpr double maxPressureExcess = 1; // hPa
constexpr double maxTimeAfterGps = 0.5; // s
constexpr double shortestGpsGap = 1;    // s
/// A gap is also longer than so many of the usual intervals, or every sonde that reports at 1 Hz would float.
constexpr double gapInIntervals = 1.5;

using Finding = std::optional<std::string_view>;

Finding pressureFinding(const Series& pres)
{
    if (pres.length() <= 2)
        return std::nullopt;
    double highest = 0;
    for (int i = std::max(0, pres.length() - pressureWindow); i < pres.length(); ++i)
        highest = std::max(highest, pres.data(i));
    if (highest - pres.back().data() > maxPressureExcess)
        return "last pressure is not max pressure";
    return std::nullopt;
}

double medianInterval(const Series& series)
{
    std::vector<double> intervals;
    for (int i = 1; i < series.length(); ++i)
        intervals.push_back(series.time(i) - series.time(i - 1));
    const auto middle = intervals.begin() + std::ssize(intervals) / 2;
    std::nth_element(intervals.begin(), middle, intervals.end());
    return intervals.size() % 2 == 1 ? *middle : (*std::max_element(intervals.begin(), middle) + *middle) / 2;
}

Finding gpsFinding(const Series& sats, double endOfData)
{
    int lastFix = sats.lastIndex();
    while (lastFix >= 0 && sats.data(lastFix) == 0)
        --lastFix;
    if (sats.length() <= 2 || lastFix < 0)
        return std::nullopt;
    if (endOfData - sats.time(lastFix) > maxTimeAfterGps)
        return "GPS data ends before end of sounding";

    const double longestUsual = gapInIntervals * medianInterval(sats);
    double nextFixTime = sats.time(lastFix);
    for (int i = lastFix - 1; i >= std::max(0, sats.length() - satsWindow); --i) {
        if (sats.data(i) == 0)
            continue;
        const double interval = nextFixTime - sats.time(i);
        if (interval >= shortestGpsGap && interval > longestUsual)
            return "gap larger than 1 second in GPS near surface";
        nextFixTime = sats.time(i);
    }
    return std::nullopt;
}

} // namespace

/// Looks for a sonde that went on sending from the sea, unless the user has already ended the drop.
void Sounding::postSplashCheck()
{
    if (!descending() || !_config.boolValue("DropsondeHitSfc") || endOfDropTime(_config))
        return;
    Finding finding = pressureFinding(series(seriesId::qcPres));
    if (!finding)
        finding = gpsFinding(series(seriesId::qcRawSats), maxLastDataTime());
    if (!finding)
        return;
    _summary.addItem("Post-splash Test", "Floating sonde detected - " + std::string(*finding));
    reportError("This sounding appears to contain post-splash data. "
                "Please remove post-splash data by setting end-of-drop time.");
}

} // namespace veyra
