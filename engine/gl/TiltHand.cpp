#include "engine/gl/TiltHand.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

// A critically damped wrist: about a third of a second to full tilt, no overshoot.
constexpr float kStiffness = 14.0f;
constexpr float kStepSeconds = 1.0f / 240.0f;

}  // namespace

void TiltHand::Step(float seconds, bool left, bool right) {
    const float target = (right ? MaxRollDegrees : 0.0f) - (left ? MaxRollDegrees : 0.0f);
    // A long frame (a stall, a dragged window) is walked in small steps, so the motion stays the same.
    float remaining = std::clamp(seconds, 0.0f, 0.5f);
    while (remaining > 0.0f) {
        const float dt = std::min(remaining, kStepSeconds);
        const float acceleration = kStiffness * kStiffness * (target - roll_) - 2.0f * kStiffness * rate_;
        rate_ += acceleration * dt;
        roll_ += rate_ * dt;
        remaining -= dt;
    }
    roll_ = std::clamp(roll_, -MaxRollDegrees, MaxRollDegrees);
}

glm::vec3 TiltHand::Gravity() const {
    const float roll = glm::radians(roll_);
    const float lean = glm::radians(LeanBackDegrees);
    return {std::sin(roll) * std::cos(lean), -std::cos(roll) * std::cos(lean), -std::sin(lean)};
}

glm::quat TiltHand::Attitude() const {
    const glm::quat lean = glm::angleAxis(glm::radians(LeanBackDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(glm::radians(-roll_), glm::vec3(0.0f, 0.0f, 1.0f));
    return lean * roll;
}

}  // namespace engine::gl
