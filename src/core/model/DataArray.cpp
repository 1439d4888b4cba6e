#include "core/model/DataArray.h"

#include "core/util/Missing.h"

#include <algorithm>
#include <cmath>

namespace veyra {

namespace {

/// Merging and filling in one pass needs the samples in order, and every time comparable.
void putInTimeOrder(Series& series)
{
    series.removeIf([](const Value& sample) { return std::isnan(sample.time()); });
    if (std::is_sorted(series.begin(), series.end()))
        return;
    std::vector<Value> samples = series.samples();
    std::stable_sort(samples.begin(), samples.end());
    series = Series(series.id(), std::move(samples));
}

} // namespace

void DataArray::generate()
{
    _times.clear();
    for (Series& series : _series) {
        putInTimeOrder(series);
        const auto known = _times.size();
        for (const Value& sample : series)
            _times.push_back(sample.time());
        std::inplace_merge(_times.begin(), _times.begin() + known, _times.end());
        _times.erase(std::unique(_times.begin(), _times.end()), _times.end());
    }

    _columns.clear();
    for (const Series& series : _series) {
        std::vector<double>& column = _columns.emplace_back(_times.size(), missingValue);
        std::size_t row = 0;
        for (const Value& sample : series) {
            while (_times[row] < sample.time())
                ++row;
            column[row] = sample.data();
            if (row == 0 && sample.testAnyAttribute(Value::Flight | Value::Surface))
                _firstDataIsPrelaunch = true;
        }
    }
}

std::span<const double> DataArray::getColumn(int column) const
{
    if (static_cast<std::size_t>(column) >= _columns.size())
        return {};
    return _columns[column];
}

std::span<const double> DataArray::getColumn(const Id& id) const
{
    const auto found = std::ranges::find(_series, id, [](const Series& series) { return series.id(); });
    return getColumn(static_cast<int>(found - _series.begin()));
}

} // namespace veyra
