// How fast a race runs headless with the whole game's logic: a 90-second time challenge at 60 frames a second
// (goal: at least 3,000 simulated seconds per wall second), and one race frame with 14 traffic cars on the
// road (goal: at most 5 microseconds). bench/long_ride.sh and bench/ride_memory.sh time whole rides.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TrafficCar.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr int kTrafficCars = 14;
constexpr int kFrameLimit = 60 * 60;

// The game from its start scene to the main menu, then into races the way the menu starts them.
class Session {
public:
    Session() {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        platform::Prefs::Install(nullptr);
        // An age is stored, so the start-up shows no age window.
        platform::Prefs::Current().SetInt("UserAge", 30);
        content::Register(engine_);
        engine_.Scenes().LoadNow(0);
        for (int frame = 0; frame < kFrameLimit && !InScene("MainMenu"); ++frame)
            engine_.Step();
        input_.SetSensors(true, true);
    }
    ~Session() { engine::Log::SetSink({}); }

    // The race is loaded and its start roll is over.
    bool StartRace(Global::PlayModeType mode) {
        if (!TSVManager::instance) return false;
        engine::Random::Seed(5);
        Global::playModeType = mode;
        Global::sceneType = Global::suburbs;
        TSVManager::instance->CreateSpawnCarsTable();
        TSVManager::instance->CreateDifficultyData();
        Global::sceneToLoad = content::kRaceScenes[Global::suburbs];
        Global::loadingOperation = engine_.Scenes().LoadAsync("loader_scene");
        // The race before is still loaded until the new one replaces it.
        const engine::Ref<GameController> before = GameController::instance;
        auto racing = [&] { return Racing() && !before; };
        for (int frame = 0; frame < kFrameLimit && !racing(); ++frame)
            engine_.Step();
        return racing();
    }

    // A hand that tilts the phone slowly from side to side, so that the car changes lanes.
    void Frame(int frame) {
        const float tilt = 0.2f * std::sin(static_cast<float>(frame) * 0.02f);
        input_.SetTilt({tilt, -std::sqrt(1.0f - tilt * tilt), 0.0f});
        engine_.Step();
    }

    // Tops the traffic up to `count` cars in the lanes the player does not drive in, ahead of the player.
    void FillTraffic(int count) {
        GameController& race = *GameController::instance;
        const float playerX = race.playerObj->GetTransform().Position().x;
        const int lanes = static_cast<int>(race.tracks.size());
        for (int made = 0; race.carCount < count; ++made) {
            const auto lane = static_cast<std::size_t>(made % (lanes - 1));
            engine::Object* object = engine::Instantiate(race.trafficCars[made % race.trafficCars.size()]);
            TrafficCar& car = *object->GetComponent<TrafficCar>();
            car.backward = race.tracks[lane].backward;
            car.trackIndex = static_cast<int>(lane);
            const float y = object->GetTransform().Position().y;
            object->GetTransform().SetPosition(
                {playerX + 40.0f + 30.0f * static_cast<float>(made), y, race.tracks[lane].GetCenter()});
            race.carCount += 1;
        }
    }

    engine::Engine& Engine() { return engine_; }

private:
    bool InScene(const std::string& name) {
        return engine_.Scenes().ActiveScene().name == name && Global::loaderDone;
    }
    bool Racing() {
        const GameController* race = GameController::instance;
        return race && engine_.Scenes().ActiveScene().name == Global::sceneToLoad && !race->starting;
    }

    engine::Engine engine_;
    engine::ScriptedInput input_;
};

// One game for every benchmark run, as on a phone: the start-up runs once per launch.
Session& Game() {
    static Session session;
    return session;
}

void BM_TimeChallenge90Seconds(benchmark::State& state) {
    Session& session = Game();
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!session.StartRace(Global::time_challenge)) {
            state.SkipWithError("the race scene did not load");
            return;
        }
        state.ResumeTiming();
        int frame = 0;
        while (!GameController::instance->gameOver && frame < 2 * 90 * 60)
            session.Frame(frame++);
        simulated += frame * engine::Engine::DefaultFrameSeconds;
    }
    state.counters["simSecondsPerWallSecond"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeChallenge90Seconds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RaceFrameWith14TrafficCars(benchmark::State& state) {
    Session& session = Game();
    // The runs of this benchmark share a race while it lasts: the frames measured are those of a race under
    // way, not of its start.
    const GameController* running = GameController::instance;
    if ((!running || running->gameOver) && !session.StartRace(Global::time_challenge)) {
        state.SkipWithError("the race scene did not load");
        return;
    }
    GameController& race = *GameController::instance;
    // The player keeps to the rightmost lane; the traffic fills the others.
    engine::Transform& player = race.playerObj->GetTransform();
    player.SetPosition({player.Position().x, player.Position().y, race.tracks.back().GetCenter()});
    // The frame is timed by hand: pausing the library's timer reads the thread's CPU clock, a system call
    // that would add about a microsecond to every measured frame.
    for (auto _ : state) {
        session.FillTraffic(kTrafficCars);
        // The clock never runs out here: one frame of a running race is what is measured.
        race.gameTime = 90.0f;
        const auto start = std::chrono::steady_clock::now();
        session.Engine().Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["trafficCars"] = kTrafficCars;
    if (race.gameOver) state.SkipWithError("the race ended while it was measured");
}
BENCHMARK(BM_RaceFrameWith14TrafficCars)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
