#pragma once
// What the player does, as game code reads it during a frame: touches with their phases, the accelerometer
// and gyroscope, keys, named buttons and axes, and the mouse. Everything is made once per frame at the
// input phase from the device state that a backend or a script writes (Pending, or a feeder).
// Named buttons: "CameraSwitch" (C), "Cancel" (Escape), "Submit" (Return). Axes: "Horizontal" (left/right
// arrows, A/D) and "Vertical" (down/up arrows, S/W), smoothed toward -1..1 at 3 per second.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Gyroscope.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static int TouchCount();
    // Out of range gives an empty touch (finger -1, Canceled) and an error in the log.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    // Zero on a device without the sensor.
    static glm::vec3 Acceleration();
    static bool AccelerometerAvailable();
    static bool GyroscopeAvailable();
    static Gyroscope Gyro() { return {}; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Adds a button or changes the keys of one.
    static void SetButton(std::string name, std::vector<KeyCode> keys);
    static float GetAxis(std::string_view name);
    // -1, 0 or 1, without smoothing.
    static float GetAxisRaw(std::string_view name);

    // Pixels from the bottom left, z = 0. Buttons: 0 left, 1 right, 2 middle.
    static glm::vec3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The device state a backend writes as its events arrive; read at the next input phase.
    static InputState& Pending();
    // Called at every input phase, before the frame's input is made, to write the device state.
    static int AddFeeder(std::function<void(InputState&)> feeder);
    static void RemoveFeeder(int id);
};

}  // namespace engine
