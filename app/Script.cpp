#include "app/Script.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/RaceBot.h"
#include "app/RaceDriver.h"
#include "app/ScriptState.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/stage/PanStageCamera.h"
#include "game/race/GameController.h"
#include "game/race/StageController.h"
#include "game/race/input/MultiTouchManager.h"
#include "game/race/input/Multitouchable.h"
#include "game/race/input/TouchManager.h"
#include "game/race/input/Touchable.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr int kFinger = 1;
// Frames after a lift: the dispatcher releases the control, the button's call runs the frame after, and
// whatever it starts gets its first frame.
constexpr int kFramesAfterTap = 3;
// How long `race` waits for a race scene that is still loading, and the longest race it drives.
constexpr int kRaceLoadFrames = 600;
constexpr double kLongestRaceSeconds = 3600.0;
// The longest a race's end (revive offer, results and their count-up) is waited for.
constexpr double kEndSeconds = 60.0;
// Long enough for the entry interstitial a later launch may show (it closes itself after its length).
constexpr int kSettleFrames = 60 * 30;

std::string PathOf(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetObject().Name() + "/" + path;
    return path;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A control a finger at `pixel` would press: on screen, and the first thing its dispatcher's ray meets. Menu
// buttons go through the single-finger dispatcher, a race's controls and windows through the multi-finger
// one.
struct Target {
    engine::Component* control = nullptr;
    glm::vec2 pixel{0.0f};
};

struct Dispatcher {
    const engine::Camera* camera = nullptr;
    engine::LayerMask layers;
    float rayLength = 0.0f;
};

std::optional<Dispatcher> DispatcherOf(const Touchable&) {
    const TouchManager* manager = TouchManager::instance;
    const engine::Camera* camera = TouchManager::interfaceCamera.Get();
    if (!manager || !camera) return std::nullopt;
    return Dispatcher{camera, engine::LayerMask::Of(manager->GetObject().Layer()), TouchManager::rayLength};
}

std::optional<Dispatcher> DispatcherOf(const Multitouchable&) {
    const MultiTouchManager* manager = MultiTouchManager::instance;
    const engine::Camera* camera = manager ? manager->interfaceCamera.Get() : nullptr;
    if (!camera) return std::nullopt;
    return Dispatcher{camera, engine::LayerMask::Of(manager->GetObject().Layer()),
                      MultiTouchManager::rayLength};
}

template <class Control>
std::optional<Target> Tappable(Control& control) {
    if (!control.IsActiveAndEnabled() || !control.GetObject().ActiveInHierarchy()) return std::nullopt;
    const auto* collider = control.template GetComponent<engine::BoxCollider>();
    const std::optional<Dispatcher> dispatcher = DispatcherOf(control);
    if (!collider || !collider->Enabled() || !dispatcher) return std::nullopt;
    const glm::vec3 point = dispatcher->camera->WorldToScreenPoint(collider->WorldBounds().center);
    if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(engine::Screen::Width()) ||
        point.y > static_cast<float>(engine::Screen::Height()))
        return std::nullopt;
    engine::RaycastHit hit;
    const engine::Ray ray = dispatcher->camera->ScreenPointToRay({point.x, point.y, 0.0f});
    if (!engine::Physics::Raycast(ray, hit, dispatcher->rayLength, dispatcher->layers)) return std::nullopt;
    if (hit.collider->GetObject().template GetComponent<Control>() != &control) return std::nullopt;
    return Target{&control, glm::vec2(point)};
}

// The stage map's pins a tap could reach now: through the map's pad, where nothing stands in front of it.
void MapPinsNow(std::vector<std::pair<std::string, Target>>& found) {
    PanStageCamera* map = PanStageCamera::instance.Get();
    if (!map || !map->IsActiveAndEnabled()) return;
    const std::optional<Dispatcher> dispatcher = DispatcherOf(static_cast<const Touchable&>(*map));
    if (!dispatcher) return;
    for (StageController* pin : engine::FindObjectsOfType<StageController>()) {
        const std::optional<glm::vec2> pixel = map->TapPointOf(*pin);
        if (!pixel) continue;
        engine::RaycastHit hit;
        const engine::Ray ray = dispatcher->camera->ScreenPointToRay({*pixel, 0.0f});
        if (!engine::Physics::Raycast(ray, hit, dispatcher->rayLength, dispatcher->layers) ||
            hit.collider->GetObject().GetComponent<PanStageCamera>() != map)
            continue;
        found.emplace_back(PathOf(pin->GetObject()), Target{map, *pixel});
    }
}

// Every control a tap could reach now, with its path.
std::vector<std::pair<std::string, Target>> TappableNow() {
    std::vector<std::pair<std::string, Target>> found;
    MapPinsNow(found);
    for (Touchable* control : engine::FindObjectsOfType<Touchable>())
        if (auto target = Tappable(*control)) found.emplace_back(PathOf(control->GetObject()), *target);
    for (Multitouchable* control : engine::FindObjectsOfType<Multitouchable>())
        if (auto target = Tappable(*control)) found.emplace_back(PathOf(control->GetObject()), *target);
    return found;
}

// The hub has opened its first pane or popup, lifted the blocker it holds while the loader finishes, and no
// ad page covers it.
bool MenuSettled() {
    const MenuController* hub = MenuController::instance;
    if (!hub || !hub->StartedUp() || TouchManager::blockTouch || Global::disableInput) return false;
    const engine::Object* blocker = hub->colliderGO.Get();
    return !blocker || !blocker->ActiveSelf();
}

