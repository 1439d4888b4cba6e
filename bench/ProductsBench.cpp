// Each product of one QC table, written in memory (netCDF to a file), and the skew-T without a sounding: its
// background and the SVG text. A writer should cost a few milliseconds per thousand rows; the background a
// few milliseconds at most.
#include "core/config/VeyraConfigSet.h"
#include "core/control/EditorControl.h"
#include "core/control/Profile.h"
#include "core/products/Product.h"
#include "core/skewt/SkewT.h"
#include "core/skewt/SkewTAdapterSVG.h"
#include "support/flight/Formats.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>

namespace veyra::test {
namespace {

/// A drop of so many records after quality control and levels, as the products take it.
struct Table {
    explicit Table(std::int64_t records)
    {
        config.set("ResampleBufr", 0);
        std::istringstream in(printCsv(drop({.recordCount = static_cast<std::size_t>(records), .noise = 1})));
        control.getSounding("drop.csv", &in);
        if (!control.isValid())
            throw std::runtime_error(control.getSndfileErrorMsg());
        control.qcProcess();
        control.doLevels();
        profile = Profile::fromQC(control);
    }

    [[nodiscard]] ProductSource source() const { return {profile, control, control.levels()}; }

    Registry registry;
    VeyraConfigSet config{registry};
    EditorControl control{config, "Veyra bench"};
    Profile profile;
};

void product(benchmark::State& state, ProductFormat format)
{
    const Table table(state.range(0));
    for (auto _ : state) {
        std::ostringstream out;
        const SaveResult result = writeProduct(format, "product", out, table.source());
        if (!result)
            throw std::runtime_error(result.error);
        benchmark::DoNotOptimize(out);
    }
    state.counters["rows"] = static_cast<double>(table.profile.nRows());
}

void skewTBackground(benchmark::State& state)
{
    for (auto _ : state) {
        std::ostringstream out;
        skewt::SkewTAdapterSVG svg(out, 700, 1000, 4);
        const skewt::SkewT diagram(svg, {}, 20, {});
        benchmark::DoNotOptimize(out);
    }
}

BENCHMARK_CAPTURE(product, dresk, ProductFormat::Dresk)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(product, jov, ProductFormat::JOV)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(product, csv, ProductFormat::Csv)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(product, frd, ProductFormat::FRD)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(product, netcdf, ProductFormat::Netcdf)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(product, bufr, ProductFormat::Bufr)->Arg(7000)->Unit(benchmark::kMillisecond);
BENCHMARK(skewTBackground)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace veyra::test
