// What the stage map costs headless: one frame of the menu with the map open (clouds drifting, far pins and
// clouds switched off; goal: at most 20 microseconds), the same while the map is dragged to and fro (goal:
// at most 25 microseconds), and building the map's land (goal: at most 10 milliseconds, paid once when the
// menu loads). The window's drawing of the map is measured with `--stats` in the window.
#include <benchmark/benchmark.h>

#include "bench/QuietLaunch.h"
#include "content/Content.h"
#include "content/menus/StageMapArt.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/menus/MenuController.h"
#include "game/menus/stage/PanStageCamera.h"

namespace {

constexpr int kFrameLimit = 60 * 60;

// Boots to the menu and opens the stage map; the map's pan camera, or null when that failed.
PanStageCamera* OpenMap(engine::Engine& engine) {
    engine.Scenes().LoadNow(0);
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        engine.Step();
        if (MenuController* hub = MenuController::instance; hub && hub->StartedUp()) break;
    }
    MenuController* hub = MenuController::instance;
    if (!hub || !hub->StartedUp()) return nullptr;
    engine.Run(120);
    hub->OpenStageSelect();
    engine.Run(120);
    return PanStageCamera::instance.Get();
}

void BM_StageMapFrame(benchmark::State& state) {
    bench::QuietLaunch();
    engine::Engine engine;
    content::Register(engine);
    if (!OpenMap(engine)) {
        state.SkipWithError("the stage map did not open");
        return;
    }
    for (auto _ : state)
        engine.Step();
    engine::Log::SetSink({});
}
BENCHMARK(BM_StageMapFrame)->Unit(benchmark::kMicrosecond);

void BM_StageMapDragged(benchmark::State& state) {
    bench::QuietLaunch();
    engine::Engine engine;
    content::Register(engine);
    PanStageCamera* map = OpenMap(engine);
    if (!map) {
        state.SkipWithError("the stage map did not open");
        return;
    }
    // Across the whole map and back, so that pins and clouds keep switching on and off.
    int step = 0;
    map->OnBeginDrag();
    for (auto _ : state) {
        map->OnDrag({(step++ / 400) % 2 == 0 ? -12.0f : 12.0f, 1.0f});
        engine.Step();
    }
    map->OnEndDrag();
    engine::Log::SetSink({});
}
BENCHMARK(BM_StageMapDragged)->Unit(benchmark::kMicrosecond);

void BM_StageMapBuild(benchmark::State& state) {
    engine::Engine engine;
    std::vector<int> locations;
    for (int stage = 0; stage < 60; ++stage)
        locations.push_back(stage / 15);
    for (auto _ : state) {
        const content::StageMapLayout layout = content::LayOutStageMap(60, locations);
        engine::Object& map = engine::CreateObject("Map");
        benchmark::DoNotOptimize(content::BuildStageMapLand(map, layout));
        state.PauseTiming();
        engine::Destroy(&map);
        engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageMapBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
