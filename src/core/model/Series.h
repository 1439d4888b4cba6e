#pragma once

#include "core/model/Trend.h"
#include "core/model/Value.h"
#include "core/util/Id.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veyra {

/// The samples of one quantity, which callers keep in increasing time. The missing value is a number like
/// any other here, and indices are not checked. Look-ups by time are binary searches.
class Series {
public:
    static const Id UNASSIGNED;

    explicit Series(Id id = UNASSIGNED) : _id(std::move(id)) {}
    Series(Id id, std::vector<Value> samples) : _id(std::move(id)), _samples(std::move(samples)) {}
    /// A copy under another name.
    Series(const Series& other, Id id) : Series(std::move(id), other._samples) {}

    [[nodiscard]] const Id& id() const { return _id; }
    void id(Id id) { _id = std::move(id); }

    [[nodiscard]] int length() const { return static_cast<int>(_samples.size()); }
    [[nodiscard]] bool empty() const { return _samples.empty(); }
    [[nodiscard]] int lastIndex() const { return length() - 1; }

    [[nodiscard]] const Value& getValue(int i) const { return _samples[i]; }
    [[nodiscard]] double time(int i) const { return _samples[i].time(); }
    [[nodiscard]] double data(int i) const { return _samples[i].data(); }
    [[nodiscard]] const Value& front() const { return _samples.front(); }
    [[nodiscard]] const Value& back() const { return _samples.back(); }
    [[nodiscard]] auto begin() const { return _samples.begin(); }
    [[nodiscard]] auto end() const { return _samples.end(); }
    [[nodiscard]] const std::vector<Value>& samples() const { return _samples; }
    [[nodiscard]] std::vector<double> timeArray() const;
    [[nodiscard]] std::vector<double> dataArray() const;

    void setTime(int i, double time);
    void setData(int i, double data);
    /// Subtracts `start` from every time.
    void toElapsedTime(double start);

    [[nodiscard]] unsigned attributes(int i) const { return _samples[i].attributes(); }
    [[nodiscard]] bool testAttribute(int i, Value::AttributeType bits) const
    {
        return _samples[i].testAttribute(bits);
    }
    void setAttribute(int i, Value::AttributeType bits) { _samples[i].setAttribute(bits); }
    void setAttributes(int i, unsigned bits) { _samples[i].setAttributes(bits); }
    void clearAttribute(int i, Value::AttributeType bits) { _samples[i].clearAttribute(bits); }
    /// Clears the bits on every sample.
    void clearAttribute(Value::AttributeType bits);

    void reserve(std::size_t count) { _samples.reserve(count); }
    /// Gives back the room that removed samples left.
    void shrinkToFit() { _samples.shrink_to_fit(); }
    void appendValue(double data, double time) { appendValue(Value(data, time)); }
    void appendValue(const Value& sample);
    void prependValue(double data, double time);
    /// Inserts before the first sample that is not earlier, and returns the index.
    int insertValue(const Value& sample);

    /// Moves every later sample; for many, use `removeIf` or `removeMarked`.
    void remove(int i);
    void removeAll();
    /// Empties and renames.
    void reset(Id id);
    /// Removes, in one pass, the samples whose index is set in `mask` (which may be shorter than the series).
    /// Returns their number.
    int removeMarked(const std::vector<bool>& mask);
    /// The same for the samples for which `doomed(const Value&)` holds.
    template <typename Predicate>
    int removeIf(Predicate doomed)
    {
        samplesChanged();
        return static_cast<int>(std::erase_if(_samples, doomed));
    }

    /// Removes the samples at or before `t`.
    void timeTrimLeft(double t);
    /// Removes the samples after `t`.
    void timeTrimRight(double t);
    /// Removes the samples strictly between `a` and `b`.
    void timeTrimMiddle(double a, double b);
    /// Keeps the samples after `a`, up to and including `b`.
    void timeTrim(double a, double b);

    /// The first sample at exactly `t`, or -1.
    [[nodiscard]] int indexFromTime(double t) const;
    /// The first sample at or after `t`, and the first after it; `length()` when there is none.
    [[nodiscard]] int firstAtOrAfter(double t) const;
    [[nodiscard]] int firstAfter(double t) const;

    /// The sample at `t`, else the line between its neighbours unless they are over `maxGap` seconds apart.
    [[nodiscard]] std::optional<double> interpolate(double t, double maxGap) const;
    /// The time at which the data first reach `x`. This one walks the series.
    [[nodiscard]] std::optional<double> interpTime(double x) const;
    /// Beyond either end, the least-squares line of the samples within `span` seconds of `t`.
    [[nodiscard]] std::optional<double> extrapolate(double t, double span) const;
    /// Mean of the samples `start` to `end` - 1.
    [[nodiscard]] std::optional<double> average(int start, int end) const;
    [[nodiscard]] Trend trend() const;

    /// The samples of this series and those of `other` at the times that both have, index by index.
    [[nodiscard]] std::pair<Series, Series> matchSeries(const Series& other) const;

    /// A sentence listing the times of the samples that carry the bits; empty when none does.
    [[nodiscard]] std::string logAttributeSet(Value::AttributeType bits, std::string_view name) const;
    /// A heading and one line for each sample from `first` to `last`.
    [[nodiscard]] std::vector<std::string> dump(int first, int last, std::string_view title) const;
    /// Writes `dump` to the diagnostic capture while that is on.
    void capture(int first, int last, std::string_view title) const;

private:
    void samplesChanged();
    [[nodiscard]] bool inTimeOrder() const;

    Id _id;
    std::vector<Value> _samples;
    mutable std::optional<Trend> _trend;
    mutable std::optional<bool> _inTimeOrder;
};

} // namespace veyra
