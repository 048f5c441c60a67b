#pragma once
// Turns its material's texture (the "_Rotation" matrix) about `direction` at a rate that follows half the
// player's speed ratio: wheels and fans that spin with the race.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class SetRotation : public engine::Component {
public:
    // Set in the scene; degrees per second at full speed ratio.
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    int speed = 60;
    float speedRatio = 0.0f;
    float timer = 0.0f;

protected:
    void Update() override;
};
