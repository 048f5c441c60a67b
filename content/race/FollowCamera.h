#pragma once
// Puts the race camera behind and above the player's car (chase view), or at the car's camera holder in the
// cockpit view, after every frame step. It stands in for the game's own camera rig and does no more than
// follow: no shake, no crash moves, no roll after the race.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace content {

class FollowCamera : public engine::Component {
public:
    // Set in the scene: the chase view's offset from the car and its downward pitch in degrees.
    glm::vec3 chaseOffset{-9.0f, 4.2f, 0.0f};
    float chasePitch = 12.0f;

protected:
    void LateUpdate() override;
};

}  // namespace content
