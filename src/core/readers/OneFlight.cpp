// How a reader keeps one flight of a file whose rows go on with those of another, without a header between.
#include "core/model/PhysicalLimits.h"
#include "core/readers/Heights.h"
#include "core/readers/Places.h"
#include "core/readers/SoundingFile.h"
#include "core/util/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace veyra {

namespace {

using places::outOfReach;
using places::Place;

/// Times taken together for where a flight had got to; their median passes over a garbled time or two.
constexpr std::size_t reachedWindow = 5;
/// Records after the turn back that must run on by themselves, as the records of a flight do.
constexpr std::size_t runChecked = 4;
/// Steps of a flight's records: a turn back by more is no swap of neighbouring rows nor a row written twice.
constexpr double stepsBack = 5;

/// Whether the times, missing ones passed over, mostly fall.
bool fallMostly(std::span<const double> times)
{
    std::ptrdiff_t balance = 0;
    std::optional<double> last;
    for (const double time : times) {
        if (isMissing(time))
            continue;
        if (last && time != *last)
            balance += time > *last ? 1 : -1;
        last = time;
    }
    return balance < 0;
}

/// The median step (s) between records whose time goes on; 0 when none does.
double medianStep(std::span<const double> times)
{
    std::vector<double> steps;
    steps.reserve(times.size());
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (times[i] > times[i - 1])
            steps.push_back(times[i] - times[i - 1]);
    }
    if (steps.empty())
        return 0;
    std::ranges::nth_element(steps, steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2));
    return steps[steps.size() / 2];
}

/// The time that the records before `end` had reached: the median of the last few.
double reachedBefore(std::span<const double> times, std::size_t end)
{
    const std::size_t count = std::min(end, reachedWindow);
    std::array<double, reachedWindow> last{};
    std::copy(times.begin() + static_cast<std::ptrdiff_t>(end - count),
              times.begin() + static_cast<std::ptrdiff_t>(end), last.begin());
    const auto middle = last.begin() + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(last.begin(), middle, last.begin() + static_cast<std::ptrdiff_t>(count));
    return *middle;
}

/// Whether the records from `start` run on by themselves, as a flight's do, before the time that those before
/// them had reached: a record whose time alone was garbled is followed by those that go on from it.
bool runsOnBefore(std::span<const double> times, std::size_t start, double reached)
{
    const std::size_t end = std::min(times.size(), start + 1 + runChecked);
    for (std::size_t i = start + 1; i < end; ++i) {
        if (!(times[i] > times[i - 1] && times[i] < reached))
            return false;
    }
    return true;
}

/// The records before some index, by their times in order, gathered only once a turn back asks for them.
class EarlierTimes {
public:
    explicit EarlierTimes(std::span<const double> times) : _times(times) {}

    /// Whether a record before `end` lies within `distance` of the time.
    [[nodiscard]] bool near(std::size_t end, double time, double distance)
    {
        const auto above = gathered(end).lower_bound(time - distance);
        return above != _sorted.end() && above->first < time + distance;
    }

    /// The indices of the records before `end` within `distance` of the time.
    [[nodiscard]] std::vector<std::size_t> at(std::size_t end, double time, double distance)
    {
        std::vector<std::size_t> found;
        const auto& sorted = gathered(end);
        for (auto it = sorted.lower_bound(time - distance); it != sorted.end() && it->first < time + distance;
             ++it)
            found.push_back(it->second);
        return found;
    }

private:
    const std::multimap<double, std::size_t>& gathered(std::size_t end)
    {
        for (; _gathered < end; ++_gathered)
            _sorted.emplace(_times[_gathered], _gathered);
        return _sorted;
    }

    std::span<const double> _times;
    std::multimap<double, std::size_t> _sorted;
    std::size_t _gathered = 0;
};

/// Whether the records from `start` mostly fall among the times of those before, within less than a step of
/// one, as another flight's at the same rate or faster do; not into a gap that they left, as a block of the
/// same flight's rows moved further down the file does.
bool fallAmong(EarlierTimes& earlier, std::span<const double> times, std::size_t start, double step)
{
    constexpr double within = 0.75; // steps: half a step off, as rows between the first's, is among them
    const std::size_t end = std::min(times.size(), start + 1 + runChecked);
    std::size_t among = 0;
    for (std::size_t i = start; i < end; ++i) {
        if (earlier.near(start, times[i], within * step))
            ++among;
    }
    return 2 * among >= end - start;
}

