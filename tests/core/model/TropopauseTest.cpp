#include "core/model/Tropopause.h"

#include <gmock/gmock.h>

#include <cmath>

namespace veyra {
namespace {

struct Layer {
    double top;       // m
    double lapseRate; // °C/km
};

/// The tropopause heights found by a sonde that samples every `step` metres at 6 m/s.
std::vector<double> tropopauses(const std::vector<Layer>& layers, double step, bool ascending)
{
    Series tdry, alt, pres;
    const double top = layers.back().top;
    for (double path = 0; path <= top; path += step) {
        const double z = ascending ? path : top - path;
        double t = 15;
        double base = 0;
        for (const Layer& layer : layers) {
            t -= layer.lapseRate * std::max(0.0, std::min(z, layer.top) - base) / 1000;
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

} // namespace
} // namespace veyra
