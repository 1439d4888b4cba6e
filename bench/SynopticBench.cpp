// With 1,000 soundings, opening the window and Plot All should each take well under a second.
#include "core/levels/Levels.h"
#include "core/model/SndMetaData.h"
#include "db/LevelsDB.h"
#include "db/SpatiaLiteDB.h"
#include "gui/synoptic/SynopticWidget.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace veyra {
namespace {

/// A database file of dropsondes scattered over the North Atlantic.
struct Season {
    explicit Season(std::int64_t soundings)
    {
        db.atomically([&] {
            for (int number = 0; number < soundings; ++number)
                store(number);
            return true;
        });
    }

    std::string store(int number)
    {
        using enum LevelFieldId;
        Levels levels;
        for (const double pressure : {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150})
            levels.levels.push_back(Level(
                LevelType::Standard,
                {{Time, 1}, {Pres, pressure}, {Tdry, 5}, {RH, 80}, {Wspd, 30}, {Wdir, 70}, {Alt, 1500}}));
        levels.levels.push_back(
            Level(LevelType::SurfaceThermo, {{Time, 1}, {Pres, 1008}, {Tdry, 27}, {RH, 85}}));
        levels.levels.push_back(Level(LevelType::SurfaceWinds, {{Wspd, number % 60}, {Wdir, number % 360}}));

        SndMetaData meta{.day = 1 + number % 28, .month = 9, .year = 2024, .platformType = "Aircraft"};
        meta.launchLat.set(10 + number % 40);
        meta.launchLon.set(-90 + number / 20.0);
        const std::string path = "/season/drop" + std::to_string(number);
        if (const std::string error = storeSounding(db, path, meta, "Drop", &levels); !error.empty())
            throw std::runtime_error(error);
        return path;
    }

    test::TempDir dir;
    SoundingDB db{dir.file("soundings.sqlite"), SQLiteDB::readWrite | SQLiteDB::create};
    SpatiaLiteDB geo{SpatiaLiteDB::shippedPath()};
};

/// Lays out and paints, as the user would see it.
void present(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    window.repaint();
}

void togglePlotAll(QWidget& window)
{
    window.findChild<QPushButton*>("_selectAll")->click();
    present(window);
}

void openWindow(benchmark::State& state)
{
    Season season(state.range());
    for ([[maybe_unused]] auto _ : state) {
        SynopticWidget window(season.geo, &season.db, nullptr);
        present(window);
    }
}

void plotAll(benchmark::State& state)
{
    Season season(state.range());
    SynopticWidget window(season.geo, &season.db, nullptr);
    present(window);
    for ([[maybe_unused]] auto _ : state) {
        togglePlotAll(window);
        state.PauseTiming();
        togglePlotAll(window);
        state.ResumeTiming();
    }
}

/// What one more file of a batch costs while its map is hidden.
void storeAndPlotAnother(benchmark::State& state)
{
    Season season(state.range());
    SynopticWidget window(season.geo, &season.db, nullptr);
    window.findChild<QPushButton*>("_selectAll")->click();
    int number = static_cast<int>(state.range());
    for ([[maybe_unused]] auto _ : state) {
        window.addNewSounding(QString::fromStdString(season.store(number++)));
        QApplication::processEvents();
    }
}

BENCHMARK(openWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plotAll)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(storeAndPlotAnother)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace veyra
