/*
 * Checks what Input reports frame by frame when a ScriptedInput feeds it. The script queues
 * touches, keys and sensor values for coming frames, each engine step takes over what is due, and
 * the tests then read Input's static functions. Since phases and the down and up edges last one
 * frame, the number of steps between two checks matters as much as the values. The last test
 * writes the pending state directly to see what outlives an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

// Holds an engine with a script to feed it. The script is declared after the engine, so it is
// built second and destroyed first.
class InputTest : public ::testing::Test {
protected:
    // Steps one frame and returns its touches as "finger:phase".
    std::vector<std::string> Frame() {
        engine.Step();
        std::vector<std::string> seen;
        for (const engine::Touch& t : Input::Touches())
            seen.push_back(std::to_string(t.fingerId) + ":" + Name(t.phase));
        return seen;
    }
    static std::string Name(TouchPhase phase) {
        switch (phase) {
            case TouchPhase::Began:
                return "began";
            case TouchPhase::Moved:
                return "moved";
            case TouchPhase::Stationary:
                return "still";
            case TouchPhase::Ended:
                return "ended";
            case TouchPhase::Canceled:
                return "canceled";
        }
        // Reached only by a value outside the enum.
        return "?";
    }
    using Seen = std::vector<std::string>;

    engine::Engine engine;
    engine::ScriptedInput script;
};

// The last argument is a frame counted from the next step, 0 if left out: down at 0, move at 2, up
// at 4. The frames between must report the finger as still.
TEST_F(InputTest, OneFingerDownMoveUp) {
    script.TouchDown(3, {100, 50});
    script.TouchMove(3, {130, 40}, 2);
    script.TouchUp(3, 4);
    EXPECT_EQ(Frame(), Seen{"3:began"});
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(Frame(), Seen{"3:still"});
    EXPECT_EQ(Frame(), Seen{"3:moved"});
    EXPECT_TRUE(Input::GetTouch(0).MovedThisFrame());
    // The delta is the move since the frame before: (130, 40) - (100, 50) = (30, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(Frame(), Seen{"3:still"});
    EXPECT_EQ(Frame(), Seen{"3:ended"});
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 40)) << "ends where it was last";
    // An ended touch is listed for exactly one frame.
    EXPECT_EQ(Frame(), Seen{});
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheirPlacesAndCanLiftTogether) {
    script.TouchDown(0, {10, 10});
    script.TouchDown(1, {20, 10});
    script.TouchDown(2, {30, 10}, 1);
    script.TouchUp(0, 2);
    script.TouchUp(1, 2);
    script.TouchCancel(2, 3);
    EXPECT_EQ(Frame(), (Seen{"0:began", "1:began"}));
    EXPECT_EQ(Frame(), (Seen{"0:still", "1:still", "2:began"}));
    // Lifted fingers still hold their places in the frame they end; only in the next does finger 2
    // move up to the front.
    EXPECT_EQ(Frame(), (Seen{"0:ended", "1:ended", "2:still"}));
    EXPECT_EQ(Frame(), (Seen{"2:canceled"}));
    EXPECT_EQ(Frame(), Seen{});
}

TEST_F(InputTest, KeysAndNamedButtonsPressAndRelease) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level, std::string_view m) { errors.emplace_back(m); });
    // PressKey covers a press and its release: the key is down for one step and up at the next.
    script.PressKey(KeyCode::C);
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    EXPECT_TRUE(Input::GetButtonDown("CameraSwitch"));
    EXPECT_TRUE(Input::GetButton("CameraSwitch"));
    EXPECT_FALSE(Input::GetButtonUp("CameraSwitch"));
    engine.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::C));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::C));
    EXPECT_TRUE(Input::GetButtonUp("CameraSwitch"));
    engine.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::C));

    Input::SetButton("Horn", {KeyCode::H});
    script.KeyDown(KeyCode::H);
    engine.Step();
    EXPECT_TRUE(Input::GetButtonDown("Horn"));
    EXPECT_FALSE(Input::GetButton("Nitro"));
    EXPECT_FALSE(Input::GetButtonDown("Nitro"));
    // Two reads of the unknown button leave a single message, so the complaint comes once per name
    // and not on every read.
    EXPECT_EQ(errors, std::vector<std::string>{"Input button 'Nitro' is not set up"});

    const auto unmapped = static_cast<KeyCode>(500);  // a backend's key outside the table
    script.KeyDown(unmapped);
    engine.Step();
    EXPECT_FALSE(Input::GetKey(unmapped));
    // The sink refers to the local errors vector, so it must be removed before this function
    // returns.
    engine::Log::SetSink(nullptr);
}

TEST_F(InputTest, AxesEaseTowardTheKeysAndSnapWhenReversed) {
    script.KeyDown(KeyCode::RightArrow);
    engine.Run(10);  // 10/60 s at 3 per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    engine.Run(30);
    // 40 frames at 3 per second would add up to 2, so the axis is held at 1.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    script.KeyUp(KeyCode::RightArrow);
    engine.Run(5);
    // Released, it falls back at the same rate: 1 - 5/60 * 3 = 0.75.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.75f, 1e-5f);
    script.KeyDown(KeyCode::LeftArrow);
    engine.Step();
    // Pressing the opposite key drops the remaining 0.75 to zero first, then one frame adds 3/60 =
    // 0.05 the other way. Plain easing would still read 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f) << "starts from rest the other way";
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, SensorsReadOnlyWhenPresentAndSwitchedOn) {
    script.SetTilt({0.225f, -0.3f, -0.9f});
    engine.Step();
    EXPECT_FALSE(Input::AccelerometerAvailable());
    // The script has a tilt set, but without the sensor the reading stays zero.
    EXPECT_EQ(Input::Acceleration(), glm::vec3(0.0f));

    script.SetSensors(true, true);
    engine.Step();
    EXPECT_EQ(Input::Acceleration().x, 0.225f);
    EXPECT_EQ(Input::Gyro().Gravity(), glm::vec3(0.0f)) << "the gyroscope is off";
    Input::Gyro().SetEnabled(true);
    // Switching the gyroscope on shows its value at once, with no step between.
    EXPECT_EQ(Input::Gyro().Gravity().x, 0.225f);
}

TEST_F(InputTest, ATouchActsAsTheLeftMouseButton) {
    script.TouchDown(0, {40, 60});
    script.TouchUp(0, 1);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec3(40, 60, 0));
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // With the simulation off, the same touch must no longer press the button.
    Input::SetSimulateMouseWithTouches(false);
    script.TouchDown(0, {40, 60});
    engine.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputLifetime, AFingerHeldInOneEngineIsNotInTheNext) {
    {
        engine::Engine first;
        // The finger goes straight into the pending state and is never lifted, so it is still held
        // when the first engine is destroyed.
        engine::Input::Pending().fingers.push_back({7, {1, 1}});
        first.Step();
        EXPECT_EQ(Input::TouchCount(), 1);
    }
    engine::Engine second;
    EXPECT_EQ(Input::TouchCount(), 0);
    second.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Asking for a touch that is not there gives one with finger id -1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

}  // namespace
