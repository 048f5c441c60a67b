#pragma once
// Plays a script of device input into the current engine, for headless runs and tests: fingers down, moved
// and lifted, keys, mouse and sensors, each scheduled a number of frames ahead. At every input phase the
// actions due are applied to the script's device state, which then becomes the engine's device state.
// Make it after the engine; it stops feeding when destroyed.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // inFrames counts from the coming frame: 0 acts at the next input phase, 1 at the one after, and so on.
    void At(int inFrames, std::function<void(InputState&)> action);

    // Pixels from the bottom left. Moving or lifting a finger that is not down does nothing.
    void TouchDown(int fingerId, glm::vec2 pixel, int inFrames = 0);
    void TouchMove(int fingerId, glm::vec2 pixel, int inFrames = 0);
    void TouchUp(int fingerId, int inFrames = 0);
    void TouchCancel(int fingerId, int inFrames = 0);

    void KeyDown(KeyCode key, int inFrames = 0);
    void KeyUp(KeyCode key, int inFrames = 0);
    // Down in one frame, up in the next.
    void PressKey(KeyCode key, int inFrames = 0);

    void MouseMove(glm::vec2 pixel, int inFrames = 0);
    void MouseButton(int button, bool held, int inFrames = 0);

    // Which sensors the device has (none at first, like a desktop).
    void SetSensors(bool accelerometer, bool gyroscope, int inFrames = 0);
    // The phone's tilt as the gravity direction in the device frame (g units): the accelerometer and the
    // gyroscope's gravity both read it.
    void SetTilt(glm::vec3 gravity, int inFrames = 0);

    bool Idle() const { return actions_.empty(); }
    const InputState& State() const { return state_; }

private:
    struct Action {
        std::uint64_t frame;
        std::uint64_t order;
        std::function<void(InputState&)> apply;
    };
    void Feed(InputState& device);

    InputState state_;
    std::vector<Action> actions_;
    // The actions of the frame being fed, kept to spare an allocation a frame.
    std::vector<Action> due_;
    std::uint64_t nextOrder_ = 0;
    int feeder_;
};

}  // namespace engine
