#include "core/model/Series.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

bool between(double x, double a, double b)
{
    return (a <= x && x <= b) || (b <= x && x <= a);
}

/// The index of the first sample for which `reached` holds, which in time order then holds for the rest.
template <typename Predicate>
int firstWhere(const std::vector<Value>& samples, bool inTimeOrder, Predicate reached)
{
    const auto notYet = [&](const Value& sample) { return !reached(sample.time()); };
    const auto found = inTimeOrder ? std::partition_point(samples.begin(), samples.end(), notYet)
                                   : std::find_if_not(samples.begin(), samples.end(), notYet);
    return static_cast<int>(found - samples.begin());
}

} // namespace

// A series out of order is a caller's mistake, but it is searched the slow way and not answered wrongly.
bool Series::inTimeOrder() const
{
    if (!_inTimeOrder) {
        const auto outOfOrder = [](const Value& a, const Value& b) { return !(a.time() <= b.time()); };
        _inTimeOrder = std::adjacent_find(begin(), end(), outOfOrder) == end();
    }
    return *_inTimeOrder;
}

int Series::firstAtOrAfter(double t) const
{
    return firstWhere(_samples, inTimeOrder(), [t](double time) { return time >= t; });
}

int Series::firstAfter(double t) const
{
    return firstWhere(_samples, inTimeOrder(), [t](double time) { return time > t; });
}

int Series::indexFromTime(double t) const
{
    const int i = inTimeOrder() ? firstAtOrAfter(t)
                                : firstWhere(_samples, false, [t](double time) { return time == t; });
    return i < length() && time(i) == t ? i : -1;
}

std::optional<double> Series::interpolate(double t, double maxGap) const
{
    if (!empty() && time(0) == t)
        return data(0);

    int i = 1;
    if (inTimeOrder())
        i = std::max(i, firstAtOrAfter(t));
    else
        while (i < length() && !between(t, time(i - 1), time(i)))
            ++i;
    if (i >= length() || !between(t, time(i - 1), time(i)))
        return std::nullopt;

    if (time(i) == t)
        return data(i);
    const double gap = time(i) - time(i - 1);
    if (std::abs(gap) > maxGap)
        return std::nullopt;
    return data(i - 1) + (t - time(i - 1)) * (data(i) - data(i - 1)) / gap;
}

std::optional<double> Series::interpTime(double x) const
{
    if (length() == 1 && data(0) == x)
        return time(0);
    for (int i = 1; i < length(); ++i) {
        if (!between(x, data(i - 1), data(i)))
            continue;
        if (data(i - 1) == data(i))
            return (time(i - 1) + time(i)) / 2;
        return time(i - 1) + (x - data(i - 1)) * (time(i) - time(i - 1)) / (data(i) - data(i - 1));
    }
    return std::nullopt;
}

std::optional<double> Series::extrapolate(double t, double span) const
{
    if (empty())
        return std::nullopt;
    if (t >= front().time() && t <= back().time())
        return interpolate(t, span);

    const auto withinSpan = [=](const Value& sample) { return std::abs(sample.time() - t) <= span; };
    using Samples = std::span<const Value>;
    const Samples near =
        t < front().time()
            ? Samples(begin(), std::find_if_not(begin(), end(), withinSpan))
            : Samples(std::find_if_not(_samples.rbegin(), _samples.rend(), withinSpan).base(), end());
    if (near.size() == 1)
        return near.front().data();
    if (near.empty() || near.front().time() == near.back().time())
        return std::nullopt;
    const Trend line(near);
    return line.offset() + line.slope() * t;
}

std::optional<double> Series::average(int start, int end) const
{
    if (start >= end || start < 0 || end > length())
        return std::nullopt;
    double sum = 0;
    for (int i = start; i < end; ++i)
        sum += data(i);
    return sum / (end - start);
}

Trend Series::trend() const
{
    if (!_trend)
        _trend.emplace(_samples);
    return *_trend;
}

std::pair<Series, Series> Series::matchSeries(const Series& other) const
{
    Series mine(_id);
    Series theirs(other._id);
    const auto most = static_cast<std::size_t>(std::min(length(), other.length()));
    mine.reserve(most);
    theirs.reserve(most);
    for (int i = 0, j = 0; i < length() && j < other.length();) {
        if (time(i) == other.time(j)) {
            // A time that is repeated is matched each time with its first sample.
            const bool repeated = !mine.empty() && mine.back().time() == time(i);
            mine.appendValue(repeated ? mine.back() : getValue(i));
            theirs.appendValue(repeated ? theirs.back() : other.getValue(j));
            ++i;
            ++j;
        } else if (time(i) < other.time(j)) {
            ++i;
        } else {
            ++j;
        }
    }
    return {std::move(mine), std::move(theirs)};
}

} // namespace veyra
