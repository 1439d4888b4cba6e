// Where an ascent's file goes on with the descent after the balloon burst.
#include "core/model/PhysicalLimits.h"
#include "core/readers/Heights.h"
#include "core/readers/SoundingFile.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace veyra {

namespace {

/// Pressures taken together; their median passes over up to two spikes.
constexpr std::size_t window = 5;
/// hPa: more than a flight's noise and spikes, and than a balloon swings up and down at its ceiling.
constexpr double plainRise = 20;

/// m: a sonde whose pressures jump while its heights go on is one sonde with a damaged pressure sensor.
constexpr double plainFall = 100;

using heights::Sample;

double medianAt(std::span<const Sample> samples, std::size_t start)
{
    std::array<double, window> pressures{};
    for (std::size_t i = 0; i < window; ++i)
        pressures[i] = samples[start + i].pressure;
    std::ranges::nth_element(pressures, pressures.begin() + window / 2);
    return pressures[window / 2];
}

/// The median of the heights that are known.
std::optional<double> medianHeight(std::span<const Sample> samples)
{
    std::vector<double> heights;
    for (const Sample& sample : samples) {
        if (!isMissing(sample.height))
            heights.push_back(sample.height);
    }
    if (heights.empty())
        return std::nullopt;
    std::ranges::nth_element(heights, heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2));
    return heights[heights.size() / 2];
}

/// The burst of an ascent whose records go on with its descent: the record of the lowest pressure, where
/// the pressures, taken a few together, are lowest, when those after it rise plainly and end so, as the
/// sonde falls back to the ground. Of a balloon that floats at its ceiling, or sinks a little and rises
/// again higher, the records stay.
std::optional<Sample> burstBeforeDescent(std::span<const Sample> samples)
{
    if (samples.size() < 2 * window)
        return std::nullopt;
    const std::size_t medians = samples.size() - window + 1;
    std::size_t lowest = 0;
    double lowestMedian = medianAt(samples, 0);
    for (std::size_t i = 1; i < medians; ++i) {
        if (const double median = medianAt(samples, i); median < lowestMedian) {
            lowest = i;
            lowestMedian = median;
        }
    }
    if (medianAt(samples, medians - 1) - lowestMedian < plainRise)
        return std::nullopt;
    const auto top = samples.subspan(lowest, window);
    // The last of the records at the lowest pressure: a file that rounds its pressures holds a few at the
    // top.
    auto burst = std::ranges::min_element(top, {}, &Sample::pressure);
    while (burst + 1 != samples.end() && (burst + 1)->pressure <= burst->pressure)
        ++burst;
    const std::optional<double> endHeight = medianHeight(samples.last(window));
    const std::optional<double> burstHeight = medianHeight(top);
    if (endHeight && burstHeight && *endHeight > *burstHeight - plainFall)
        return std::nullopt;
    return *burst;
}

} // namespace

void SoundingFile::leaveOutDescentAfterBurst()
{
    if (!_ascending)
        return;
    const std::vector<Sample> samples = heights::possiblePressures(sPres(), sGpsalt(), sAlt());
    const std::optional<Sample> burst = burstBeforeDescent(samples);
    if (!burst)
        return;
    std::vector<double> after;
    for (int i = sTime().firstAtOrAfter(burst->time); i < sTime().length(); ++i) {
        if (sTime().time(i) > burst->time)
            after.push_back(sTime().time(i));
    }
    const std::string reason =
        stringFormat("descent after the burst at %s hPa, and an ascent's products hold its ascent",
                     formatFixed(burst->pressure, 1).c_str());
    // An ascent's file holds its descent as a rule: the processing summary names it, and no warning.
    std::string named = namedRecords(after, "was left out: it is a record of the " + reason,
                                     "were left out: they are the records of the " + reason);
    if (named.starts_with("- ") && named.ends_with(".\n"))
        named = named.substr(2, named.size() - 4);
    _summaryInfo.push_back(named);
    removeRecords(after);
}

} // namespace veyra
