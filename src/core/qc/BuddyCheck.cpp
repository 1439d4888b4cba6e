#include "core/qc/BuddyCheck.h"

#include "core/config/ConfigSet.h"
#include "core/qc/Samples.h"
#include "core/qc/Sounding.h"
#include "core/util/DCapture.h"

#include <cmath>

namespace veyra {

namespace {

struct BuddyTest {
    const CheckedQuantity& quantity;
    std::string_view limitOption;
    std::string_view name = "buddy check";
};

constexpr BuddyTest buddyTests[] = {
    {checked::pressure, "PresBuddySlope"},
    {checked::vvPressure, "PresBuddySlope"},
    {checked::temperature, "TdryBuddySlope"},
    {checked::humidity, "RHBuddySlope"},
    {checked::latitude, "GPSPosBuddySlope", "latitude buddy check"},
    {checked::unwrappedLongitude, "GPSPosBuddySlope", "longitude buddy check"},
    {checked::gpsAltitude, "GPSAltBuddySlope"},
    {checked::windSpeed, "WindBuddySlope"},
};

} // namespace

int BuddyCheck::check(SeriesGroup& group, double limit)
{
    const Series& tested = group.tested();
    DCapture::dcout << "Buddy check for " << tested.id().name() << ", limit " << limit << "\n";
    if (tested.length() <= 2)
        return 0;

    const Trend trend = tested.trend();
    const auto residual = [&](int i) {
        return tested.data(i) - (trend.offset() + trend.slope() * tested.time(i));
    };
    const auto slopeInto = [&](int i) {
        return (residual(i) - residual(i - 1)) / (tested.time(i) - tested.time(i - 1));
    };
    const auto isSpike = [&](int i) {
        const double before = slopeInto(i);
        if (i == tested.lastIndex())
            return std::abs(before) > limit;
        const double after = slopeInto(i + 1);
        return std::abs(before) > limit && std::abs(after) > limit && before * after < 0;
    };

    std::vector<bool> failed(tested.length());
    for (int i = tested.lastIndex(); i > 0; --i) {
        failed[i] = isSpike(i) && !isKept(tested, i);
        if (failed[i])
            DCapture::dcout << "   Removing " << tested.data(i) << " (time " << tested.time(i) << ")\n";
    }
    return group.remove(failed, Value::BuddyCheck);
}

void Sounding::buddyCheck()
{
    for (const auto& [quantity, limitOption, name] : buddyTests) {
        if (!quantity.existsIn(*_observation))
            continue;
        SeriesGroup group(*_observation, quantity);
        reportFailedPoints(quantity.topic, name, BuddyCheck::check(group, _config.value(limitOption)));
    }
}

} // namespace veyra