/// What a resent record repeats of the one that it was sent as first, beyond the rounding of a printed file.
bool sameValue(double value, double other, double allowance)
{
    return isMissing(value) ? isMissing(other) : !isMissing(other) && std::abs(value - other) <= allowance;
}

bool sameRecord(const TrackPoint& point, const TrackPoint& other)
{
    constexpr double pressure = 0.05;    // hPa
    constexpr double temperature = 0.05; // °C
    constexpr double height = 0.5;       // m
    constexpr double degrees = 0.00005;
    return sameValue(point.pressure, other.pressure, pressure) &&
           sameValue(point.temperature, other.temperature, temperature) &&
           sameValue(point.height, other.height, height) && sameValue(point.lat, other.lat, degrees) &&
           sameValue(point.lon, other.lon, degrees);
}

/// Whether the records from `start` mostly repeat records before them, at their times and with their
/// values, as those of a buffer that the receiver sent once more, or of a file joined to one that overlaps
/// it.
bool repeatEarlier(EarlierTimes& earlier, std::span<const TrackPoint> points, std::span<const double> times,
                   std::size_t start, double step)
{
    constexpr double within = 0.01; // steps
    const std::size_t end = std::min(times.size(), start + 1 + runChecked);
    std::size_t repeated = 0;
    for (std::size_t i = start; i < end; ++i) {
        const std::vector<std::size_t> same = earlier.at(start, times[i], within * step);
        if (std::ranges::any_of(same, [&](std::size_t k) { return sameRecord(points[i], points[k]); }))
            ++repeated;
    }
    return 2 * repeated > end - start;
}

/// s: the records of a flight whose clock went back may have paused for so long, unseen, while it did.
constexpr double unseenPause = 60;
/// hPa, m: what a flight's pressures and heights may move besides, by noise and swings of the sonde.
constexpr double pressureAllowance = 20;
constexpr double heightAllowance = 100;

/// The median of the values that are known among those of the records from `first` to `end`.
double medianOf(std::span<const TrackPoint> points, std::size_t first, std::size_t end,
                double TrackPoint::*value)
{
    std::vector<double> known;
    for (std::size_t i = first; i < end; ++i) {
        const TrackPoint& point = points[i];
        const bool unfixed = (value == &TrackPoint::lat || value == &TrackPoint::lon) && point.lat == 0 &&
                             point.lon == 0; // where a GPS without a fix puts the sonde
        if (!isMissing(point.*value) && !unfixed)
            known.push_back(point.*value);
    }
    if (known.empty())
        return missingValue;
    std::ranges::nth_element(known, known.begin() + static_cast<std::ptrdiff_t>(known.size() / 2));
    return known[known.size() / 2];
}

/// The records from `start` on, as far as `runChecked` more, and the two stretches of as many before them.
struct Stretches {
    std::size_t earlier;
    std::size_t before;
    std::size_t start;
    std::size_t end;
};

/// Whether the value goes on from where the flight had got to before `start`, as far as it moves in an
/// unseen pause at the rate of the stretch before, and `allowance` besides.
bool goesOn(std::span<const TrackPoint> points, std::span<const double> times, const Stretches& at,
            double TrackPoint::*value, double allowance)
{
    const double reached = medianOf(points, at.before, at.start, value);
    const double after = medianOf(points, at.start, at.end, value);
    if (isMissing(reached) || isMissing(after))
        return true;
    const double earlier = medianOf(points, at.earlier, at.before, value);
    const double since = reachedBefore(times, at.start) - reachedBefore(times, at.before);
    const double rate = isMissing(earlier) || since <= 0 ? 0 : std::abs(reached - earlier) / since;
    return std::abs(after - reached) <= allowance + rate * unseenPause;
}

