/*
 * Taps a Button through simulated touches and watches three results: the click sound, the button's
 * scale and a count kept by the window it is meant to call. A press clicks and shrinks the button.
 * The release brings the scale back and schedules the method named in the button's fields for the
 * next frame. While Global::raterWindowActive is set, a press does none of this.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "game/menus/widgets/Button.h"
#include "game/race/input/TouchManager.h"
#include "game/race/input/TouchRig.h"
#include "platform/prefs/Prefs.h"

namespace {

// A window whose action a button calls by name.
class Window : public engine::Component {
public:
    int opened = 0;
    void Open() { ++opened; }

    const engine::MethodTable& Methods() const override {
        // Lets the button reach Open by its name as a string. The table is static, so it is built
        // once and shared by all windows.
        static const auto table = engine::MethodTable::Of<Window>({{"Open", &Window::Open}});
        return table;
    }
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        platform::Prefs::Install(nullptr);
        // These flags are static and may still be set by an earlier test. Either could keep the
        // touches below from reaching the button.
        Global::raterWindowActive = false;
        TouchManager::blockTouch = false;
        rig.cameraObject.AddComponent<TouchManager>();
        // A silent clip is enough: Clicked only asks whether the source is playing, and for that
        // it needs samples to play.
        sound.buttonSound = engine::AudioClip::FromSamples("click", 1000, 1, std::vector<float>(1000, 0.0f));
        engine.Step();
    }
    ~ButtonTest() override { Global::raterWindowActive = false; }

    // Taps the button and lets the release and the press animation play out.
    void Tap() {
        rig.input.TouchDown(1, rig.ScreenPoint(button.GetObject()));
        rig.input.TouchUp(1, 1);
        engine.Run(3);
    }
    bool Clicked() const { return sound.buttonSoundSource->IsPlaying(); }

    engine::Engine engine;
    TouchRig rig;
    SoundManager& sound = engine::CreateObject("SoundManager").AddComponent<SoundManager>();
    Window& window = engine::CreateObject("PauseWindow").AddComponent<Window>();
    // The scale is set before the Button is added, so the button starts at 2. A button that went
    // back to a fixed scale of 1 would fail the checks. The rig makes the box, so it has to be
    // declared earlier.
    Button& button = Scaled(rig.Box("Resume", {0.0f, 0.0f})).AddComponent<Button>();

    static engine::Object& Scaled(engine::Object& object) {
        object.GetTransform().SetLocalScale(glm::vec3(2.0f));
        return object;
    }
};

TEST_F(ButtonTest, PressShrinksAndClicksReleaseCallsTheNamedMethodNextFrame) {
    // The target is given by object name and component type here, while the next test hands over
    // the window directly.
    button.control = NamedComponent::Of<Window>("PauseWindow");
    button.methodName = "Open";
    rig.input.TouchDown(1, rig.ScreenPoint(button.GetObject()));
    rig.input.TouchUp(1, 1);
    engine.Run(2);
    EXPECT_TRUE(Clicked());
    EXPECT_LT(button.GetTransform().LocalScale().x, 2.0f);

    engine.Step();  // the first frame without the finger: the release
    EXPECT_EQ(window.opened, 0) << "a timed invocation with no delay runs next frame";
    // Stops game time before the scheduled call is due. Both the call and the return to full scale
    // have to happen regardless.
    engine::Time::SetScale(0.0f);
    engine.Run(20);
    // The time scale is static, so it is set back for whatever runs next.
    engine::Time::SetScale(1.0f);
    EXPECT_EQ(window.opened, 1) << "runs also while the game is paused";
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(2.0f));
}

TEST_F(ButtonTest, WhileTheRaterWindowIsOpenNoClickNoScaleNoCall) {
    button.control = &window;
    button.methodName = "Open";
    Global::raterWindowActive = true;
    rig.input.TouchDown(1, rig.ScreenPoint(button.GetObject()));
    engine.Run(2);
    EXPECT_FALSE(Clicked());
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(2.0f));
    // The finger lifts while the rater window is still open. A press that was refused must not
    // turn into a call on release.
    rig.input.TouchUp(1);
    engine.Run(3);
    EXPECT_EQ(window.opened, 0);
}

TEST_F(ButtonTest, EmptyMethodNameOrMissingTargetOnlyRestoresTheScale) {
    // The first tap has no method name. The second has one, but its target names an object that
    // does not exist.
    Tap();
    button.methodName = "Open";
    button.control = NamedComponent::Of<Window>("NoSuchWindow");
    Tap();
    // Gives the second press animation time to finish before the scale is compared.
    engine.Run(15);
    EXPECT_EQ(window.opened, 0);
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(2.0f));
}

}  // namespace
