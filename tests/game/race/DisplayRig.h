/*
 * Builds the scene that the display's tests share. The constructor resets the global state and
 * makes the camera, the race controller and the car; MakeDisplay then adds the display for the
 * control modes a test asks for. Part creates a child object, and Control and Text build on it.
 * The members hold plain pointers to components that live in the engine's world, and display stays
 * null until MakeDisplay has run.
 */
#pragma once
// What the display's tests drive: in-memory preferences, the interface camera with the multi-finger
// dispatcher (1280 x 720 seen 1:1), a race controller kept out of the way, a standing player's car, and the
// display with its controls, banners, texts and floating-text templates placed as the race scene places them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/frame/Global.h"
#include "game/menus/widgets/SpritesTimer.h"
#include "game/race/FloatingText.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/WhiteScreen.h"
#include "game/race/input/MultiTouchManager.h"
#include "platform/prefs/Prefs.h"

class DisplayRig : public ::testing::Test {
protected:
    static constexpr float kFrame = engine::Engine::DefaultFrameSeconds;

    DisplayRig() {
        platform::Prefs::Install(nullptr);
        engine::Screen::Reset();
        // These statics outlive a test, so each one is set again here instead of relying on what
        // the last test left.
        Global::playModeType = Global::one_line;
        Global::isStoryMode = false;
        Global::sceneType = Global::suburbs;
        Global::dailyReward = 200;
        Global::menuTutorialRunning = false;
        PlayerCarControl::Life_amount = 0;
        // Drops every message; the destructor takes the sink out again.
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});

        engine::Object& eye = engine::CreateObject("InterfaceCamera");
        eye.SetLayer(engine::Layers::UI);
        eye.GetTransform().SetPosition({0.0f, 0.0f, -100.0f});
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // The size is half the visible height: 360 gives 720 units, so a unit is a pixel and x
        // runs from -640 to 640.
        camera->SetOrthographicSize(360.0f);
        eye.AddComponent<MultiTouchManager>();

        race = &engine::CreateObject("GameController").AddComponent<GameController>();
        // The controller gets its first frame before the flags are cleared, so that its own start
        // cannot set them again afterwards.
        engine.Step();
        race->gameReady = false;
        race->starting = false;

        // The batch delays the car's creation step until its gear is in place.
        engine.BeginBatch();
        engine::Object& body = engine::CreateObject("Player");
        body.AddComponent<engine::BoxCollider>();
        car = &body.AddComponent<PlayerCarControl>();
        Gear gear;
        gear.minVel = 40.0f;
        // As the end of the only gear this is also the top speed, which makes a speed in km/h
        // equal to its percentage.
        gear.maxVel = 100.0f;
        gear.timeToMax = 1.0f;
        car->gears = {gear};
        car->isMoving = false;
        engine.EndBatch();
        race->playerObj = car;
    }
    // The engine is a member and is destroyed after this body, so the time scale and the sink are
    // reset while it still exists.
    ~DisplayRig() override {
        engine::Log::SetSink({});
        engine::Time::SetScale(1.0f);
    }

    static engine::Object& Part(engine::Object& parent, const std::string& name, glm::vec3 at = {}) {
        engine::Object& part = engine::CreateObject(name);
        part.SetLayer(engine::Layers::UI);
        // Parented before it is placed, so `at` counts from the parent and not from the world's
        // origin.
        part.GetTransform().SetParent(&parent.GetTransform(), false);
        part.GetTransform().SetLocalPosition(at);
        return part;
    }
    // The collider is added before the control, so it is there when T is created. `size` is its
    // width and height in pixels, with a fixed depth of 10.
    template <class T>
    static T& Control(engine::Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        engine::Object& control = Part(parent, name, {at, 0.0f});
        control.AddComponent<engine::BoxCollider>().SetSize({size, 10.0f});
        return control.AddComponent<T>();
    }
    static engine::TextMesh& Text(engine::Object& parent, const std::string& name) {
        return Part(parent, name).AddComponent<engine::TextMesh>();
    }
    static engine::PrefabRef FloatingTemplate(const std::string& name) {
        return engine::MakePrefab(name, [](engine::Object& root) {
            auto& floating = root.AddComponent<FloatingText>();
            // The text is linked to the mesh on the same root, so a copy made from the prefab
            // never writes to another copy's mesh.
            floating.textMesh = &root.AddComponent<engine::TextMesh>();
        });
    }

    // The display for the stored control modes, started.
    GameInterface& MakeDisplay(int acceleration = 0, int steering = 0) {
        // Both modes are stored before the display exists, because it reads them as it starts.
        platform::Prefs::Current().SetInt(Global::PrefKeyNames::acceleration, acceleration);
        platform::Prefs::Current().SetInt(Global::PrefKeyNames::steering, steering);
        // Nothing starts until EndBatch, so the display finds all its controls, texts and
        // templates wired.
        engine.BeginBatch();
        engine::Object& root = engine::CreateObject("Interface");
        root.SetLayer(engine::Layers::UI);
        display = &root.AddComponent<GameInterface>();
        GameInterface& d = *display;
        // The throttle lies on the same spot as the right arrow, and the brake on that of the left
        // arrow. A test has to know which of the two is shown before it presses there.
        d.throttleButton = &Control<GameBoolButton>(root, "Throttle", {540, -250}, {200, 200});
        d.brakeButton = &Control<GameBoolButton>(root, "Brake", {-540, -250}, {200, 200});
        d.bigBrakeButton = &Control<GameBoolButton>(root, "BigBrake", {0, -280}, {260, 150});
        d.leftArrow = &Control<TurnButton>(root, "LeftArrow", {-540, -250}, {180, 180});
        d.rightArrow = &Control<TurnButton>(root, "RightArrow", {540, -250}, {180, 180});
        // The left arrow keeps the default side.
        d.rightArrow->turnSide = TurnButton::right;
        // Reaches from x = -640 to 0 and from y = -360 to 40, so it also covers the places of the
        // brake and the left arrow.
        d.swipe = &Control<SwipeController>(root, "SwipePad", {-320, -160}, {640, 400});
        d.hornButton = &Control<GameBoolButton>(root, "Horn", {560, -60}, {120, 120});
        d.pauseButton = &Part(root, "PauseButton", {590, 310, 0});
        d.cameraButton = &Part(root, "CameraButton", {590, 210, 0});
        engine::Object& statistics = Part(root, "Statistics");
        d.statistics = &statistics;
        d.pointsObject = &Part(statistics, "Points");
        d.moneyObject = &Part(statistics, "Money");
        d.goLife = &Part(statistics, "Lives");
        // The banners wait at x = -761 or 761, outside the visible -640..640.
        d.over100Object = &Part(statistics, "Over100Banner", {-761, 180, 0});
        d.oppositeObject = &Part(statistics, "WrongWayBanner", {-761, 180, 0});
        d.combo = &Part(statistics, "ComboBanner", {761, 180, 0});
        d.comboText = &Text(*d.combo, "ComboText");
        d.timeText = &Text(statistics, "ClockText");
        auto& timer = Part(statistics, "ClockIcon").AddComponent<SpritesTimer>();
        timer.red = "red";
        timer.green = "green";
        timer.renderer = &timer.GetObject().AddComponent<engine::SpriteRenderer>();
        d.redGreenChanger = &timer;
        // Seven places, of which 2 and 3 stay empty, so StatText must not be asked for those.
        d.statTexts.assign(7, {});
        for (int i : {0, 1, 4, 5, 6})
            d.statTexts[static_cast<std::size_t>(i)] = &Text(statistics, "Stat" + std::to_string(i));
        engine::Object& pause = Part(root, "PauseWindow");
        pause.SetActive(false);
        d.pauseWindow = &pause;
        // Added in the order in which the countdown shows them.
        for (const char* name : {"Count3", "Count2", "Count1"}) {
            engine::Object& count = Part(root, name);
            count.SetActive(false);
            d.countingObjects.emplace_back(&count);
        }
        d.pointsFloatingText = FloatingTemplate("FloatingPoints");
        d.cashFloatingText = FloatingTemplate("FloatingCash");
        d.timeFloatingText = FloatingTemplate("FloatingTime");
        engine.EndBatch();
        // The first frame runs here, so a test gets a display that has already started.
        engine.Step();
        return d;
    }

    // Needs MakeDisplay first, as display is null before it.
    std::string StatText(int index) const {
        return display->statTexts[static_cast<std::size_t>(index)]->text;
    }
    // Looks at the control's own flag only: a control under a hidden parent still counts as shown.
    static bool Shown(const engine::Component* control) { return control->GetObject().ActiveSelf(); }
    // Rounds to the nearest frame. Plain truncation could turn 0.35 s, 21 frames, into 20 when the
    // division comes out a hair too low.
    void Seconds(float seconds) { engine.Run(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Built before the constructor's body runs, which already creates objects in it.
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    GameController* race = nullptr;
    PlayerCarControl* car = nullptr;
    GameInterface* display = nullptr;
};