/// Whether the sonde's places before `start` and from it lie within its reach of one another.
bool placesGoOn(std::span<const TrackPoint> points, const Stretches& at)
{
    const Place reached{0, medianOf(points, at.before, at.start, &TrackPoint::lat),
                        medianOf(points, at.before, at.start, &TrackPoint::lon)};
    const Place after{0, medianOf(points, at.start, at.end, &TrackPoint::lat),
                      medianOf(points, at.start, at.end, &TrackPoint::lon)};
    if (isMissing(reached.lat) || isMissing(reached.lon) || isMissing(after.lat) || isMissing(after.lon))
        return true;
    return places::distanceBetween(reached, after) <= places::allowance + places::fastestDrift * unseenPause;
}

/// Whether the records from `start`, whose clock went back, go on with the pressures, heights and places of
/// those before them, as those of one flight do: another flight's begin where it was launched.
bool recordsGoOn(std::span<const TrackPoint> points, std::span<const double> times, std::size_t start)
{
    const std::size_t span = runChecked + 1;
    const std::size_t before = start - std::min(start, span);
    const Stretches at{before - std::min(before, span), before, start, std::min(points.size(), start + span)};
    return goesOn(points, times, at, &TrackPoint::pressure, pressureAllowance) &&
           goesOn(points, times, at, &TrackPoint::height, heightAllowance) && placesGoOn(points, at);
}

/// Records in a row whose clock may be garbled ahead by itself; more are a gap in the records.
constexpr std::size_t fewAhead = 2;

/// The indices of the records whose times lie far ahead of those before and after them in the order of the
/// file: a row or two whose clock was garbled, after which the records go on from the one before them.
std::vector<std::size_t> timesAhead(std::span<const double> times, double step)
{
    std::vector<std::size_t> ahead;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double last = times[i - 1];
        if (!(times[i] > last + stepsBack * step))
            continue;
        for (std::size_t count = 1; count <= fewAhead && i + count < times.size(); ++count) {
            const double next = times[i + count];
            if (next > last + stepsBack * step)
                continue; // ahead too
            const bool back = std::all_of(times.begin() + static_cast<std::ptrdiff_t>(i),
                                          times.begin() + static_cast<std::ptrdiff_t>(i + count),
                                          [&](double time) { return time > next + stepsBack * step; });
            if (back && next > last) {
                for (std::size_t k = i; k < i + count; ++k)
                    ahead.push_back(k);
                i += count;
            }
            break;
        }
    }
    return ahead;
}

/// Where the clock of a flight's records went back while they went on, and by how much (s).
struct ClockStep {
    std::size_t index;
    double back;
};

/// Whether the clock goes back at `start` from the time before and from the time that the flight had
/// reached, and stays back: the records after it that it puts at or before the time of the one before
/// `start` run on there. Of a swap of two rows, or a time or two garbled, the next record comes back to the
/// times before.
bool clockGoesBack(std::span<const double> times, std::size_t start, double step)
{
    const double last = times[start - 1];
    const double back = last + step - times[start];
    if (back < 2 * step || times[start] > reachedBefore(times, start) - step)
        return false;
    const auto behind = static_cast<std::size_t>(std::floor(back / step + 0.5)) - 1;
    const std::size_t end = std::min({times.size(), start + 1 + runChecked, start + 1 + behind});
    for (std::size_t i = start + 1; i < end; ++i) {
        if (!(times[i] > times[i - 1] && times[i] <= last))
            return false;
    }
    return true;
}

/// The records of a file in the order of its rows, as `SoundingFile::leaveOutOtherFlight` reads them.
struct FlightScan {
    std::vector<ClockStep> steps; ///< indices into the timed records
    std::optional<std::size_t> otherStart;
};

/// Where the clock of the records goes back while they go on, and where another flight's begin, among the
/// timed records; their times have been turned to run forward.
FlightScan scanFlight(std::span<const TrackPoint> points, std::span<const double> times)
{
    FlightScan scan;
    const double step = medianStep(times);
    if (step <= 0)
        return scan;
    std::vector<double> mended(times.begin(), times.end());
    EarlierTimes earlier(mended);
    double shift = 0;
    for (std::size_t i = 1; i < mended.size(); ++i) {
        for (std::size_t j = i; j < std::min(mended.size(), i + 1 + runChecked); ++j)
            mended[j] = times[j] + shift;
        const double reached = reachedBefore(mended, i);
        const bool turns = mended[i] < reached - stepsBack * step && runsOnBefore(mended, i, reached);
        if (!turns && !clockGoesBack(mended, i, step))
            continue;
        if (repeatEarlier(earlier, points, mended, i, step)) // a resend, left out where its times repeat
            continue;
        if (recordsGoOn(points, mended, i)) {
            const double back = mended[i - 1] + step - mended[i];
            scan.steps.push_back({i, back});
            shift += back;
            for (std::size_t j = i; j < std::min(mended.size(), i + 1 + runChecked); ++j)
                mended[j] += back;
        } else if (turns && fallAmong(earlier, mended, i, step)) {
            scan.otherStart = i;
            return scan;
        }
    }
    return scan;
}

