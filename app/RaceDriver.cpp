#include "app/RaceDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/HeadlessBoot.h"
#include "app/PlatformSetup.h"
#include "app/RaceBot.h"
#include "app/WindowApp.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "platform/device/Device.h"
#include "platform/device/Sharing.h"
#include "platform/files/Files.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// Frames the way from the menu into the race may take (scene loads take a few frames each).
constexpr int kLoadFrameLimit = 600;
// A race without an end of its own (free_mode) and without --seconds stops after an hour.
constexpr double kLongestRaceSeconds = 3600.0;

struct RaceResult {
    long frames = 0;
    double simSeconds = 0.0;
    std::string end;
};

bool Owned(Global::SceneType location) {
    if (location == Global::suburbs || location == Global::desert) return true;
    return platform::Prefs::Current().GetInt(std::string(Global::Name(location)), 0) == 1;
}

// The menu's own start of a race; the daily race draws an owned location as the menu does.
void StartFromMenu(engine::Engine& engine, const RaceOptions& options) {
    Global::playModeType = options.mode;
    Global::isStoryMode = false;
    TSVManager& tables = *TSVManager::instance;
    tables.CreateSpawnCarsTable();
    tables.CreateDifficultyData();
    if (options.location) {
        Global::sceneType = *options.location;
    } else if (options.mode == Global::daily_race) {
        do {
            Global::sceneType = static_cast<Global::SceneType>(engine::Random::Range(0, 4));
        } while (!Owned(Global::sceneType));
    } else {
        Global::sceneType = Global::suburbs;
    }
    Global::sceneToLoad = content::kRaceScenes[Global::sceneType];
    Global::loadingOperation = engine.Scenes().LoadAsync("loader_scene");
    Global::IncreaseRacesPlayed();
}

bool InRace(engine::Engine& engine) {
    return GameController::instance && engine.Scenes().ActiveScene().name == Global::sceneToLoad;
}

std::string EndOf(const GameController& race) {
    const bool timed =
        Global::playModeType == Global::time_challenge || Global::playModeType == Global::daily_race;
    if (timed && race.gameTime < 0.0f) return "clock";
    if (Global::isStoryMode) return race.StageWon() ? "finish" : "clock";
    return "crash";
}

// With a window the player drives and the race runs until the window closes (or its frame count is
// reached): a race that ends stays on screen, in its end state, until the player leaves. Without one the bot
// drives and the run stops at the race's end.
RaceResult Drive(engine::Engine& engine, RaceBot& bot, double secondsLimit, WindowSession* window) {
    const long frameLimit = static_cast<long>(secondsLimit / engine::Engine::DefaultFrameSeconds + 0.5);
    RaceResult result;
    result.end = "seconds";
    bool over = false;
    while (result.frames < frameLimit) {
        if (window && window->Done()) break;
        if (!window) bot.Drive();
        engine.Step();
        if (!over) ++result.frames;
        const GameController* race = GameController::instance;
        if (!race) {
            if (!over) result.end = "left";
            break;
        }
        if (race->gameOver && !over) {
            result.end = EndOf(*race);
            over = true;
            if (!window) break;
        }
    }
    result.simSeconds = static_cast<double>(result.frames) * engine::Engine::DefaultFrameSeconds;
    return result;
}

// JSON has no NaN or infinity; such a value is reported as null rather than as text no reader takes.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string Describe(const RaceOptions& options, const RaceResult& result, double wallSeconds) {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    const int bestCombo = car ? std::max(static_cast<int>(car->maxCombo), car->overTakedCurrent) : 0;
    // The crash that ends a race takes the last life, which the car does not count down.
    // In the modes that do not end on lives the count runs on below 0.
    const int livesLeft = std::max(PlayerCarControl::Life_amount - (result.end == "crash" ? 1 : 0), 0);
    static const char* const kModes[] = {"one_line", "two_line", "time_challenge", "free_mode", "daily_race"};
    return std::string("{\"mode\":\"") + kModes[options.mode] +
           "\",\"seed\":" + std::to_string(options.seed) + ",\"simSeconds\":" + Number(result.simSeconds) +
           ",\"frames\":" + std::to_string(result.frames) +
           ",\"score\":" + Number(race ? race->score : 0.0f) +
           ",\"distance\":" + Number(race ? race->distanceTravelled : 0.0f) +
           ",\"nearMisses\":" + std::to_string(car ? car->overTaked : 0) +
           ",\"oncomingNearMisses\":" + std::to_string(car ? car->overTakedOncoming : 0) +
           ",\"wrongWaySeconds\":" + Number(race ? race->oppositeDirectionTime : 0.0f) +
           ",\"bestCombo\":" + std::to_string(bestCombo) +
           ",\"crashes\":" + std::to_string(race ? race->crashes : 0) +
           ",\"livesLeft\":" + std::to_string(livesLeft) +
           ",\"topSpeed\":" + Number(car ? car->maxSpeedInGame : 0.0f) + ",\"end\":\"" + result.end +
           "\",\"wallSeconds\":" + Number(wallSeconds) + "}";
}

// From the main menu into the race and through it; prints the result line.
int PlayRace(engine::Engine& engine, const RaceOptions& options,
             std::chrono::steady_clock::time_point wallStart, WindowSession* window) {
    // The player's controls, chosen in the settings: the given steering with automatic throttle.
    platform::Prefs::Current().SetInt(Keys::steering, options.steering);
    platform::Prefs::Current().SetInt(Keys::acceleration, 0);
    // The race draws from the seed alone, however long the start-up took.
    engine::Random::Seed(options.seed);
    RaceBot bot(options.steering, options.straight);
    bot.DriveOnOncomingSide(options.oncoming);
    StartFromMenu(engine, options);
    for (int frame = 0; frame < kLoadFrameLimit && !InRace(engine); ++frame)
        engine.Step();
    if (!InRace(engine)) {
        std::fprintf(stderr, "error: the race scene %s did not load\n", Global::sceneToLoad.c_str());
        return 1;
    }
    const double limit = options.seconds > 0.0 ? options.seconds : kLongestRaceSeconds;
    const RaceResult result = Drive(engine, bot, limit, window);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s\n", Describe(options, result, wall).c_str());
    return result.end == "left" ? 1 : 0;
}

}  // namespace

int RunRace(const RaceOptions& options) {
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s%s", options.error.c_str(), Usage(), RaceUsage());
        return 2;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const Options& program = options.program;
    std::string error;
    if (!SetUpPlatform(program, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    platform::Sharing::SetHeadless(true);
    ApplyLanguage(program);
    engine::Random::Seed(options.seed);

    int status = 0;
    {
        engine::Engine engine;
        engine.AddHook(engine::FramePhase::EndOfFrame, [] { platform::Prefs::Current().CommitFrame(); });
        content::Register(engine);
        std::optional<WindowSession> window;
        if (!program.headless) window.emplace(engine, program.window);
        if (window && !window->Ok()) {
            std::fprintf(stderr, "error: %s\n", window->Error().c_str());
            status = 1;
        } else if (const BootResult boot = BootToMainMenu(engine, program); boot.reachedMenu) {
            status = PlayRace(engine, options, wallStart, window ? &*window : nullptr);
        } else {
            std::fprintf(stderr, "error: %s\n", boot.error.c_str());
            status = 1;
        }
        if (window && window->Ok() && window->Finish() != 0) status = 1;
        engine.Quit();
    }
    platform::Prefs::Current().Save();
    return status;
}
