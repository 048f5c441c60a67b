/*
 * Each call goes straight to the input system, so no reading is kept here. Getters use Find and
 * fall back to neutral values when there is no input system, while setters go through Get.
 */
#include "engine/input/Gyroscope.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The readings of a gyroscope that is switched on and present, else null.
const InputState* Reading() {
    const InputSystem* input = InputSystem::Find();
    // The result points into the input system's current state, so callers read it at once and do
    // not keep it.
    if (!input || !input->gyroEnabled || !input->Current().hasGyroscope) return nullptr;
    return &input->Current();
}

}  // namespace

// Tells only whether it is switched on; a device without a gyroscope still gives neutral readings.
bool Gyroscope::Enabled() const {
    const InputSystem* input = InputSystem::Find();
    return input && input->gyroEnabled;
}

void Gyroscope::SetEnabled(bool enabled) {
    InputSystem::Get().gyroEnabled = enabled;
}

float Gyroscope::UpdateIntervalSeconds() const {
    const InputSystem* input = InputSystem::Find();
    return input ? input->gyroUpdateIntervalSeconds : 1.0f / 60.0f;
}

void Gyroscope::SetUpdateIntervalSeconds(float seconds) {
    // Zero, negative and NaN intervals are ignored and the old one stays.
    if (seconds > 0.0f) InputSystem::Get().gyroUpdateIntervalSeconds = seconds;
}

glm::quat Gyroscope::Attitude() const {
    const InputState* state = Reading();
    return state ? state->attitude : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::vec3 Gyroscope::RotationRate() const {
    const InputState* state = Reading();
    return state ? state->rotationRate : glm::vec3(0.0f);
}

glm::vec3 Gyroscope::Gravity() const {
    const InputState* state = Reading();
    return state ? state->gravity : glm::vec3(0.0f);
}

glm::vec3 Gyroscope::UserAcceleration() const {
    const InputState* state = Reading();
    return state ? state->userAcceleration : glm::vec3(0.0f);
}

}  // namespace engine
