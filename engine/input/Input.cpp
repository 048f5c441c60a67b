/*
 * Forwards the static calls of Input to the InputSystem of the current engine. Most reads go
 * through Find, so asking about touches, keys or the mouse creates nothing and gives a neutral
 * answer when there is no system. Named buttons, axes, Pending, AddFeeder and the setters go
 * through Get, which builds the system on first use. What is read was fixed at the last input
 * phase, so a write to Pending shows only after the next one.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

const std::vector<Touch> noTouches;
// Both sensor flags are false here, so Acceleration and the availability checks need no null test
// of their own.
const InputState noDevice;

const InputState& Device() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->Current() : noDevice;
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " +
                   std::to_string(touches.size()) + " touches");
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

// The reference is to a list that the next input phase replaces, so copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::Touches() {
    const InputSystem* input = InputSystem::Find();
    return input ? input->Touches() : noTouches;
}

bool Input::SimulateMouseWithTouches() {
    const InputSystem* input = InputSystem::Find();
    // True without a system, matching the value a new InputSystem starts with.
    return !input || input->simulateMouseWithTouches;
}

void Input::SetSimulateMouseWithTouches(bool simulate) {
    InputSystem::Get().simulateMouseWithTouches = simulate;
}

glm::vec3 Input::Acceleration() {
    const InputState& device = Device();
    return device.hasAccelerometer ? device.acceleration : glm::vec3(0.0f);
}

bool Input::AccelerometerAvailable() {
    return Device().hasAccelerometer;
}

bool Input::GyroscopeAvailable() {
    return Device().hasGyroscope;
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* input = InputSystem::Find();
    return input && input->Key(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* input = InputSystem::Find();
    return input && input->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* input = InputSystem::Find();
    return input && input->KeyUp(key);
}

// Get rather than Find, because the default buttons come from the InputSystem constructor and must
// answer on the very first query.
bool Input::GetButton(std::string_view name) {
    return InputSystem::Get().Button(name);
}

bool Input::GetButtonDown(std::string_view name) {
    return InputSystem::Get().ButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    return InputSystem::Get().ButtonUp(name);
}

void Input::SetButton(std::string name, std::vector<KeyCode> keys) {
    InputSystem::Get().SetButton(std::move(name), std::move(keys));
}

float Input::GetAxis(std::string_view name) {
    return InputSystem::Get().Axis(name, false);
}

float Input::GetAxisRaw(std::string_view name) {
    return InputSystem::Get().Axis(name, true);
}

glm::vec3 Input::MousePosition() {
    const InputSystem* input = InputSystem::Find();
    return input ? glm::vec3(input->MousePosition(), 0.0f) : glm::vec3(0.0f);
}

bool Input::GetMouseButton(int button) {
    const InputSystem* input = InputSystem::Find();
    return input && input->MouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* input = InputSystem::Find();
    return input && input->MouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* input = InputSystem::Find();
    return input && input->MouseButtonUp(button);
}

// Step copies this state without clearing it, so a key set here stays held until something writes
// it released.
InputState& Input::Pending() {
    return InputSystem::Get().Pending();
}

int Input::AddFeeder(std::function<void(InputState&)> feeder) {
    return InputSystem::Get().AddFeeder(std::move(feeder));
}

void Input::RemoveFeeder(int id) {
    // Find keeps a late removal, after the engine is gone, from asking for a new system.
    if (InputSystem* input = InputSystem::Find()) input->RemoveFeeder(id);
}

}  // namespace engine
