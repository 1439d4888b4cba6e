#include "core/model/Tropopause.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <random>

namespace veyra {
namespace {

struct Layer {
    double top;        // m
    double lapseRate;  // °C/km
    double ripple = 0; // °C, amplitude of gravity waves 1.5 km long; the layer holds whole half waves
};

/// The tropopause heights found by a sonde that samples every `step` metres at 6 m/s, with a sensor
/// noise of `noise` °C.
std::vector<double> tropopauses(const std::vector<Layer>& layers, double step, bool ascending,
                                double noise = 0)
{
    constexpr double waveLength = 1500;
    std::mt19937_64 random(16);
    std::normal_distribution<double> standard;
    Series tdry, alt, pres;
    const double top = layers.back().top;
    for (double path = 0; path <= top; path += step) {
        const double z = ascending ? path : top - path;
        double t = 15 + noise * standard(random);
        double base = 0;
        for (const Layer& layer : layers) {
            t -= layer.lapseRate * std::max(0.0, std::min(z, layer.top) - base) / 1000;
            if (z > base && z < layer.top)
                t += layer.ripple * std::sin(2 * std::numbers::pi * (z - base) / waveLength);
            base = layer.top;
        }
        tdry.appendValue(t, path / 6);
        alt.appendValue(z, path / 6);
        pres.appendValue(1013 * std::exp(-z / 7300), path / 6);
    }
    std::vector<double> heights = Tropopause(tdry, alt, pres, 60, ascending).tropTimes();
    for (double& height : heights)
        height = *alt.interpolate(height, 60);
    return heights;
}

TEST(Tropopause, IsFoundWhereTheCoolingEnds)
{
    const struct {
        const char* name;
        std::vector<Layer> layers;
        double step;
        std::vector<double> heights;
    } cases[] = {
        {"standard", {{11000, 6.5}, {20000, 0}}, 6, {11000}},
        {"coarse samples", {{11000, 6.5}, {20000, 0}}, 60, {11000}},
        {"double", {{10000, 6.5}, {13000, 0}, {16000, 5}, {20000, -1}}, 6, {10000, 16000}},
        {"shallow inversion", {{7000, 6.5}, {7300, -1}, {12000, 6.5}, {20000, 0}}, 6, {12000}},
        {"below 500 hPa", {{4000, 6.5}, {20000, 0}}, 6, {4000}},
        {"low, under a steep layer", {{4000, 6.5}, {19000, 0}, {20000, 6.5}}, 6, {}},
        {"under 2 km of data above it", {{11000, 6.5}, {12500, 0}}, 6, {}},
        {"short of 200 hPa", {{8000, 6.5}, {11000, 0}}, 6, {}},
    };
    for (const auto& c : cases)
        for (const bool ascending : {true, false})
            EXPECT_THAT(tropopauses(c.layers, c.step, ascending),
                        testing::Pointwise(testing::DoubleNear(200), c.heights))
                << c.name << (ascending ? ", rising" : ", falling");
}

// A further tropopause needs air between the two that cools by more than 3 °C/km over a whole kilometre.
TEST(Tropopause, FurtherOnesNeedATroposphereBetween)
{
    const struct {
        const char* name;
        std::vector<Layer> layers;
        std::vector<double> heights;
    } cases[] = {
        // Waves of 0.8 °C cool the air by up to 3.4 °C/km, but by no more than 1.6 °C over a kilometre.
        {"rippled stratosphere", {{11000, 6.5}, {20000, 0, 0.8}}, {11000}},
        // 5 °C/km for 500 m or for 800 m: 2.5 °C or 4 °C over the kilometre from 13 km.
        {"cooling 500 m deep", {{11000, 6.5}, {13000, 0}, {13500, 5}, {20000, 0}}, {11000}},
        {"cooling 800 m deep", {{11000, 6.5}, {13000, 0}, {13800, 5}, {20000, 0}}, {11000, 13800}},
        {"three at most",
         {{8000, 6.5}, {10000, 0}, {12000, 6}, {14000, 0}, {16000, 6}, {18000, 0}, {20000, 6}, {23000, 0}},
         {8000, 12000, 16000}},
    };
    for (const auto& c : cases)
        for (const bool ascending : {true, false})
            EXPECT_THAT(tropopauses(c.layers, 6, ascending, 0.05),
                        testing::Pointwise(testing::DoubleNear(200), c.heights))
                << c.name << (ascending ? ", rising" : ", falling");
}

} // namespace
} // namespace veyra
