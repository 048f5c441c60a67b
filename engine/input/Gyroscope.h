#pragma once
// The device's gyroscope, as the game switches it on and reads it. A small handle onto the current engine's
// input, safe to keep: it reads zeros (and an upright attitude) while off or on a device without one.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Gyroscope {
public:
    bool Enabled() const;
    void SetEnabled(bool enabled);
    float UpdateIntervalSeconds() const;
    void SetUpdateIntervalSeconds(float seconds);

    glm::quat Attitude() const;
    // Radians per second about the device axes.
    glm::vec3 RotationRate() const;
    // In units of g, device frame.
    glm::vec3 Gravity() const;
    glm::vec3 UserAcceleration() const;
};

}  // namespace engine
