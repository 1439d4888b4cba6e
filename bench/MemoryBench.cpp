// The peak memory of VeyraQC against the size of its input: a drop and a long ascent, whose memory should
// grow with their records, the ascent also with every product, and a bulletin of many TEMP reports, of which
// only the first is read.
#include "core/util/Strings.h"
#include "support/Environment.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace veyra::test {
namespace {

/// One report of a land station: standard levels, a few significant ones, a tropopause and no maximum wind.
std::string report(int station)
{
    const std::string number = std::to_string(10000 + station % 90000);
    return "TTAA 63001 " + number +
           " 99015 32058 13506 00140 29657 14510 92821 25250 16010 85548 21856 18012 70173 08458 22514 "
           "50586 09169 26519 40757 20964 27023 30960 35965 27531 25085 44562 27034 20232 53961 27538 15421 "
           "64166 27029 10670 71774 26522 88180 65370 26015 77999=\nTTBB 63008 " +
           number + " 00015 32058 11900 23636 22850 21856 33700 08458 44500 09169=\n";
}

std::string bulletin(std::int64_t reports)
{
    std::string text = "USUS01 KWBC 130000\n";
    for (std::int64_t i = 0; i < reports; ++i)
        text += report(static_cast<int>(i));
    return text;
}

struct Input {
    std::string (*make)(std::int64_t size);
    std::vector<std::string> products; ///< the options of the products that the input gives
    /// Whether memory grows with the size, which is a number of records: each costs what the peak gains
    /// over that of a flight of `fewRecords`.
    bool perRecord = true;
};

constexpr std::int64_t fewRecords = 1000;

const Input drops{[](std::int64_t records) {
                      return printKortu(drop({.recordCount = static_cast<std::size_t>(records), .noise = 1}));
                  },
                  {"--wmo=wmo"}};
const Input ascents{[](std::int64_t records) {
                        return printCsv(
                            ascent({.recordCount = static_cast<std::size_t>(records), .noise = 1}));
                    },
                    {"--wmo=wmo"}};
/// Each product is written to its file as it is made, and never held whole.
const Input ascentsWithEveryProduct{ascents.make,
                                    {"--jov=jov", "--frd=frd", "--csv=csv", "--dresk=dresk", "--wmo=wmo",
                                     "--netcdf=netcdf", "--svg=svg", "--bufr=bufr"}};
const Input bulletins{bulletin, {"--bufr=bufr"}, false};

/// kB. A child that the benchmark starts is credited with the benchmark's own peak, which generating the
/// input raises; time(1) is small, and reports the peak of the program that it runs.
long peakKilobytes(const std::vector<std::string>& command)
{
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M"};
    timed.insert(timed.end(), command.begin(), command.end());
    const ProcessResult result = runProcess(timed);
    if (result.status != 0)
        throw std::runtime_error(result.err);
    const std::string_view err = trimmed(result.err, "\n");
    return std::stol(std::string(err.substr(err.find_last_of('\n') + 1)));
}

void peakMemory(benchmark::State& state, const Input& input)
{
    const TempDir dir;
    const ScopedWorkingDir workingDir{dir.path()};
    const ScopedEnv configDir{"VEYRACONFIG", std::nullopt};
    dir.write("input", input.make(state.range(0)));
    const auto size = static_cast<double>(std::filesystem::file_size(dir.file("input")));

    const auto command = [&](const char* file) {
        std::vector<std::string> words{programPath("VeyraQC"), std::string("--input=") + file};
        words.insert(words.end(), input.products.begin(), input.products.end());
        return words;
    };
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, peakKilobytes(command("input")));
    state.counters["input_MB"] = size / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1000;

    if (!input.perRecord)
        return;
    dir.write("few", input.make(fewRecords));
    const long few = peakKilobytes(command("few"));
    state.counters["bytes_per_record"] =
        static_cast<double>(peak - few) * 1024 / static_cast<double>(state.range(0) - fewRecords);
}

BENCHMARK_CAPTURE(peakMemory, drop, drops)->Arg(6000)->Arg(24000)->Arg(72000)->Iterations(1);
BENCHMARK_CAPTURE(peakMemory, ascent, ascents)->Arg(6000)->Arg(48000)->Arg(192000)->Iterations(1);
BENCHMARK_CAPTURE(peakMemory, ascentWithEveryProduct, ascentsWithEveryProduct)
    ->Arg(6000)
    ->Arg(48000)
    ->Arg(200000)
    ->Arg(500000)
    ->Iterations(1);
BENCHMARK_CAPTURE(peakMemory, bulletin, bulletins)->Arg(200)->Arg(3000)->Arg(48000)->Iterations(1);

} // namespace
} // namespace veyra::test
