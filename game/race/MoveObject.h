#pragma once
// Moves its object to and fro along x, `xDelta` either side of where it started, taking `timeToMax` seconds
// for each `xDelta`.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class MoveObject : public engine::Component {
public:
    // Set in the scene.
    float xDelta = 1.0f;
    float timeToMax = 1.0f;
    glm::vec3 startPosition{0.0f};
    // Seconds since the last turn.
    float time = 0.0f;
    bool goRight = true;

protected:
    void Start() override;
    void Update() override;
};
