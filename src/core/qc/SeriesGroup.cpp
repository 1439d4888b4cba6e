#include "core/qc/SeriesGroup.h"

#include "core/model/QcAttribute.h"
#include "core/readers/Observation.h"

#include <cmath>
#include <numbers>
#include <span>

namespace veyra {

namespace {

std::vector<Series*> lookUp(Observation& observation, std::span<const std::string_view> names)
{
    std::vector<Series*> found;
    for (const std::string_view name : names)
        if (!name.empty())
            found.push_back(&observation.series(name));
    return found;
}

/// Each longitude goes to within half a turn of the mean direction. Going from neighbour to neighbour
/// instead would let one wild fix shift all that follow by a whole turn.
Series unwrapped(Series longitudes)
{
    constexpr double radiansPerDegree = std::numbers::pi / 180;
    double x = 0;
    double y = 0;
    for (const Value& sample : longitudes) {
        x += std::cos(sample.data() * radiansPerDegree);
        y += std::sin(sample.data() * radiansPerDegree);
    }
    const double mean = std::atan2(y, x) / radiansPerDegree;
    for (int i = 0; i < longitudes.length(); ++i)
        longitudes.setData(i, longitudes.data(i) - 360 * std::round((longitudes.data(i) - mean) / 360));
    return longitudes;
}

} // namespace

bool CheckedQuantity::existsIn(const Observation& observation) const
{
    return observation.getSeries(members.front()) != nullptr;
}

SeriesGroup::SeriesGroup(std::vector<Series*> members, std::vector<Series*> flagged)
    : _members(std::move(members)), _flagged(std::move(flagged))
{
}

SeriesGroup::SeriesGroup(Observation& observation, const CheckedQuantity& quantity)
    : SeriesGroup(lookUp(observation, quantity.members), lookUp(observation, quantity.flagged))
{
    if (quantity.unwrap)
        _unwrapped = unwrapped(*_members.front());
}

int SeriesGroup::remove(const std::vector<bool>& failed, Value::AttributeType check)
{
    const QcAttribute flag(_flagged, check);
    int count = 0;
    for (int i = 0; i < std::ssize(failed); ++i) {
        if (failed[i]) {
            flag.setAttribute(tested().time(i));
            ++count;
        }
    }
    for (Series* member : _members)
        member->removeMarked(failed);
    if (_unwrapped)
        _unwrapped->removeMarked(failed);
    return count;
}

} // namespace veyra