/// hPa: so far from the pressures that a flight had reached, back towards those it left, no drop goes; nor
/// does a flight leave those of its launch so far and stay, unless it is under way.
constexpr double farBack = 100;
/// hPa/s: faster than any sonde's pressure changes, even one that falls from its burst without a parachute.
constexpr double fastestChange = 10;

/// m: a sonde whose pressures jump while its heights go on is one sonde with a damaged pressure sensor.
constexpr double heightBack = 100;

using heights::Sample;

/// Whether the heights of the records from `start` to `end`, where they and those before are known, go back
/// too from those that the flight had reached; `along` as in `laterFlightStart`.
bool heightsGoBack(std::span<const Sample> samples, std::size_t start, std::size_t end, double along)
{
    std::vector<double> before;
    for (std::size_t i = start - reachedWindow; i < start; ++i) {
        if (!isMissing(samples[i].height))
            before.push_back(samples[i].height);
    }
    if (before.empty())
        return true;
    std::ranges::nth_element(before, before.begin() + static_cast<std::ptrdiff_t>(before.size() / 2));
    const double reached = before[before.size() / 2];
    // Where the pressures rise as the flight goes on, its heights fall.
    return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(start),
                       samples.begin() + static_cast<std::ptrdiff_t>(end), [&](const Sample& sample) {
                           return isMissing(sample.height) || along * (sample.height - reached) > heightBack;
                       });
}

/// The index of the first of another flight's records, among those of a flight in order of time, that follow
/// with later times: after the flight got under way from its launch, their pressures lie far back from those
/// it had reached, where a drop never goes and an ascent, falling after its burst, could not go in the time
/// between; and so do those after them, and their heights where they are known. A spike or two in between
/// comes back; the fall from the aircraft's cabin to the air, where the stated launch came early, lies before
/// the drop got under way. `along` is 1 where the pressures rise as the flight goes on, -1 where they fall.
std::optional<std::size_t> laterFlightStart(std::span<const Sample> samples, double along)
{
    constexpr std::size_t fewest = 2; // rows of another flight; one alone is no more than a spike
    if (samples.size() < reachedWindow + fewest)
        return std::nullopt;
    std::vector<double> gone;
    gone.reserve(samples.size());
    for (const Sample& sample : samples)
        gone.push_back(along * sample.pressure);
    const double atLaunch = reachedBefore(gone, reachedWindow);
    for (std::size_t i = reachedWindow; i + fewest <= gone.size(); ++i) {
        const double reached = reachedBefore(gone, i);
        if (reached - atLaunch < farBack)
            continue;
        // Since the earliest of the records that give the pressure reached.
        const double since = samples[i].time - samples[i - reachedWindow].time;
        const double back = farBack + (along < 0 ? fastestChange * since : 0);
        const std::size_t end = std::min(gone.size(), i + 1 + runChecked);
        const bool stays = std::all_of(gone.begin() + static_cast<std::ptrdiff_t>(i),
                                       gone.begin() + static_cast<std::ptrdiff_t>(end),
                                       [&](double pressure) { return pressure < reached - back; });
        if (stays && heightsGoBack(samples, i, end, along))
            return i;
    }
    return std::nullopt;
}

/// Where the flight had got to before `end`: the median time, latitude and longitude of the last few places,
/// which passes over a position or two that the GPS garbled.
Place reachedPlace(std::span<const Place> places, std::size_t end)
{
    std::array<double, reachedWindow> times{};
    std::array<double, reachedWindow> lats{};
    std::array<double, reachedWindow> lons{};
    for (std::size_t k = 0; k < reachedWindow; ++k) {
        const Place& place = places[end - reachedWindow + k];
        times[k] = place.time;
        lats[k] = place.lat;
        lons[k] = place.lon;
    }
    const auto median = [](std::array<double, reachedWindow>& values) {
        const auto middle = values.begin() + reachedWindow / 2;
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    };
    return {median(times), median(lats), median(lons)};
}

