// How a reader learns from the pressures which way the sonde went.
#include "core/model/PhysicalLimits.h"
#include "core/readers/SoundingFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace veyra {

namespace {

enum class PressureTrend { Unclear, Falling, Rising };

/// hPa: more than a flight's noise and spikes, and less than its first two minutes of flight.
constexpr double plainChange = 20;
/// Pressures taken together; their median leaves out up to two spikes or damaged records.
constexpr std::size_t window = 5;

[[nodiscard]] bool isPossiblePressure(double pressure)
{
    return !isMissing(pressure) && possible::pressure.holds(pressure);
}

[[nodiscard]] double medianOf(std::span<const double> pressures)
{
    std::array<double, window> sorted{};
    std::ranges::copy(pressures, sorted.begin());
    std::ranges::nth_element(sorted, sorted.begin() + window / 2);
    return sorted[window / 2];
}

/// Which way the pressures (hPa) of a flight, in order of time (s since launch), first go plainly from those
/// at the launch: by some tens of hPa, which no noise, spike or swing of the sonde makes. What comes after,
/// such as the descent of an ascent after its burst, plays no part, nor does what a drop measured in the
/// aircraft before the launch. Missing and impossible pressures are passed over.
///
/// A flight goes that way only where its end lies that way from the launch too: a drop whose stated launch
/// came a moment early begins with the fall from the cabin's pressure to the air's.
PressureTrend pressureTrend(const Series& pressures)
{
    std::vector<double> possible;
    possible.reserve(pressures.samples().size());
    for (const Value& sample : pressures)
        if (sample.time() >= 0 && isPossiblePressure(sample.data()))
            possible.push_back(sample.data());
    if (possible.size() < window)
        return PressureTrend::Unclear;

    const std::span<const double> all(possible);
    const double atLaunch = medianOf(all.first(window));
    const double atEnd = medianOf(all.last(window));
    for (std::size_t start = 1; start + window <= all.size(); ++start) {
        const double change = medianOf(all.subspan(start, window)) - atLaunch;
        if (change >= plainChange)
            return atEnd - atLaunch >= plainChange ? PressureTrend::Rising : PressureTrend::Unclear;
        if (change <= -plainChange)
            return atEnd - atLaunch <= -plainChange ? PressureTrend::Falling : PressureTrend::Unclear;
    }
    return PressureTrend::Unclear;
}

/// hPa: so far from the launch's, a sonde has plainly left the launch behind.
constexpr double farChange = 100;

struct Sample {
    double time;
    double pressure;
};

/// The time of the record where another flight begins among the records of one: after the pressures have gone
/// far from those at the launch, they come back to them and then plainly leave them once more, as no single
/// ascent, with its descent, nor any drop does. Such are the records of a second sounding joined to the file
/// without its header.
std::optional<double> secondFlightStart(const Series& pressures)
{
    std::vector<Sample> possible;
    for (const Value& sample : pressures)
        if (sample.time() >= 0 && isPossiblePressure(sample.data()))
            possible.push_back({sample.time(), sample.data()});
    if (possible.size() < 3 * window)
        return std::nullopt;

    std::vector<double> values;
    values.reserve(possible.size());
    for (const Sample& sample : possible)
        values.push_back(sample.pressure);
    const std::span<const double> all(values);
    const double atLaunch = medianOf(all.first(window));
    const auto changeAt = [&](std::size_t start) { return medianOf(all.subspan(start, window)) - atLaunch; };

    // Which way the pressures first went far from the launch's: -1 or 1.
    double away = 0;
    for (std::size_t start = 1; start + window <= all.size(); ++start) {
        const double change = changeAt(start);
        if (away == 0 && std::abs(change) >= farChange)
            away = std::copysign(1, change);
        if (away == 0 || std::abs(change) >= plainChange)
            continue;
        // Back at the launch's pressures: another flight if they go far the same way once more. A drop whose
        // stated launch came early passes the cabin's pressure on its way down, and goes on the other way.
        for (std::size_t later = start + 1; later + window <= all.size(); ++later) {
            if (changeAt(later) * away < farChange)
                continue;
            for (std::size_t i = start; i < start + window; ++i)
                if (std::abs(possible[i].pressure - atLaunch) < plainChange)
                    return possible[i].time;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void SoundingFile::leaveOutFollowingFlight()
{
    const bool named = std::cmp_equal(_recordNumbers.size(), sTime().length()) &&
                       std::ranges::all_of(_recordNumbers, [](int number) { return number > 0; });
    const std::optional<double> start = named ? secondFlightStart(sPres()) : std::nullopt;
    if (!start)
        return;
    const int first = sTime().firstAtOrAfter(*start);
    leaveOut(NextSounding{_recordNumbers[static_cast<std::size_t>(first)]});
    std::vector<double> after;
    for (int i = first; i < sTime().length(); ++i)
        after.push_back(sTime().time(i));
    removeRecords(after);
}

void SoundingFile::settleDirection()
{
    const PressureTrend trend = pressureTrend(sPres());
    if (trend == PressureTrend::Unclear || (trend == PressureTrend::Falling) == _ascending)
        return;

    const auto flight = [](bool ascending) { return ascending ? "an ascent" : "a descent"; };
    const std::string way = _ascending ? "rise" : "fall";
    if (_flights != Flights::AscentsAndDescents) {
        fail("- " + filename() + " holds " + flight(!_ascending) + ", as its pressures " + way +
             " from the launch, but " + std::string(_formatName) + " files hold " +
             (_ascending ? "ascents" : "descents") + " only: it was not read.\n");
        return;
    }
    const std::string stated =
        _statedDirection.empty() ? "is a " + std::string(_formatName) + " file" : _statedDirection;
    warn("- " + filename() + " " + stated + ", which makes it " + flight(_ascending) +
         ", but its pressures " + way + " from the launch: it was read as " + flight(!_ascending) + ".\n");
    _ascending = !_ascending;
}

} // namespace veyra
