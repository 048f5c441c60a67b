#pragma once
// Keeps a stretch of road under the player: after every frame step the object jumps along x to the player
// car's x (the main camera's without a car), in whole steps, so that what repeats every step (props, road
// texture) stays put in the world. Only x changes: the lane lines on it keep their z.
#include "engine/core/Component.h"

namespace content {

class RoadFollower : public engine::Component {
public:
    // Set in the scene: world units between two places the road may stand at.
    float step = 40.0f;

protected:
    void LateUpdate() override;
};

}  // namespace content
