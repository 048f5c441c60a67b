#pragma once
// The phone in the player's hands, for a keyboard: holding left or right rolls it that way as a hand would
// (it speeds up, then settles at the full tilt), letting go brings it back upright. The phone is held in
// landscape, screen toward the player and leaning back; its gravity reading follows the roll: x grows
// toward the side that goes down, enough at full tilt for the game's tilt steering to steer fully.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::gl {

class TiltHand {
public:
    static constexpr float MaxRollDegrees = 40.0f;
    static constexpr float LeanBackDegrees = 35.0f;

    // Moves the hand on by `seconds` with these keys held (both or neither: upright).
    void Step(float seconds, bool left, bool right);

    // Positive rolls to the right (clockwise as the player sees the screen).
    float RollDegrees() const { return roll_; }
    // Degrees per second.
    float RollRate() const { return rate_; }
    // In units of g, device frame (x to the screen's right, y up it, z out of the screen).
    glm::vec3 Gravity() const;
    glm::quat Attitude() const;

private:
    float roll_ = 0.0f;
    float rate_ = 0.0f;
};

}  // namespace engine::gl