class Runner {
public:
    Runner(engine::Engine& engine, WindowSession* window) : engine_(engine), window_(window) {
        // A phone: the tilt sensors are there, held upright.
        input_.SetSensors(true, true);
        input_.SetTilt(glm::vec3(0.0f, -1.0f, 0.0f));
    }

    // "" when the line ran, else why it could not.
    std::string Run(const std::string& command, const std::string& argument) {
        if (command == "tap") return Tap(argument);
        if (command == "back") {
            input_.PressKey(engine::KeyCode::Escape);
            Frames(1 + kFramesAfterTap);
            return {};
        }
        if (command == "wait") {
            double seconds = 0.0;
            if (!ParseNumber(argument, seconds) || seconds < 0.0) return "wait needs a number of seconds";
            Frames(static_cast<long>(std::lround(seconds / engine::Engine::DefaultFrameSeconds)));
            return {};
        }
        if (command == "frames") {
            double count = 0.0;
            if (!ParseNumber(argument, count) || count < 0.0 || count != std::floor(count))
                return "frames needs a whole number";
            Frames(static_cast<long>(count));
            return {};
        }
        if (command == "clock") {
            double hours = 0.0;
            if (argument.empty() || argument[0] != '+' || !ParseNumber(argument.substr(1), hours) ||
                hours < 0.0)
                return "clock needs +HOURS";
            engine::WallClock::Advance(std::chrono::seconds(std::lround(hours * 3600.0)));
            return {};
        }
        if (command == "race") return Race();
        if (command == "shot") return Shot(argument);
        if (command == "state") {
            std::printf("%s\n", ScriptState::Line().c_str());
            std::fflush(stdout);
            return {};
        }
        return "unknown command";
    }

private:
    static bool ParseNumber(const std::string& text, double& value) {
        std::istringstream in(text);
        in >> value;
        return !text.empty() && in && in.peek() == std::char_traits<char>::eof();
    }

    void Frames(long count) {
        for (long i = 0; i < count && !Closed(); ++i)
            engine_.Step();
    }

    bool Closed() const { return window_ && window_->Done(); }

    std::string Tap(const std::string& name) {
        if (name.empty()) return "tap needs a name";
        if (TouchManager::blockTouch || Global::disableInput) return "touch input is blocked";
        std::optional<Target> exact;
        std::optional<Target> byPath;
        std::string names;
        for (const auto& [path, target] : TappableNow()) {
            names += (names.empty() ? "" : ", ") + path;
            if (path != name && !EndsWith(path, "/" + name)) continue;
            // A control whose own name is NAME wins over one whose path merely ends with it.
            if (target.control->GetObject().Name() == name && !exact) exact = target;
            if (!byPath) byPath = target;
        }
        const std::optional<Target>& target = exact ? exact : byPath;
        if (!target)
            return "nothing tappable is named " + name +
                   " (tappable now: " + (names.empty() ? "nothing" : names) + ")";
        input_.TouchDown(kFinger, target->pixel);
        input_.TouchUp(kFinger, 1);
        Frames(2 + kFramesAfterTap);
        return {};
    }

    std::string Race() {
        int frame = 0;
        for (; frame < kRaceLoadFrames && !GameController::instance && !Closed(); ++frame)
            engine_.Step();
        if (!GameController::instance) return "no race is running or loading";
        // The bot's fingers and tilt take over from the script's while it drives.
        RaceBot bot(platform::Prefs::Current().GetInt(Global::PrefKeyNames::steering, 0), false);
        const long limit = std::lround(kLongestRaceSeconds / engine::Engine::DefaultFrameSeconds);
        for (long i = 0; i < limit && !Closed(); ++i) {
            const GameController* race = GameController::instance;
            if (!race || race->gameOver) break;
            bot.Drive();
            engine_.Step();
        }
        // The end runs its course as a player who declines the revive sees it: the offer's countdown, then
        // the results until their count-up is done and their buttons answer.
        const long endLimit = std::lround(kEndSeconds / engine::Engine::DefaultFrameSeconds);
        for (long i = 0; i < endLimit && !Closed() && GameController::instance && !RaceResultsSettled(); ++i)
            engine_.Step();
        return {};
    }

    std::string Shot(const std::string& file) {
        if (!window_) return "shot needs the window";
        if (file.empty()) return "shot needs a file";
        window_->RequestScreenshot(file);
        for (int i = 0; i < 2 && !window_->ScreenshotResult(); ++i)
            engine_.Step();
        const auto& result = window_->ScreenshotResult();
        if (!result) return "no screenshot was taken";
        if (!result->empty()) return *result;
        return {};
    }

    engine::Engine& engine_;
    WindowSession* window_;
    engine::ScriptedInput input_;
};

}  // namespace

int RunScript(engine::Engine& engine, const std::string& file, WindowSession* window) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "error: cannot read the script %s\n", file.c_str());
        return 2;
    }
    Runner runner(engine, window);
    // The menu's start-up routine gets its frames first, so that a script starts on the menu a player sees.
    for (int frame = 0; frame < kSettleFrames && !MenuSettled(); ++frame)
        engine.Step();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command.empty() || command[0] == '#') continue;
        std::string argument;
        std::getline(words >> std::ws, argument);
        while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
            argument.pop_back();
        const std::string error = runner.Run(command, argument);
        if (!error.empty()) {
            std::fprintf(stderr, "error: %s:%d: %s: %s\n", file.c_str(), number, line.c_str(), error.c_str());
            return 2;
        }
        if (window && window->Done()) break;
    }
    return 0;
}
