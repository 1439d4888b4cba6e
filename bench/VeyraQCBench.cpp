// The whole job, as one process: read, QC, levels and all eight products. On 6,000 records it should take
// at most half of what ecCodes needs to unpack and pack its BUFR product; eight times the records should
// take at most ten times as long, in under 150 MB. With VEYRA_BENCH_BASELINE naming another VeyraQC, such as
// one built before a change, the whole job is timed with that one too: with --benchmark_repetitions and
// --benchmark_enable_random_interleaving=true the two take turns, so that both meet the same machine.
#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <benchmark/benchmark.h>
#include <eccodes.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace veyra::test {
namespace {

/// A working directory with a drop that needs quality control.
struct Job {
    explicit Job(std::int64_t records)
    {
        dir.write("drop", printKortu(drop({.recordCount = static_cast<std::size_t>(records),
                                           .noise = 1,
                                           .sensorLag = true,
                                           .cabinWarm = true,
                                           .checksumErrors = 0.01,
                                           .spikes = 0.005})));
    }

    /// Returns the peak memory in kB.
    long run(const std::string& program = programPath("VeyraQC")) const
    {
        const ProcessResult result = runProcess({program, "--input=drop", "-o", "ResampleBufr=0", "--jov=jov",
                                                 "--frd=frd", "--csv=csv", "--dresk=dresk", "--wmo=wmo",
                                                 "--netcdf=netcdf", "--svg=svg", "--bufr=bufr"});
        if (result.status != 0)
            throw std::runtime_error(result.err);
        return result.peakKilobytes;
    }

    TempDir dir;
    ScopedWorkingDir workingDir{dir.path()};
    ScopedEnv configDir{"VEYRACONFIG", std::nullopt};
};

void wholeJobOf(benchmark::State& state, const std::string& program)
{
    const Job job(state.range(0));
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, job.run(program));
    state.counters["peak_MB"] = static_cast<double>(peak) / 1000;
}

void wholeJob(benchmark::State& state)
{
    wholeJobOf(state, programPath("VeyraQC"));
}

void unpackAndPack(std::string_view message)
{
    const std::unique_ptr<codes_handle, int (*)(codes_handle*)> handle(
        codes_handle_new_from_message_copy(nullptr, message.data(), message.size()), codes_handle_delete);
    if (!handle || codes_set_long(handle.get(), "unpack", 1) != 0 ||
        codes_set_long(handle.get(), "pack", 1) != 0)
        throw std::runtime_error("ecCodes cannot read the BUFR product");
}

void ecCodesUnpackAndPack(benchmark::State& state)
{
    const Job job(state.range(0));
    job.run();
    const std::string product = job.dir.read("bufr");
    const std::string message = product.substr(product.find("BUFR"));

    unpackAndPack(message); // loads its tables
    for (auto _ : state)
        unpackAndPack(message);
}

// In this order: the peak memory of a child is never reported below that of its parent, which ecCodes raises.
BENCHMARK(wholeJob)->Arg(6000)->Arg(48000)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const benchmark::internal::Benchmark* const baseline = [] {
    const char* program = std::getenv("VEYRA_BENCH_BASELINE");
    if (!program || !*program)
        return static_cast<benchmark::internal::Benchmark*>(nullptr);
    return benchmark::RegisterBenchmark("wholeJobBaseline", wholeJobOf, std::string(program))
        ->Arg(6000)
        ->Arg(48000)
        ->UseRealTime()
        ->MinTime(2)
        ->Unit(benchmark::kMillisecond);
}();
BENCHMARK(ecCodesUnpackAndPack)->Arg(6000)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace veyra::test
