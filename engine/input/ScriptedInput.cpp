/*
 * Queues timed changes to a private device state and, as a feeder of the current engine's input,
 * plays them at the input phase. The scheduling methods wrap their change in a lambda for At,
 * which stamps it with a frame and a running order. Feed takes out what is due, applies it to
 * state_ and copies the result over the engine's pending state. Touch phases are not set here:
 * InputSystem derives them as fingers appear, move, vanish or are marked canceled.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

// The feeder holds this object's address, so the destructor has to remove it.
ScriptedInput::ScriptedInput() : feeder_(Input::AddFeeder([this](InputState& device) { Feed(device); })) {}

ScriptedInput::~ScriptedInput() {
    Input::RemoveFeeder(feeder_);
}

// A negative inFrames counts as 0. With FrameCount at 10, 0 gives frame 11 and 2 gives frame 13.
void ScriptedInput::At(int inFrames, std::function<void(InputState&)> action) {
    // Between frames and during one alike, the coming frame is the one after the frame counted last.
    const std::uint64_t frame = Time::FrameCount() + 1 + static_cast<std::uint64_t>(std::max(inFrames, 0));
    actions_.push_back({frame, nextOrder_++, std::move(action)});
}

void ScriptedInput::Feed(InputState& device) {
    const std::uint64_t now = Time::FrameCount();
    std::vector<Action>& due = due_;
    // Due actions leave actions_ before the first of them runs, so an action may itself call At;
    // what it adds waits for a later input phase.
    std::erase_if(actions_, [&](Action& a) {
        if (a.frame > now) return false;
        due.push_back(std::move(a));
        return true;
    });
    // Changes for the same frame apply in the order they were scheduled, so the last one scheduled
    // wins.
    std::sort(due.begin(), due.end(), [](const Action& x, const Action& y) {
        return x.frame != y.frame ? x.frame < y.frame : x.order < y.order;
    });
    for (const Action& action : due)
        action.apply(state_);
    due.clear();
    // Replaces the whole state, so whatever another writer put there before this feeder ran is
    // lost.
    device = state_;
    // A canceled finger is reported once; the system has let go of it.
    std::erase_if(state_.fingers, [](const InputState::Finger& f) { return f.canceled; });
}

void ScriptedInput::TouchDown(int fingerId, glm::vec2 pixel, int inFrames) {
    At(inFrames, [fingerId, pixel](InputState& s) {
        if (InputState::Finger* finger = s.FindFinger(fingerId))
            finger->position = pixel;
        else
            s.fingers.push_back({fingerId, pixel});
    });
}

void ScriptedInput::TouchMove(int fingerId, glm::vec2 pixel, int inFrames) {
    At(inFrames, [fingerId, pixel](InputState& s) {
        if (InputState::Finger* finger = s.FindFinger(fingerId)) finger->position = pixel;
    });
}

void ScriptedInput::TouchUp(int fingerId, int inFrames) {
    At(inFrames, [fingerId](InputState& s) {
        std::erase_if(s.fingers, [fingerId](const InputState::Finger& f) { return f.id == fingerId; });
    });
}

void ScriptedInput::TouchCancel(int fingerId, int inFrames) {
    At(inFrames, [fingerId](InputState& s) {
        if (InputState::Finger* finger = s.FindFinger(fingerId)) finger->canceled = true;
    });
}

void ScriptedInput::KeyDown(KeyCode key, int inFrames) {
    At(inFrames, [key](InputState& s) { s.SetKey(key, true); });
}

void ScriptedInput::KeyUp(KeyCode key, int inFrames) {
    At(inFrames, [key](InputState& s) { s.SetKey(key, false); });
}

void ScriptedInput::PressKey(KeyCode key, int inFrames) {
    KeyDown(key, inFrames);
    KeyUp(key, inFrames + 1);
}

void ScriptedInput::MouseMove(glm::vec2 pixel, int inFrames) {
    At(inFrames, [pixel](InputState& s) { s.mousePosition = pixel; });
}

void ScriptedInput::MouseButton(int button, bool held, int inFrames) {
    At(inFrames, [button, held](InputState& s) {
        if (button >= 0 && button < static_cast<int>(s.mouseButtons.size()))
            s.mouseButtons[static_cast<std::size_t>(button)] = held;
    });
}

void ScriptedInput::SetSensors(bool accelerometer, bool gyroscope, int inFrames) {
    At(inFrames, [accelerometer, gyroscope](InputState& s) {
        s.hasAccelerometer = accelerometer;
        s.hasGyroscope = gyroscope;
    });
}

// Input::Acceleration still reads zero until SetSensors has switched the accelerometer on.
void ScriptedInput::SetTilt(glm::vec3 gravity, int inFrames) {
    At(inFrames, [gravity](InputState& s) {
        s.acceleration = gravity;
        s.gravity = gravity;
    });
}

}  // namespace engine
