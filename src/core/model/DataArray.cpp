#include "core/model/DataArray.h"

#include "core/util/Missing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace veyra {

namespace {

/// Merging and filling in one pass needs the samples in order, and every time comparable.
bool inTimeOrder(const Series& series)
{
    const auto comparable = [](const Value& sample) { return !std::isnan(sample.time()); };
    return std::ranges::all_of(series, comparable) && std::is_sorted(series.begin(), series.end());
}

Series inTimeOrderCopy(const Series& series)
{
    std::vector<Value> samples;
    std::ranges::copy_if(series, std::back_inserter(samples),
                         [](const Value& sample) { return !std::isnan(sample.time()); });
    std::stable_sort(samples.begin(), samples.end());
    return {series.id(), std::move(samples)};
}

} // namespace

void DataArray::addSeries(const Series& series)
{
    _sources.push_back(&_copies.emplace_back(series));
}

void DataArray::generate()
{
    for (const Series*& series : _sources)
        if (!inTimeOrder(*series))
            series = &_copies.emplace_back(inTimeOrderCopy(*series));

    _times.clear();
    for (const Series* series : _sources) {
        const auto known = _times.size();
        for (const Value& sample : *series)
            _times.push_back(sample.time());
        std::inplace_merge(_times.begin(), _times.begin() + known, _times.end());
        _times.erase(std::unique(_times.begin(), _times.end()), _times.end());
    }

    _columns.clear();
    _ids.clear();
    for (const Series* series : _sources) {
        std::vector<double>& column = _columns.emplace_back(_times.size(), missingValue);
        std::size_t row = 0;
        for (const Value& sample : *series) {
            while (_times[row] < sample.time())
                ++row;
            column[row] = sample.data();
            if (row == 0 && sample.testAnyAttribute(Value::Flight | Value::Surface))
                _firstDataIsPrelaunch = true;
        }
        _ids.push_back(series->id());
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
    return getColumn(static_cast<int>(std::ranges::find(_ids, id) - _ids.begin()));
}

std::vector<double> DataArray::takeColumn(int column)
{
    if (static_cast<std::size_t>(column) >= _columns.size())
        return {};
    return std::exchange(_columns[column], {});
}

} // namespace veyra
