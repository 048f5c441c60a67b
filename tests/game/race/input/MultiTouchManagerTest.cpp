/*
 * Drives simulated fingers over on-screen buttons and checks which ones the touch manager holds as
 * pressed. A test queues touches on the rig's input, and they show in `isPressed` and in the
 * manager's pressedObjectList only after the engine has stepped. Each control stays tied to the
 * finger that pressed it until that finger lifts or, if the control does not allow it, slides off
 * onto empty space.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/frame/Global.h"
#include "game/race/input/GameBoolButton.h"
#include "game/race/input/MultiTouchManager.h"
#include "game/race/input/TouchRig.h"

namespace {

class MultiTouchManagerTest : public ::testing::Test {
protected:
    // disableInput is global, so it is cleared both before and after each test. The body runs
    // after the member initialisers, so the buttons exist before the manager is added.
    MultiTouchManagerTest() {
        Global::disableInput = false;
        manager = &rig.cameraObject.AddComponent<MultiTouchManager>();
    }
    ~MultiTouchManagerTest() override { Global::disableInput = false; }

    engine::Engine engine;
    // Must stay declared after the engine and before the buttons, whose initialisers call
    // `rig.Control`.
    TouchRig rig;
    MultiTouchManager* manager = nullptr;
    GameBoolButton& throttle = rig.Control<GameBoolButton>("Throttle", {3.0f, -3.0f});
    GameBoolButton& brake = rig.Control<GameBoolButton>("Brake", {-3.0f, -3.0f});
    GameBoolButton& left = rig.Control<GameBoolButton>("Left", {-6.0f, 0.0f});
};

TEST_F(MultiTouchManagerTest, SlidingFromThrottleOntoBrakePressesBothUntilTheFingerLifts) {
    rig.input.TouchDown(1, rig.ScreenPoint(throttle.GetObject()));
    engine.Step();
    EXPECT_TRUE(throttle.isPressed);
    EXPECT_FALSE(brake.isPressed);

    rig.input.TouchMove(1, rig.ScreenPoint(brake.GetObject()));
    engine.Run(2);
    EXPECT_TRUE(throttle.isPressed) << "still held by the finger that slid off it";
    EXPECT_TRUE(brake.isPressed);
    // Sliding adds the brake without dropping the throttle, as one finger may hold several
    // controls.
    EXPECT_EQ(manager->pressedObjectList.size(), 2u);

    rig.input.TouchUp(1);
    engine.Step();
    EXPECT_FALSE(throttle.isPressed);
    EXPECT_FALSE(brake.isPressed);
    EXPECT_TRUE(manager->pressedObjectList.empty());
}

// canMoveOutside decides only what sliding onto empty space does; lifting the finger releases the
// control in both cases.
TEST_F(MultiTouchManagerTest, SlidingOffEveryControlReleasesUnlessItMayMoveOutside) {
    for (bool mayMoveOutside : {false, true}) {
        throttle.canMoveOutside = mayMoveOutside;
        rig.input.TouchDown(1, rig.ScreenPoint(throttle.GetObject()));
        rig.input.TouchMove(1, TouchRig::Empty(), 1);
        engine.Run(2);
        EXPECT_EQ(throttle.isPressed, mayMoveOutside) << "may move outside: " << mayMoveOutside;
        rig.input.TouchUp(1);
        engine.Step();
        EXPECT_FALSE(throttle.isPressed);
    }
}

TEST_F(MultiTouchManagerTest, TwoFingersLiftingInOneFrameReleaseBothInThatFrame) {
    rig.input.TouchDown(1, rig.ScreenPoint(throttle.GetObject()));
    rig.input.TouchDown(2, rig.ScreenPoint(left.GetObject()));
    engine.Step();
    ASSERT_TRUE(throttle.isPressed && left.isPressed);

    rig.input.TouchUp(1);
    rig.input.TouchUp(2);
    engine.Step();
    EXPECT_FALSE(throttle.isPressed);
    EXPECT_FALSE(left.isPressed);
}

// A finger lifting while another lands keeps the number of touches: the lifted control must still go.
TEST_F(MultiTouchManagerTest, LiftedFingerReleasesItsControlWhileAnotherFingerLands) {
    engine::Object& plain = rig.Box("Backdrop", {0.0f, 3.0f});
    rig.input.TouchDown(1, rig.ScreenPoint(throttle.GetObject()));
    rig.input.TouchDown(2, rig.ScreenPoint(left.GetObject()));
    engine.Step();

    // Two touches before and two after, so comparing counts alone would not notice the lift.
    rig.input.TouchUp(2);
    rig.input.TouchDown(3, rig.ScreenPoint(plain));
    engine.Step();
    EXPECT_FALSE(left.isPressed) << "released the frame its finger lifted";
    EXPECT_TRUE(throttle.isPressed);
    EXPECT_EQ(manager->pressedObjectList.size(), 1u) << "a collider without a control presses nothing";

    // More frames, to show that the released control is not pressed again and the held one is not
    // lost.
    engine.Run(3);
    EXPECT_FALSE(left.isPressed);
    EXPECT_TRUE(throttle.isPressed);
}

// The manager tells controls apart by object name: while the first "Throttle" is held, a touch on
// its twin is ignored.
TEST_F(MultiTouchManagerTest, ControlsSharingANameCannotBeHeldTogether) {
    GameBoolButton& twin = rig.Control<GameBoolButton>("Throttle", {6.0f, 3.0f});
    rig.input.TouchDown(1, rig.ScreenPoint(throttle.GetObject()));
    rig.input.TouchDown(2, rig.ScreenPoint(twin.GetObject()));
    engine.Step();
    EXPECT_TRUE(throttle.isPressed);
    EXPECT_FALSE(twin.isPressed);
}

TEST_F(MultiTouchManagerTest, NothingWhileInputIsDisabled) {
    Global::disableInput = true;
    rig.input.TouchDown(1, rig.ScreenPoint(throttle.GetObject()));
    engine.Run(2);
    EXPECT_FALSE(throttle.isPressed);
}

TEST_F(MultiTouchManagerTest, DestroyingTheManagerClearsTheInstanceAndTakesItsObject) {
    EXPECT_EQ(MultiTouchManager::instance, manager);
    // The ref turns null when the object goes, which shows that destroying the component alone
    // takes the whole object with it.
    engine::Ref<engine::Object> object = &rig.cameraObject;
    engine::Destroy(manager);
    engine.Run(2);
    EXPECT_EQ(MultiTouchManager::instance, nullptr);
    EXPECT_FALSE(object);
}

}  // namespace