/// s before another flight's first place: its first few places lie out of reach of every place of the flight
/// so long before them. A GPS that goes astray for a while comes back within reach of where the flight was
/// before; it never goes astray for so long.
constexpr double trackSpan = 120;

/// The index of the first of another flight's places that follow with later times, far from where the
/// flight had got to: it and every place after it lie out of reach of there, and its first few out of reach
/// of the flight's track of the last `trackSpan` seconds before them, and each within reach of the one
/// before.
std::optional<std::size_t> fartherFlightStart(std::span<const Place> places)
{
    constexpr std::size_t fewest = 2; // places of another flight; one alone is no more than a spike
    for (std::size_t i = reachedWindow; i + fewest <= places.size(); ++i) {
        const Place reached = reachedPlace(places, i);
        const auto after = places.subspan(i);
        if (!std::ranges::all_of(after, [&](const Place& place) { return outOfReach(reached, place); }))
            continue;
        const auto recent =
            std::ranges::lower_bound(places.first(i), places[i].time - trackSpan, {}, &Place::time);
        const auto track = places.first(i).subspan(static_cast<std::size_t>(recent - places.begin()));
        const auto first = after.first(std::min(after.size(), 1 + runChecked));
        const bool apart = std::ranges::all_of(first, [&](const Place& place) {
            return std::ranges::all_of(track, [&](const Place& before) { return outOfReach(before, place); });
        });
        // A GPS gone wrong gives places all over; another flight's go on from one another.
        const bool flown = std::ranges::adjacent_find(first, [](const Place& a, const Place& b) {
                               return outOfReach(a, b);
                           }) == first.end();
        if (apart && flown)
            return i;
    }
    return std::nullopt;
}

} // namespace

void SoundingFile::leaveOutLaterFlight()
{
    const std::vector<Sample> samples = heights::possiblePressures(sPres(), sGpsalt(), sAlt());
    const std::optional<std::size_t> start = laterFlightStart(samples, _ascending ? -1 : 1);
    if (!start) {
        leaveOutFartherFlight();
        return;
    }
    std::vector<double> after;
    for (int i = sTime().firstAtOrAfter(samples[*start].time); i < sTime().length(); ++i)
        after.push_back(sTime().time(i));
    const std::string reason =
        _ascending
            ? stringFormat("higher by more than %g hPa than those that the first had reached, and by more "
                           "than %g hPa a second since",
                           farBack, fastestChange)
            : stringFormat("lower by more than %g hPa than those that the first had reached, and no drop "
                           "rises",
                           farBack);
    const std::string flight = _ascending ? "ascent" : "drop";
    leaveOut(after, "it is a record of another " + flight + ": its pressure is " + reason,
             "they are the records of another " + flight + ": their pressures are " + reason);
}

void SoundingFile::leaveOutFartherFlight()
{
    std::vector<Place> places;
    for (const Value& sample : sLat()) {
        if (sample.time() < 0 || isMissing(sample.data()))
            continue;
        const std::optional<double> lon = sLon().interpolate(sample.time(), 0);
        // 0° N 0° E is where a GPS without a fix may put the sonde.
        if (lon && !isMissing(*lon) && (sample.data() != 0 || *lon != 0))
            places.push_back({sample.time(), sample.data(), *lon});
    }
    const std::optional<std::size_t> start = fartherFlightStart(places);
    if (!start)
        return;
    std::vector<double> after;
    for (int i = sTime().firstAtOrAfter(places[*start].time); i < sTime().length(); ++i)
        after.push_back(sTime().time(i));
    const std::string reason =
        stringFormat("farther from where the first had got to than a sonde drifts in the "
                     "time between (%g km, and then %g m/s)",
                     places::allowance / 1000, places::fastestDrift);
    const std::string flight = _ascending ? "ascent" : "drop";
    leaveOut(after, "it is a record of another " + flight + ": its position lies " + reason,
             "they are the records of another " + flight + ": their positions lie " + reason);
}

