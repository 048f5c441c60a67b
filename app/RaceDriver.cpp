#include "app/RaceDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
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
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/race/DailyQuest.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/ResultBonusWindow.h"
#include "game/race/ResultWindow.h"
#include "game/race/ReviveWindow.h"
#include "game/race/StageController.h"
#include "game/race/StageSummary.h"
#include "game/race/StarsController.h"
#include "game/race/TutorialController.h"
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

// Simulated seconds the end of a race may take: the revive offer, the results flow and the count-up.
constexpr double kEndWindowsSeconds = 60.0;
constexpr int kSoft = 0;

struct RaceResult {
    long frames = 0;
    double simSeconds = 0.0;
    std::string end;
    bool revived = false;
    // The first-race lesson ran in this race.
    bool lesson = false;
    int softBefore = 0;
    // The largest x the player's car stood at after a frame: the world moves back toward the origin on
    // long rides, so however far the car goes this stays near the recentring threshold.
    double maxX = -std::numeric_limits<double>::infinity();
};

// The menu's own start of a race; the daily race draws an owned location as the menu does.
// The menu's own start of a race (the hub's StartGame, which draws the daily race's location); a story stage
// is picked on the map first, which takes the stage's fuel. False without a menu to start from.
bool StartFromMenu(const RaceOptions& options) {
    MenuController* menu = MenuController::instance;
    if (!menu) return false;
    Global::playModeType = options.mode;
    Global::isStoryMode = options.story;
    if (options.story) {
        // The map's pin of the stage; its data outlives the menu in the current stage.
        engine::Object& pin = engine::CreateObject("StagePin");
        auto& stage = pin.AddComponent<StageController>();
        stage.SetStageID(options.stage - 1);
        stage.SelectStage();
        Global::RemoveFuel(TSVManager::instance->GasCost(StageController::s_currentStageID));
    } else {
        Global::sceneType = options.location.value_or(Global::suburbs);
    }
    menu->StartGame();
    return true;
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

// Answers the revive offer as the options ask: a tap on the chosen offer, or nothing (its countdown runs
// out).
void AnswerRevive(RaceBot& bot, RaceOptions::Revive revive) {
    const GameInterface* display = GameInterface::instance;
    const ReviveWindow* offer = display ? display->reviveWindow.Get() : nullptr;
    if (!offer || !offer->GetObject().ActiveInHierarchy()) return;
    if (offer->_Popup && offer->_Popup->GetObject().ActiveInHierarchy()) {
        if (engine::Transform* ok = offer->_Popup->GetTransform().Find("OkButton")) bot.Tap(ok->GetObject());
        return;
    }
    const engine::Ref<engine::Object>* button = nullptr;
    switch (revive) {
        case RaceOptions::Revive::hard:
            button = &offer->_HardRevive;
            break;
        case RaceOptions::Revive::video:
            button = &offer->_VideoRevive;
            break;
        case RaceOptions::Revive::free:
            button = &offer->_TutorialRevive;
            break;
        case RaceOptions::Revive::none:
            return;
    }
    if (*button) bot.Tap(**button);
}

// With a window the player drives and the race runs until the window closes (or its frame count is
// reached): a race that ends stays on screen, in its end state and its windows, until the player leaves.
// Without one the bot drives, answers the revive offer and the run stops once the results have settled.
// The frames counted are the race's own, not those of its end.
RaceResult Drive(engine::Engine& engine, RaceBot& bot, const RaceOptions& options, double secondsLimit,
                 WindowSession* window) {
    const long frameLimit = static_cast<long>(secondsLimit / engine::Engine::DefaultFrameSeconds + 0.5);
    const long endFrames = static_cast<long>(kEndWindowsSeconds / engine::Engine::DefaultFrameSeconds);
    RaceResult result;
    result.end = "seconds";
    result.softBefore = RaceServices::GetMoney(kSoft);
    const long pauseFrame = static_cast<long>(options.pauseAfter / engine::Engine::DefaultFrameSeconds + 0.5);
    bool over = false;
    long stepped = 0;
    long endedAt = 0;
    while (true) {
        if (window && window->Done()) break;
        if (!over && result.frames >= frameLimit) break;
        if (!window && over && stepped >= endedAt + endFrames) break;
        if (!window || options.bot) {
            bot.Drive();
            // One revive per run: a later end of the same race declines the offer.
            if (over && !result.revived) AnswerRevive(bot, options.revive);
            if (pauseFrame > 0 && result.frames == pauseFrame && !over) bot.PressBack();
        }
        engine.Step();
        ++stepped;
        if (!over) ++result.frames;
        // A video the driver chose plays for one frame and rewards.
        if (RaceServices::StandIn().playing) RaceServices::FinishVideo();
        if (const GameInterface* display = GameInterface::instance)
            if (const TutorialController* taught = display->tutorialController.Get();
                taught && taught->Running())
                result.lesson = true;
        const GameController* race = GameController::instance;
        if (!race) {
            if (!over) result.end = "left";
            break;
        }
        if (const PlayerCarControl* car = race->playerObj.Get())
            result.maxX = std::max(result.maxX, static_cast<double>(car->GetTransform().Position().x));
        if (race->gameOver && !over) {
            result.end = EndOf(*race);
            over = true;
            endedAt = stepped;
        } else if (over && !race->gameOver) {
            result.revived = true;
            over = false;
        }
        if (over && !window && RaceResultsSettled()) break;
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

// The story stage's fields of the result line: the stage number, the stars won, whether it was won and
// the missions reached.
std::string StageFields(const RaceOptions& options) {
    if (!options.story) return {};
    const GameInterface* display = GameInterface::instance;
    const StageSummary* summary =
        display && display->resultSummary ? display->resultSummary->GetComponent<StageSummary>() : nullptr;
    const bool shown = summary && display->resultSummary->ActiveInHierarchy();
    return ",\"stage\":" + std::to_string(options.stage) +
           ",\"stars\":" + std::to_string(shown ? summary->stars : 0) +
           ",\"won\":" + (shown && summary->won ? "true" : "false") +
           ",\"missions\":" + std::to_string(shown ? summary->missionsDone : 0);
}

std::string Describe(const RaceOptions& options, const RaceResult& result, double wallSeconds) {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    const int bestCombo = car ? std::max(static_cast<int>(car->maxCombo), car->overTakedCurrent) : 0;
    // The crash that ends a race takes the last life, which the car does not count down.
    // In the modes that do not end on lives the count runs on below 0.
    const int livesLeft = std::max(PlayerCarControl::Life_amount - (result.end == "crash" ? 1 : 0), 0);
    static const char* const kModes[] = {"one_line", "two_line", "time_challenge", "free_mode", "daily_race"};
    const int soft = RaceServices::GetMoney(kSoft);
    return std::string("{\"mode\":\"") + (options.story ? "story" : kModes[options.mode]) +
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
           ",\"topSpeed\":" + Number(car ? car->maxSpeedInGame : 0.0f) + ",\"maxX\":" + Number(result.maxX) +
           ",\"end\":\"" + result.end + "\",\"cash\":" + std::to_string(soft - result.softBefore) +
           ",\"soft\":" + std::to_string(soft) + ",\"revived\":" + (result.revived ? "true" : "false") +
           ",\"lesson\":" + (result.lesson ? "true" : "false") + StageFields(options) +
           ",\"wallSeconds\":" + Number(wallSeconds) + "}";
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
    // The map plays only unlocked stages (the first always is).
    if (options.story && options.stage > 1 && StarsController::GetStars(options.stage - 1) < 0) {
        std::fprintf(stderr, "error: story stage %d is locked\n", options.stage);
        return 3;
    }
    if (!options.story && options.mode == Global::daily_race) {
        // The menu's daily panel: once per calendar day.
        if (const auto lock = DailyQuest::StoredLock()) {
            std::fprintf(stderr, "error: the daily race is locked until %s\n",
                         DateTimeText::Format(*lock).c_str());
            return 3;
        }
        DailyQuest::Lock();
    }
    if (!StartFromMenu(options)) {
        std::fprintf(stderr, "error: the main menu has no hub to start a race from\n");
        return 1;
    }
    for (int frame = 0; frame < kLoadFrameLimit && !InRace(engine); ++frame)
        engine.Step();
    if (!InRace(engine)) {
        std::fprintf(stderr, "error: the race scene %s did not load\n", Global::sceneToLoad.c_str());
        return 1;
    }
    const double limit = options.seconds > 0.0 ? options.seconds : kLongestRaceSeconds;
    if (options.revive == RaceOptions::Revive::video) RaceServices::StandIn().ready = true;
    const RaceResult result = Drive(engine, bot, options, limit, window);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s\n", Describe(options, result, wall).c_str());
    return result.end == "left" ? 1 : 0;
}

}  // namespace

bool RaceResultsSettled() {
    const GameInterface* display = GameInterface::instance;
    if (!display) return false;
    const auto open = [](const engine::Ref<engine::Object>& window) {
        return window && window->ActiveInHierarchy();
    };
    if (open(display->resultWindow))
        if (const ResultWindow* window = display->resultWindow->GetComponent<ResultWindow>())
            return !window->Counting();
    if (open(display->resultSummary))
        if (const StageSummary* summary = display->resultSummary->GetComponent<StageSummary>())
            return summary->scorePhase == StageSummary::ScorePhase::none;
    if (open(display->resultBonusWindow))
        if (const ResultBonusWindow* window = display->resultBonusWindow->GetComponent<ResultBonusWindow>())
            return window->scorePhase == ResultBonusWindow::ScorePhase::none;
    return false;
}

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
        if (!program.headless) {
            WindowOptions shown = program.window;
            shown.viewOnly = shown.viewOnly || options.bot;
            window.emplace(engine, shown);
        }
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
