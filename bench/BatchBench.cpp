// A season's work in the window, with every product and the map. 1,000 soundings should take at most 11 times
// as long as 100, and a finished one should keep no more memory than its row and its station model need.
#include "apps/batchveyra/BatchSummary.h"
#include "apps/batchveyra/BatchVeyra.h"
#include "apps/batchveyra/FileTableWidget.h"
#include "db/SoundingDB.h"
#include "gui/qtutil/InitVeyraFiles.h"
#include "gui/qtutil/UserSettings.h"
#include "support/TempDir.h"
#include "support/flight/Formats.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace veyra::test {
namespace {

void chooseEverything(const TempDir& saveFolder, bool withMap)
{
    const InitVeyraFiles installer(batchSettingsName, false);
    RegistryXML registry(UserSettings(batchSettingsName).configPath().toStdString());
    BatchVeyraConfigSet config(registry);
    for (const OptionDefinition& option : batchOptions())
        if (option.type != Option::OPTION_TYPE::String)
            config.set(option.name, 1);
    config.set("BatchSaveLevels", withMap);
    config.set("BatchSaveDir", saveFolder.path());

    const SoundingDB db(saveFolder.file("soundings.sqlite"), SQLiteDB::readWrite | SQLiteDB::create);
    config.set("SoundingDBPath", db.dbPath());
    config.save(false);
}

/// Low drops, so that what a batch spends besides the soundings themselves stands out.
std::vector<std::string> writeDrops(const TempDir& dir, std::int64_t count)
{
    std::vector<std::string> paths;
    for (int number = 0; number < count; ++number) {
        const FlightPlan plan{.startHeight = 3000,
                              .lat = 10.0 + number % 30,
                              .lon = -90 + number / 20.0,
                              .rate = 2,
                              .noise = 1,
                              .seed = 1U + number};
        paths.push_back(dir.write("drop" + std::to_string(number), printKortu(drop(plan))));
    }
    return paths;
}

double heapMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

void season(benchmark::State& state)
{
    const TempDir inputs;
    const TempDir products;
    chooseEverything(products, state.range(1) != 0);
    BatchVeyra window;
    window.show();
    auto* table = window.findChild<FileTableWidget*>();

    // The first sounding loads the fonts and the BUFR tables.
    table->add(writeDrops(inputs, 1));
    window.process();
    table->add(writeDrops(inputs, state.range(0)));
    const double before = heapMegabytes();
    for ([[maybe_unused]] auto _ : state)
        window.process();

    if (window.findChild<BatchSummary*>()->count(FileTableWidget::FileItem::PATHSTATUS::Success) !=
        state.range(0))
        state.SkipWithError("not every sounding succeeded");
    state.counters["heap_MB"] = heapMegabytes();
    state.counters["kept_kB_per_file"] =
        1000 * (heapMegabytes() - before) / static_cast<double>(state.range(0));
}

BENCHMARK(season)
    ->ArgNames({"soundings", "map"})
    ->ArgsProduct({{100, 1000}, {0, 1}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace veyra::test
