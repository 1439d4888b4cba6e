#include "core/model/Series.h"

#include "core/util/DCapture.h"
#include "core/util/Numbers.h"
#include "core/util/Strings.h"

#include <algorithm>

namespace veyra {

namespace {

/// A sample put in front or among the others comes as a rule alone: a full series grows by a sixteenth for
/// it, where a vector would double, which a long sounding cannot spare.
void makeRoomForOne(std::vector<Value>& samples)
{
    if (samples.size() == samples.capacity())
        samples.reserve(samples.size() + samples.size() / 16 + 1);
}

} // namespace

const Id Series::UNASSIGNED("Unassigned");

void Series::samplesChanged()
{
    _trend.reset();
    _inTimeOrder.reset();
}

std::vector<double> Series::timeArray() const
{
    std::vector<double> times(_samples.size());
    std::ranges::transform(_samples, times.begin(), &Value::time);
    return times;
}

std::vector<double> Series::dataArray() const
{
    std::vector<double> values(_samples.size());
    std::ranges::transform(_samples, values.begin(), &Value::data);
    return values;
}

void Series::setTime(int i, double time)
{
    _samples[i].setTime(time);
    samplesChanged();
}

void Series::setData(int i, double data)
{
    _samples[i].setData(data);
    _trend.reset();
}

void Series::toElapsedTime(double start)
{
    for (Value& sample : _samples)
        sample.setTime(sample.time() - start);
    samplesChanged();
}

void Series::clearAttribute(Value::AttributeType bits)
{
    for (Value& sample : _samples)
        sample.clearAttribute(bits);
}

void Series::appendValue(const Value& sample)
{
    if (!empty() && !(sample.time() >= back().time()))
        _inTimeOrder = false;
    _samples.push_back(sample);
    _trend.reset();
}

void Series::prependValue(double data, double time)
{
    makeRoomForOne(_samples);
    _samples.emplace(_samples.begin(), data, time);
    samplesChanged();
}

int Series::insertValue(const Value& sample)
{
    const int index = firstAtOrAfter(sample.time());
    makeRoomForOne(_samples);
    _samples.insert(begin() + index, sample);
    samplesChanged();
    return index;
}

void Series::remove(int i)
{
    _samples.erase(begin() + i);
    samplesChanged();
}

void Series::removeAll()
{
    _samples.clear();
    samplesChanged();
}

void Series::reset(Id id)
{
    removeAll();
    _id = std::move(id);
}

int Series::removeMarked(const std::vector<bool>& mask)
{
    int kept = 0;
    for (std::size_t i = 0; i < _samples.size(); ++i)
        if (i >= mask.size() || !mask[i])
            _samples[kept++] = _samples[i];
    const int removed = length() - kept;
    _samples.erase(begin() + kept, end());
    samplesChanged();
    return removed;
}

void Series::timeTrimLeft(double t)
{
    _samples.erase(begin(), std::find_if_not(begin(), end(), [t](const Value& v) { return v.time() <= t; }));
    samplesChanged();
}

void Series::timeTrimRight(double t)
{
    while (!empty() && back().time() > t)
        _samples.pop_back();
    samplesChanged();
}

void Series::timeTrimMiddle(double a, double b)
{
    removeIf([=](const Value& sample) { return a < sample.time() && sample.time() < b; });
}

void Series::timeTrim(double a, double b)
{
    timeTrimLeft(a);
    timeTrimRight(b);
}

std::string Series::logAttributeSet(Value::AttributeType bits, std::string_view name) const
{
    std::vector<std::string> times;
    for (const Value& sample : _samples)
        if (sample.testAttribute(bits))
            times.push_back(formatFixed(sample.time(), 2));
    if (times.empty())
        return {};
    return "Series " + _id.name() + " has attribute " + std::string(name) +
           " set for times: " + joined(times, ", ");
}

std::vector<std::string> Series::dump(int first, int last, std::string_view title) const
{
    last = std::min(last, lastIndex());
    std::vector<std::string> lines = {_id.name() + stringFormat(" values for indices %d:%d ", first, last) +
                                      std::string(title) + "\n"};
    for (int i = first; i <= last; ++i)
        lines.push_back(stringFormat("%12.4g (t %6.1f)", data(i), time(i)));
    return lines;
}

void Series::capture(int first, int last, std::string_view title) const
{
    if (!DCapture::enabled())
        return;
    for (const std::string& line : dump(first, last, title))
        DCapture::dcout << line << "\n";
}

} // namespace veyra