TrackPoint TrackPoint::of(const Record& record)
{
    using enum Quantity;
    return {.time = record.time(),
            .pressure = record[Pres],
            .temperature = record[Tdry],
            .height = isMissing(record[GpsAlt]) ? record[Alt] : record[GpsAlt],
            .lat = record[Lat],
            .lon = record[Lon]};
}

std::optional<std::size_t> SoundingFile::leaveOutOtherFlight(std::span<TrackPoint> records,
                                                             std::span<const int> lines)
{
    std::vector<TrackPoint> timed;
    std::vector<std::size_t> index;
    std::vector<double> times;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!isMissing(records[i].time)) {
            timed.push_back(records[i]);
            index.push_back(i);
            times.push_back(records[i].time);
        }
    }
    const double way = fallMostly(times) ? -1 : 1;
    for (double& time : times)
        time *= way;
    const FlightScan scan = scanFlight(timed, times);
    for (const ClockStep& step : scan.steps)
        carryClockForward(records, lines, index[step.index], way * step.back);
    if (!scan.otherStart)
        return std::nullopt;

    const std::size_t start = index[*scan.otherStart];
    std::vector<int> numbers;
    for (const int line : lines.subspan(start)) {
        if (line > 0)
            numbers.push_back(line);
    }
    warnLeftOut(numbers, lines.size() - start - numbers.size(),
                "it is a record of another flight, whose time goes back among those of the first",
                "they are the records of another flight, whose times go back among those of the first");
    return start;
}

void SoundingFile::carryClockForward(std::span<TrackPoint> records, std::span<const int> lines,
                                     std::size_t start, double back)
{
    for (TrackPoint& record : records.subspan(start)) {
        if (!isMissing(record.time))
            record.time += back;
    }
    const std::string text = stringFormat("go on from the records before, but their clock goes back by %g s: "
                                          "their times were carried forward by as much",
                                          std::round(std::abs(back) * 100) / 100);
    if (lines[start] > 0)
        warn(namedRecords(std::vector<int>{lines[start]}, _recordNaming, "and those after it " + text, ""));
    else
        warn("- A record and those after it " + text + ".\n");
}

std::vector<std::size_t> SoundingFile::leaveOutTimesAhead(std::span<const double> times,
                                                          std::span<const int> lines)
{
    std::vector<double> timed;
    std::vector<std::size_t> index;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (!isMissing(times[i])) {
            timed.push_back(times[i]);
            index.push_back(i);
        }
    }
    const double way = fallMostly(timed) ? -1 : 1;
    for (double& time : timed)
        time *= way;
    std::vector<std::size_t> ahead;
    std::vector<int> numbers;
    for (const std::size_t i : timesAhead(timed, medianStep(timed))) {
        ahead.push_back(index[i]);
        if (lines[index[i]] > 0)
            numbers.push_back(lines[index[i]]);
    }
    warnLeftOut(numbers, ahead.size() - numbers.size(), "its time is out of sequence",
                "their times are out of sequence");
    return ahead;
}

bool SoundingFile::runsBackInTime(std::span<const double> times)
{
    return fallMostly(times);
}

void SoundingFile::keepFirstFlight(std::vector<Record>& records)
{
    leaveOutTimesAhead(records);
    std::vector<TrackPoint> track;
    std::vector<int> lines;
    track.reserve(records.size());
    lines.reserve(records.size());
    for (const Record& record : records) {
        track.push_back(TrackPoint::of(record));
        lines.push_back(record.line);
    }
    const std::optional<std::size_t> start = leaveOutOtherFlight(track, lines);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i][Quantity::Time] = track[i].time;
    if (start)
        records.resize(*start);
}

void SoundingFile::leaveOutTimesAhead(std::vector<Record>& records)
{
    std::vector<double> times;
    std::vector<int> lines;
    times.reserve(records.size());
    lines.reserve(records.size());
    for (const Record& record : records) {
        times.push_back(record.time());
        lines.push_back(record.line);
    }
    const std::vector<std::size_t> ahead = leaveOutTimesAhead(times, lines);
    for (auto i = ahead.rbegin(); i != ahead.rend(); ++i)
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(*i));
}

} // namespace veyra
