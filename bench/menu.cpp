// How the main menu runs headless: one frame of the menu scene with every pane and popup built and the hub's
// timers running (goal: at most 30 microseconds), and a boot from the start scene to "MainMenu" with an age
// stored (goal: at most 150 milliseconds).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/game/AdManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr int kFrameLimit = 60 * 60;

void Quiet() {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    platform::Prefs::Install(nullptr);
    // An age and the first-launch answers are stored: the boot shows no age window and the menu no prompt.
    platform::Prefs::Current().SetInt("UserAge", 30);
    platform::Prefs::Current().SetInt("LangTut", 1);
    platform::Prefs::Current().SetInt(Global::PrefKeyNames::gpsLogin, 1);
    Global::loaderDone = false;
    MenuController::firstTime = true;
    // Each run has an engine of its own: the ad facade of the last one is gone.
    AdManager::ResetForTests();
    Zarn::Ads::AgeTagManager::isConfigSet = false;
}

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
    Quiet();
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
        Quiet();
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
