// Balance tables: the launch's start step that loads all 24 shipped tables (goal: at most 3 ms), on a first
// launch (which writes the cache files) and later ones, parsing them alone, and typical accessor calls on the
// shipped data (goal: at most 1 microsecond each).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "platform/files/Files.h"
#include "platform/prefs/Prefs.h"

namespace fs = std::filesystem;

namespace {

const char* const kTableFiles[] = {
    "motorcycles.txt",
    "daily_rewards.txt",
    "sku.txt",
    "shop.txt",
    "popup.txt",
    "maps.txt",
    "cash_mode.txt",
    "steering.txt",
    "buy_order.txt",
    "traffic.txt",
    "difficulty.txt",
    "score.txt",
    "camera_and_animations.txt",
    "one_wheel_mechanic.txt",
    "curved_world.txt",
    "stage_difficulty.txt",
    "stage_missions.txt",
    "stage_stars.txt",
    "starter_packs.txt",
    "rubber_banding.txt",
    "energy.txt",
    "ad_slider.txt",
    "animations.txt",
    "CarRotation.txt",
};

// A data folder of the benchmark's own, so the launch writes its cache files there.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "kd-bench-tables-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        platform::Files::SetDataDir(folder_);
        platform::Prefs::Install(nullptr);
    }
    ~DataFolder() {
        platform::Files::SetDataDir({});
        fs::remove_all(folder_);
    }

private:
    fs::path folder_;
};

struct Launch {
    engine::Engine engine;
    TSVManager* tables = nullptr;

    Launch() {
        engine::Object& object = engine::CreateObject("Data");
        CarCatalogue::Author(object.AddComponent<CarsData>());
        tables = &object.AddComponent<TSVManager>();
    }
};

// The start step of a launch after the first: every table read, parsed and compared with its cache file.
void StartLoadOfAllTables(benchmark::State& state) {
    DataFolder folder;
    {
        Launch first;
        first.engine.Step();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto launch = std::make_unique<Launch>();
        state.ResumeTiming();
        launch->engine.Step();
        state.PauseTiming();
        if (launch->tables->_CarRotationData.empty()) state.SkipWithError("the tables did not load");
        launch.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartLoadOfAllTables)->Unit(benchmark::kMillisecond);

// The very first launch also writes the 24 cache files, each flushed to disk.
void StartLoadOfAllTablesOnFirstLaunch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<DataFolder>();
        auto launch = std::make_unique<Launch>();
        state.ResumeTiming();
        launch->engine.Step();
        state.PauseTiming();
        launch.reset();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartLoadOfAllTablesOnFirstLaunch)->Unit(benchmark::kMillisecond)->Iterations(20);

void ParseAllTables(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* file : kTableFiles) {
        const std::string name(file);
        texts.emplace_back(name, engine::Resources::LoadText(name.substr(0, name.rfind('.'))).value_or(""));
    }
    for (auto _ : state) {
        for (const auto& [file, text] : texts) {
            std::vector<TSVManager::TSVData> rows;
            if (!TSVManager::ParseTable(file, text, rows)) state.SkipWithError("a table did not parse");
            benchmark::DoNotOptimize(rows.data());
        }
    }
}
BENCHMARK(ParseAllTables)->Unit(benchmark::kMicrosecond);

// Accessors as the garage and the race call them, on the last rows of their tables (the longest searches).
void Accessors(benchmark::State& state) {
    DataFolder folder;
    Launch launch;
    launch.engine.Step();
    const TSVManager& tables = *launch.tables;
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                benchmark::DoNotOptimize(tables.GetSpeedUpgradePrice(13, 2));
                break;
            case 1:
                benchmark::DoNotOptimize(tables.GetVelocityMax(14, 3));
                break;
            case 2:
                benchmark::DoNotOptimize(tables.StageInitTime(59));
                break;
            default:
                benchmark::DoNotOptimize(tables.BonusGas(40));
                break;
        }
    }
    state.SetLabel(state.range(0) == 0   ? "GetSpeedUpgradePrice"
                   : state.range(0) == 1 ? "GetVelocityMax"
                   : state.range(0) == 2 ? "StageInitTime"
                                         : "BonusGas");
}
BENCHMARK(Accessors)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);

}  // namespace
