// The end of a race, from the menu's StartGame: (1) headless, what the end flow (revive offer declined, the
// results flow, the result window's cash and count-up) costs in wall time beyond stepping the same number of
// plain race frames (goal: at most 5 ms); (2) in a 1280 x 720 window under Mesa's software renderer, one
// frame of the result window counting up over the frozen race (goal: at least 120 frames a second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/SoftwareWindow.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gl/WindowBackend.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/ResultWindow.h"
#include "game/race/ReviveWindow.h"
#include "platform/prefs/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrameLimit = 60 * 60;

class Session {
public:
    explicit Session(bool window) {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        platform::Prefs::Install(nullptr);
        platform::Prefs::Current().SetInt("UserAge", 30);
        // Not the first race, the lesson of tilt steering done: the race starts after its roll.
        platform::Prefs::Current().SetInt("racesPlayed", 5);
        platform::Prefs::Current().SetInt("tutorialAutoTilt", 1);
        if (window) backend_ = bench::SoftwareWindow(engine_);
        content::Register(engine_);
        engine_.Scenes().LoadNow(0);
        for (int frame = 0; frame < kFrameLimit && !(InScene("MainMenu") && MenuController::instance);
             ++frame)
            engine_.Step();
    }
    ~Session() {
        if (backend_) backend_->Detach();
        engine::Log::SetSink({});
    }

    bool WindowOk() const { return backend_ && backend_->Ok(); }

    // A one_line race started by the menu hub, its start roll over.
    bool StartRace() {
        MenuController* menu = MenuController::instance;
        if (!menu) return false;
        engine::Random::Seed(5);
        Global::playModeType = Global::one_line;
        Global::isStoryMode = false;
        Global::sceneType = Global::suburbs;
        menu->StartGame();
        for (int frame = 0; frame < kFrameLimit && !Racing(); ++frame)
            engine_.Step();
        return Racing();
    }

    // Back to the menu, so that the next race starts from it.
    void LeaveRace() {
        Global::sceneToLoad = "MainMenu";
        Global::loadingOperation = engine_.Scenes().LoadAsync("loader_scene");
        for (int frame = 0; frame < kFrameLimit && !(InScene("MainMenu") && MenuController::instance);
             ++frame)
            engine_.Step();
    }

    // The race ends as a final crash ends it; returns the frames until the result window's count-up is done.
    int EndAndSettle() {
        GameController::instance->gameOver = true;
        GameInterface::instance->Invoke("OpenReviveWindow", 1.0f);
        int frames = 0;
        while (frames < kFrameLimit && !Settled()) {
            engine_.Step();
            ++frames;
        }
        return frames;
    }

    engine::Engine& Engine() { return engine_; }

private:
    bool InScene(const std::string& name) {
        return engine_.Scenes().ActiveScene().name == name && Global::loaderDone;
    }
    bool Racing() {
        const GameController* race = GameController::instance;
        return race && engine_.Scenes().ActiveScene().name == Global::sceneToLoad && !race->starting &&
               race->GameStarted;
    }
    static bool Settled() {
        const GameInterface* display = GameInterface::instance;
        if (!display || !display->resultWindow || !display->resultWindow->ActiveInHierarchy()) return false;
        return !display->resultWindow->GetComponent<ResultWindow>()->Counting();
    }

    std::unique_ptr<engine::gl::WindowBackend> backend_;
    engine::Engine engine_;
};

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_EndFlowBeyondTheRace(benchmark::State& state) {
    static Session session(false);
    double extra = 0.0;
    double flow = 0.0;
    int runs = 0;
    for (auto _ : state) {
        if (!session.StartRace()) {
            state.SkipWithError("no race from the menu");
            return;
        }
        // Some racing first, so that the window has cash to count.
        session.Engine().Run(5 * 60);
        const Clock::time_point endStart = Clock::now();
        const int frames = session.EndAndSettle();
        const Clock::duration endTook = Clock::now() - endStart;
        session.LeaveRace();
        // The same number of plain race frames, for the race's own share.
        if (!session.StartRace()) {
            state.SkipWithError("no second race from the menu");
            return;
        }
        const Clock::time_point raceStart = Clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            GameController::instance->gameTime = 90.0f;
            session.Engine().Step();
        }
        const Clock::duration raceTook = Clock::now() - raceStart;
        session.LeaveRace();
        flow += Millis(endTook);
        extra += Millis(endTook) - Millis(raceTook);
        ++runs;
    }
    state.counters["endFlowMs"] = flow / runs;
    state.counters["beyondRaceMs"] = extra / runs;
}
BENCHMARK(BM_EndFlowBeyondTheRace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ResultCountUpFrameInTheWindow(benchmark::State& state) {
    static Session session(true);
    if (!session.WindowOk()) {
        state.SkipWithError("no window");
        return;
    }
    if (!session.StartRace()) {
        state.SkipWithError("no race from the menu");
        return;
    }
    session.Engine().Run(5 * 60);
    GameController::instance->gameOver = true;
    GameInterface::instance->OpenReviveWindow();
    // Past the offer's countdown: the result window counts over the stopped race.
    for (int frame = 0; frame < 6 * 60 && !GameInterface::instance->resultWindow->ActiveInHierarchy();
         ++frame)
        session.Engine().Step();
    ResultWindow& window = *GameInterface::instance->resultWindow->GetComponent<ResultWindow>();
    for (auto _ : state) {
        // Every measured frame is one of the count-up.
        if (!window.Counting()) window.StartCounting();
        session.Engine().Step();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResultCountUpFrameInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
