// How the main menu runs headless: one frame of the menu scene with every pane and popup built and the hub's
// timers running (goal: at most 30 microseconds), and a boot from the start scene to "MainMenu" with an age
// stored (goal: at most 150 milliseconds).
#include <benchmark/benchmark.h>

#include "bench/QuietLaunch.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/menus/MenuController.h"

namespace {

constexpr int kFrameLimit = 60 * 60;

// Steps until the hub has opened its first pane; the frames it took.
int BootToMenu(engine::Engine& engine) {
    engine.Scenes().LoadNow(0);
    for (int frame = 1; frame <= kFrameLimit; ++frame) {
        engine.Step();
        if (MenuController* hub = MenuController::instance; hub && hub->StartedUp()) return frame;
    }
    return -1;
}

void BM_MenuFrame(benchmark::State& state) {
    bench::QuietLaunch();
    engine::Engine engine;
    content::Register(engine);
    if (BootToMenu(engine) < 0) {
        state.SkipWithError("the menu did not start");
        return;
    }
    // The loader gone and the blocker lifted: the menu a player sees.
    engine.Run(120);
    for (auto _ : state)
        engine.Step();
    engine::Log::SetSink({});
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_BootToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        bench::QuietLaunch();
        engine::Engine engine;
        content::Register(engine);
        if (BootToMenu(engine) < 0) state.SkipWithError("the menu did not start");
        state.PauseTiming();
        engine.Quit();
        state.ResumeTiming();
    }
    engine::Log::SetSink({});
}
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
