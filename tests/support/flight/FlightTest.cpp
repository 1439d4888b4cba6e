#include "support/flight/Flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace veyra::test {
namespace {

TEST(Atmosphere, ResemblesTheMeanTropicalSounding)
{
    struct Level {
        double pres;
        double height;
        double tdry;
    };
    for (const Level& mean :
         {Level{850, 1540, 17.5}, {500, 5880, -6.5}, {200, 12400, -54.5}, {100, 16590, -75}}) {
        const Air air = airAtPressure(mean.pres);
        EXPECT_NEAR(air.pres, mean.pres, 1e-6);
        EXPECT_NEAR(air.height, mean.height, 40) << mean.pres;
        EXPECT_NEAR(air.tdry, mean.tdry, 2.5) << mean.pres;
    }
    EXPECT_GT(airAtHeight(inversionHeight + 100).tdry, airAtHeight(inversionHeight - 100).tdry + 1);
    EXPECT_LT(airAtHeight(tropopauseHeight).tdry, airAtHeight(tropopauseHeight + 300).tdry);
    EXPECT_LT(airAtHeight(tropopauseHeight).tdry, airAtHeight(tropopauseHeight - 300).tdry);
    EXPECT_GT(airAtHeight(jetHeight).u, 35);
}

TEST(Flight, HasTheRecordsAskedForAndCrossesTheMeridian)
{
    const Flight flight = drop({.lon = 179.98, .recordCount = 48000});
    ASSERT_EQ(flight.records.size(), 48000U);
    EXPECT_EQ(std::ranges::adjacent_find(flight.records, std::greater_equal(), &Record::time),
              flight.records.end());
    EXPECT_NEAR(flight.records.back().alt, 5, 1);
    EXPECT_NEAR(flight.records.back().dz, -12.7, 0.2);
    EXPECT_NEAR(flight.records.back().lon, -179.97, 0.01);
}

TEST(Flight, SaysWhereEveryFaultIs)
{
    const Flight flight = drop({.noise = 1, .sensorLag = true, .checksumErrors = 0.02, .spikes = 0.01});
    ASSERT_GT(flight.spikes.size(), 60U);
    for (std::size_t i = 0; i < flight.records.size(); ++i) {
        const Record& record = flight.records[i];
        for (const auto quantity : {&Record::pres, &Record::tdry, &Record::wspd}) {
            const bool spike = std::ranges::any_of(
                flight.spikes, [&](const Spike& s) { return s.index == i && s.quantity == quantity; });
            const bool flagged = quantity == &Record::wspd ? record.gpsError : record.ptuError;
            EXPECT_EQ(std::abs(record.*quantity - flight.truth[i].*quantity) > 1, spike || flagged) << i;
        }
    }
}

} // namespace
} // namespace veyra::test
