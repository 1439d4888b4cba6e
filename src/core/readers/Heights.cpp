#include "core/readers/Heights.h"

#include "core/model/PhysicalLimits.h"

namespace veyra::heights {

std::vector<Sample> possiblePressures(const Series& pressures, const Series& gpsAltitudes,
                                      const Series& altitudes)
{
    std::vector<Sample> samples;
    for (const Value& sample : pressures) {
        if (sample.time() < 0 || isMissing(sample.data()) || !possible::pressure.holds(sample.data()))
            continue;
        const auto heightAt = [&sample](const Series& heights) {
            return heights.interpolate(sample.time(), 0).value_or(missingValue);
        };
        const double gpsHeight = heightAt(gpsAltitudes);
        samples.push_back(
            {sample.time(), sample.data(), isMissing(gpsHeight) ? heightAt(altitudes) : gpsHeight});
    }
    return samples;
}

} // namespace veyra::heights
