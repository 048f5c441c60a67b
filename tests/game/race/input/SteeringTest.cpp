/*
 * Checks how tilt, turn buttons and a swipe pad become a steering value between -1 and 1, negative
 * to the left. A script plays the sensors, while button and pad handlers are called directly; a
 * button needs an engine frame to act, the pad acts within the drag call. A barrier the car rubs
 * blocks steering towards it. The car keeps its state between steps, so frame counts and case
 * order matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/race/CarRig.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/input/GyroControl.h"
#include "game/race/input/MultiTouchManager.h"
#include "game/race/input/SwipeController.h"
#include "game/race/input/TurnButton.h"

namespace {

using Barrier = PlayerCarControl::BarierCollision;

class CarSteeringTest : public CarRig {
protected:
    // The device of the test: which sensors it has and what they read, from the next frame on.
    void Device(bool accelerometer, bool gyroscope, glm::vec3 gravity, glm::vec3 acceleration) {
        // The lambda copies the arguments because it runs during the step below. One frame with
        // the new readings has therefore passed when this returns, and callers count it.
        input.At(0, [=](engine::InputState& state) {
            state.hasAccelerometer = accelerometer;
            state.hasGyroscope = gyroscope;
            state.gravity = gravity;
            state.acceleration = acceleration;
        });
        engine.Step();
    }
    PlayerCarControl& StandingCar() {
        PlayerCarControl& car = MakeCar({MakeGear(0.0f, 100.0f)});
        car.autoAcceleration = false;
        car.isMoving = false;
        engine.Step();
        return car;
    }

    engine::ScriptedInput input;
};

TEST_F(CarSteeringTest, TiltSteersByTheGravityReadingUpToTheLimit) {
    struct Case {
        float x;
        float steering;
    };
    Device(false, true, {0.0f, -1.0f, 0.0f}, {});
    GyroControl& gyro = *GyroControl::Instance();
    // The reading is divided by 0.45 and clamped: 0.225 / 0.45 = 0.5, while 0.7 would give about
    // 1.56 and stops at 1. rawX keeps the reading before scaling and clamping.
    for (const Case& c : {Case{0.225f, 0.5f}, Case{0.45f, 1.0f}, Case{0.7f, 1.0f}, Case{-0.09f, -0.2f}}) {
        SCOPED_TRACE(c.x);
        Device(false, true, {c.x, -0.9f, 0.0f}, {});
        EXPECT_NEAR(gyro.currentInput, c.steering, 1e-5f);
        EXPECT_FLOAT_EQ(gyro.rawX, c.x);
    }
    EXPECT_TRUE(gyro.deviceHasGyro);
}

TEST_F(CarSteeringTest, ADeadGyroscopeHandsOverToTheFilteredAccelerometer) {
    // Both sensors are present but read zero. This call runs the first frame and Run(4) the next
    // four, so the following single step is the sixth.
    Device(true, true, {}, {});
    GyroControl& gyro = *GyroControl::Instance();
    engine.Run(4);
    EXPECT_TRUE(gyro.deviceHasGyro);
    engine.Step();
    EXPECT_FALSE(gyro.deviceHasGyro) << "five zero readings: the sixth frame of the routine switches";
    EXPECT_TRUE(gyro.deviceHasAccel);
    EXPECT_NEAR(gyro.lowPassFilterFactor, 1.0f / 6.0f, 1e-6f);
    Device(true, true, {}, {0.27f, 0.0f, 0.0f});
    // One frame moves the filtered value a sixth of the way from 0 to 0.27, which is 0.045;
    // divided by the tilt limit 0.45 that steers 0.1.
    EXPECT_NEAR(gyro.currentInput, 0.27f / 6.0f / 0.45f, 1e-5f);
}

TEST_F(CarSteeringTest, ADeviceWithoutSensorsNeverSteers) {
    Device(false, false, {0.3f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f});
    GyroControl& gyro = *GyroControl::Instance();
    engine.Run(10);
    EXPECT_FLOAT_EQ(gyro.currentInput, 0.0f);
}

TEST_F(CarSteeringTest, TiltNeverSteersFurtherIntoTheBarrierTheCarRubs) {
    struct Case {
        Barrier barrier;
        float input;
        bool taken;
    };
    PlayerCarControl& car = StandingCar();
    car.tiltSteering = true;
    for (const Case& c : {Case{Barrier::none, -0.5f, true}, Case{Barrier::none, 0.5f, true},
                          Case{Barrier::left, -0.5f, false}, Case{Barrier::left, 0.5f, true},
                          Case{Barrier::right, 0.5f, false}, Case{Barrier::right, -0.5f, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.barrier)) + " " + std::to_string(c.input));
        car.barierCollision = c.barrier;
        // The starting 0.1 equals none of the inputs, so a refused input shows as an unchanged
        // value.
        car.turnValue = 0.1f;
        car.gyro->currentInput = c.input;
        engine.Step();
        EXPECT_FLOAT_EQ(car.turnValue, c.taken ? c.input : 0.1f);
        if (c.barrier != Barrier::none) {
            // Beside a barrier the input is kept in _tempTurnValue whether or not turnValue took
            // it.
            EXPECT_FLOAT_EQ(car._tempTurnValue, c.input);
        }
    }
}

TEST_F(CarSteeringTest, TurnButtonsSteerAtTheirRateAndStayOffTheirOwnBarrier) {
    PlayerCarControl& car = StandingCar();
    TurnButton& right = engine::CreateObject("RightArrow").AddComponent<TurnButton>();
    right.turnSide = TurnButton::right;
    TurnButton& left = engine::CreateObject("LeftArrow").AddComponent<TurnButton>();

    right.OnTouchDown({});
    // At 1.3 per second, full lock takes about 46.2 frames at 60 a second: 46 frames reach roughly
    // 0.997, and the next one is clamped to 1.
    engine.Run(46);
    EXPECT_LT(car.turnValue, 1.0f);
    engine.Step();
    EXPECT_FLOAT_EQ(car.turnValue, 1.0f) << "full right after 1/1.3 s";
    right.OnTouchUp();
    EXPECT_TRUE(car.turnToZero);
    engine.Run(21);
    EXPECT_FLOAT_EQ(car.turnValue, 0.0f) << "straight again after 1/3 s";
    EXPECT_FALSE(car.turnToZero);

    car.turnValue = 0.5f;
    right.OnTouchDown({});
    left.OnTouchDown({});
    engine.Step();
    EXPECT_NEAR(car.turnValue, 0.5f, 1e-6f) << "both buttons cancel";
    right.OnTouchUp();
    left.OnTouchUp();
    // Releasing a button sets turnToZero. Left set, it would pull turnValue back to zero and spoil
    // the exact one-frame amounts below.
    car.turnToZero = false;

    struct Case {
        TurnButton* button;
        Barrier barrier;
        float turn;
    };
    for (const Case& c :
         {Case{&left, Barrier::left, 0.0f}, Case{&right, Barrier::right, 0.0f},
          Case{&left, Barrier::right, -1.3f * kFrame}, Case{&right, Barrier::left, 1.3f * kFrame}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.button->turnSide)) + " on " +
                     std::to_string(static_cast<int>(c.barrier)));
        car.turnValue = 0.0f;
        car.barierCollision = c.barrier;
        c.button->OnTouchDown({});
        engine.Step();
        c.button->OnTouchUp();
        car.turnToZero = false;
        EXPECT_NEAR(car.turnValue, c.turn, 1e-6f);
    }
}

TEST_F(CarSteeringTest, SwipeSteersByTheDistanceFromWhereTheFingerWentDown) {
    PlayerCarControl& car = StandingCar();
    engine::Object& interface = engine::CreateObject("InterfaceCamera");
    engine::Camera& camera = interface.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    interface.AddComponent<MultiTouchManager>();
    const auto worldX = [&](float pixelX) { return camera.ScreenToWorldPoint({pixelX, 360.0f, 0.0f}).x; };
    // A pad whose fifth is 100 pixels wide.
    engine::Object& pad = engine::CreateObject("Swipe");
    // Under an orthographic camera 100 pixels span the same world width anywhere, so the distance
    // from 640 to 740 can size the pad. That fifth is the travel for full lock.
    pad.AddComponent<engine::BoxCollider>().SetSize({5.0f * (worldX(740.0f) - worldX(640.0f)), 1.0f, 1.0f});
    SwipeController& swipe = pad.AddComponent<SwipeController>();
    engine.Step();

    struct Case {
        float pixelX;
        Barrier barrier;
        float turn;
    };
    swipe.OnTouchDown({640.0f, 360.0f, 0.0f});
    // The cases share one touch and depend on their order. 590 lies 50 of 100 pixels left of the
    // start, hence -0.5; 400 would give -2.4 and is clamped. 600 then gives -0.4, so overshooting
    // does not move the start. At the left barrier 590 is refused and the earlier 0.6 stays; 690
    // leads away and gives 0.5, which the refused 700 at the right barrier leaves in place.
    for (const Case& c : {Case{590.0f, Barrier::none, -0.5f}, Case{540.0f, Barrier::none, -1.0f},
                          Case{400.0f, Barrier::none, -1.0f}, Case{600.0f, Barrier::none, -0.4f},
                          Case{700.0f, Barrier::none, 0.6f}, Case{590.0f, Barrier::left, 0.6f},
                          Case{690.0f, Barrier::left, 0.5f}, Case{700.0f, Barrier::right, 0.5f}}) {
        SCOPED_TRACE(c.pixelX);
        car.barierCollision = c.barrier;
        swipe.OnTouchDrag({c.pixelX, 360.0f, 0.0f});
        EXPECT_NEAR(car.turnValue, c.turn, 1e-4f);
    }
    swipe.OnTouchUp();
    EXPECT_TRUE(car.turnToZero);
}

}  // namespace
