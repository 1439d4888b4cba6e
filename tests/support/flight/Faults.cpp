#include "support/flight/Faults.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace veyra::test {

namespace {

/// The standard fixes the engine's numbers, but not those of its distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : _engine(seed) {}

    double uniform(double low, double high)
    {
        return std::lerp(low, high, static_cast<double>(_engine() >> 11) * 0x1p-53);
    }
    bool chance(double probability) { return uniform(0, 1) < probability; }
    double eitherWay(double size) { return chance(0.5) ? size : -size; }

    /// Bell-shaped, and never beyond three standard deviations.
    double noise(double deviation)
    {
        double sum = 0;
        for (int i = 0; i < 3; ++i)
            sum += uniform(-deviation, deviation);
        return sum;
    }

private:
    std::mt19937_64 _engine;
};

void addNoise(Record& record, double scale, Random& random)
{
    record.pres += random.noise(0.03 * scale);
    record.tdry += random.noise(0.05 * scale);
    record.rh = std::clamp(record.rh + random.noise(0.3 * scale), 0.0, 100.0);
    if (isMissing(record.wspd))
        return;
    Wind wind = Wind::from(record.wspd, record.wdir);
    wind.u += random.noise(0.1 * scale);
    wind.v += random.noise(0.1 * scale);
    record.wspd = wind.speed();
    record.wdir = wind.direction();
    record.dz += random.noise(0.1 * scale);
    record.gpsAlt += random.noise(0.5 * scale);
}

bool plantChecksumErrors(Record& record, double share, Random& random)
{
    record.ptuError = random.chance(share);
    record.gpsError = random.chance(share);
    if (record.ptuError) {
        record.pres *= random.uniform(1.02, 1.1);
        record.tdry += random.uniform(3, 12);
        record.rh = std::fmod(record.rh + 40, 100);
    }
    if (record.gpsError) {
        record.wspd += random.uniform(5, 20);
        record.wdir = std::fmod(record.wdir + 70, 360);
        record.lat -= std::copysign(0.2, record.lat);
    }
    return record.ptuError || record.gpsError;
}

/// Faults keep clear of the first and last records in the air, where no check has both neighbours.
void plantFaults(Flight& flight, Random& random)
{
    constexpr std::size_t margin = 8;
    constexpr double Record::*quantities[] = {&Record::pres, &Record::tdry, &Record::wspd};

    const auto inAir = static_cast<std::size_t>(
        std::ranges::count_if(flight.records, [](const Record& record) { return record.sats > 0; }));
    bool afterError = false;
    for (std::size_t i = margin; i + margin < inAir; ++i) {
        Record& record = flight.records[i];
        const bool mayHaveSpike = !afterError;
        afterError = plantChecksumErrors(record, flight.plan.checksumErrors, random);
        if (afterError || !mayHaveSpike || !random.chance(3 * flight.plan.spikes))
            continue;
        const auto quantity = quantities[flight.spikes.size() % 3];
        const double size = random.uniform(8, 14);
        record.*quantity += quantity == &Record::wspd ? 2 * size : random.eitherWay(size);
        flight.spikes.push_back({quantity, i, record.time});
        ++i;
    }
}

} // namespace

void disturb(Flight& flight)
{
    // Each has its own numbers, so that noise does not move the faults.
    Random forNoise(flight.plan.seed);
    Random forFaults(~flight.plan.seed);
    if (flight.plan.noise > 0) {
        for (auto* records : {&flight.prelaunch, &flight.records})
            for (Record& record : *records)
                addNoise(record, flight.plan.noise, forNoise);
    }
    plantFaults(flight, forFaults);
}

} // namespace veyra::test
