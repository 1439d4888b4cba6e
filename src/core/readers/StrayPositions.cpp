// Positions that no sonde can have been at: a latitude or longitude that lost its sign, a figure garbled on
// its way, a GPS that lost its fix and says 0° N 0° E. Whatever the format and the QC mode, such a position
// is missing, and the rest of its record stays.
#include "core/readers/Places.h"
#include "core/readers/SoundingFile.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace veyra {

namespace {

using places::outOfReach;
using places::Place;

/// Places in a row, each within reach of the one before: [first, end) of them.
struct Run {
    std::size_t first;
    std::size_t end;
};

std::vector<Run> runsOf(std::span<const Place> track)
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < track.size(); ++i) {
        if (runs.empty() || outOfReach(track[i - 1], track[i]))
            runs.push_back({i, i + 1});
        else
            runs.back().end = i + 1;
    }
    return runs;
}

/// The runs that the flight went through: the longest, and those on either side that go on from it, each
/// within reach of the last place of the flight before it. Every other run strayed from the flight.
std::vector<bool> strayRuns(std::span<const Place> track, std::span<const Run> runs)
{
    std::vector<bool> stray(runs.size(), true);
    const auto longest =
        std::ranges::max_element(runs, {}, [](const Run& run) { return run.end - run.first; });
    const auto anchor = static_cast<std::size_t>(longest - runs.begin());
    stray[anchor] = false;
    for (std::size_t i = anchor + 1, last = runs[anchor].end - 1; i < runs.size(); ++i) {
        if (!outOfReach(track[last], track[runs[i].first])) {
            stray[i] = false;
            last = runs[i].end - 1;
        }
    }
    for (std::size_t i = anchor, first = runs[anchor].first; i-- > 0;) {
        if (!outOfReach(track[runs[i].end - 1], track[first])) {
            stray[i] = false;
            first = runs[i].first;
        }
    }
    return stray;
}

} // namespace

void SoundingFile::takeStrayPositionsAsMissing()
{
    std::vector<Place> track;
    for (const Value& sample : sLat()) {
        const std::optional<double> lon = sLon().interpolate(sample.time(), 0);
        if (sample.time() >= 0 && !isMissing(sample.data()) && lon && !isMissing(*lon))
            track.push_back({sample.time(), sample.data(), *lon});
    }
    const std::vector<Run> runs = runsOf(track);
    if (runs.size() < 2)
        return;
    const std::vector<bool> stray = strayRuns(track, runs);
    std::vector<double> times;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (std::size_t i = runs[r].first; stray[r] && i < runs[r].end; ++i)
            times.push_back(track[i].time);
    }
    if (times.empty())
        return;
    for (Series* series : {&rawSeries(Quantity::Lat), &rawSeries(Quantity::Lon)}) {
        for (int i = 0; i < series->length(); ++i) {
            if (std::ranges::binary_search(times, series->time(i)))
                series->setData(i, missingValue);
        }
    }
    const std::string reason =
        stringFormat("farther from the flight's track than a sonde drifts in the time between (%g km, and "
                     "then %g m/s)",
                     places::allowance / 1000, places::fastestDrift);
    warn(namedRecords(times, "holds a position that lies " + reason + ", which was taken as missing",
                      "hold positions that lie " + reason + ", which were taken as missing"));
}

} // namespace veyra
