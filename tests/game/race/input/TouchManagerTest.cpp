/*
 * Plays scripted fingers against two controls and compares the down, drag and up calls that the
 * touch dispatcher delivers. The rig turns a control's position into a screen point, the script
 * places fingers there by frame number, and running the engine lets the manager pass them on to
 * the recorders. The blocking flags are static, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/frame/Global.h"
#include "game/race/input/TouchManager.h"
#include "game/race/input/TouchRig.h"

namespace {

// Writes down what the dispatcher tells it.
class Recorder : public Touchable {
public:
    std::vector<std::string> calls;

    void OnTouchDown(glm::vec2) override { calls.push_back("down"); }
    void OnTouchDrag(glm::vec2) override { calls.push_back("drag"); }
    void OnTouchUp() override { calls.push_back("up"); }
};

using Calls = std::vector<std::string>;

class TouchManagerTest : public ::testing::Test {
protected:
    TouchManagerTest() {
        Reset();
        // The constructor body runs after the member initializers, so the camera and both controls
        // exist before the manager is added. The engine is declared before the rig because the rig
        // creates objects in it.
        manager = &rig.cameraObject.AddComponent<TouchManager>();
    }
    ~TouchManagerTest() override { Reset(); }
    // These flags outlive the engine; a test that left one set would silence the touches of the
    // next.
    static void Reset() {
        Global::disableInput = false;
        TouchManager::blockTouch = false;
    }

    engine::Engine engine;
    TouchRig rig;
    TouchManager* manager = nullptr;
    Recorder& play = rig.Control<Recorder>("Play", {-3.0f, 0.0f});
    Recorder& shop = rig.Control<Recorder>("Shop", {3.0f, 0.0f});
};

TEST_F(TouchManagerTest, OneFingerPressesDragsAnywhereAndReleasesWhenLifted) {
    rig.input.TouchDown(1, rig.ScreenPoint(play.GetObject()));
    rig.input.TouchMove(1, rig.ScreenPoint(shop.GetObject()), 1);
    rig.input.TouchUp(1, 2);
    engine.Run(4);
    // The lift frame still reports the finger (as a drag); the frame after it is gone.
    EXPECT_EQ(play.calls, (Calls{"down", "drag", "drag", "up"}));
    EXPECT_TRUE(shop.calls.empty());
    EXPECT_FALSE(manager->buttonPressed);
}

TEST_F(TouchManagerTest, ASecondFingerFreezesTheHeldControlUntilEveryFingerLifts) {
    rig.input.TouchDown(1, rig.ScreenPoint(play.GetObject()));
    rig.input.TouchDown(2, rig.ScreenPoint(shop.GetObject()), 1);
    rig.input.TouchUp(1, 3);
    rig.input.TouchUp(2, 3);
    engine.Run(5);
    // From frame 1 two fingers are down, so the held control gets no drag, and the second finger
    // presses nothing on the shop.
    EXPECT_EQ(play.calls, (Calls{"down", "up"}));
    EXPECT_TRUE(shop.calls.empty());
}

TEST_F(TouchManagerTest, BlockedOrDisabledInputPressesNothing) {
    struct Case {
        bool blockTouch;
        bool disableInput;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        TouchManager::blockTouch = c.blockTouch;
        Global::disableInput = c.disableInput;
        rig.input.TouchDown(1, rig.ScreenPoint(play.GetObject()));
        rig.input.TouchUp(1, 1);
        engine.Run(3);
        EXPECT_TRUE(play.calls.empty())
            << "blockTouch " << c.blockTouch << ", disableInput " << c.disableInput;
    }
    // The same press now gets through, which shows that the flags caused the silence and not a
    // finger that missed the box.
    Reset();
    rig.input.TouchDown(1, rig.ScreenPoint(play.GetObject()));
    engine.Step();
    EXPECT_EQ(play.calls, (Calls{"down"}));
}

TEST_F(TouchManagerTest, ScreenDataSpansTheCameraView) {
    TouchManager::SetScreenData(*rig.camera);
    EXPECT_EQ(TouchManager::interfaceCamera.Get(), rig.camera);
    // Half the height is 5 units, so half the width is 5 * 1280 / 720, about 8.89. In these
    // corners y runs from -5 at leftTop to 5 at rightBottom.
    EXPECT_NEAR(TouchManager::leftTop.x, -5.0f * 1280.0f / 720.0f, 1e-4f);
    EXPECT_NEAR(TouchManager::leftTop.y, -5.0f, 1e-4f);
    EXPECT_NEAR(TouchManager::rightBottom.y, 5.0f, 1e-4f);
    EXPECT_NEAR(TouchManager::center.x, 0.0f, 1e-4f);
    EXPECT_EQ(TouchManager::center.z, 0.0f);
}

}  // namespace
