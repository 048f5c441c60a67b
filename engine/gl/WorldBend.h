#pragma once
// The curved-world bend the window renderer gives everything a perspective camera draws: a point s hundred
// metres ahead of the pivot moves to the pivot's right by bend.x and up by bend.y times s^2 / (1 + s^2 / 9),
// about s^2 near the car (a bend of 6 puts the road 6 m aside at 100 m) levelling off toward 9 for the far
// backdrop. The road seems to turn and climb toward the horizon. Drawing only: colliders, rays and positions
// stay straight.
// Plain values with no backend behind them, so game code may set them headless too; the bend controller owns
// them while a race runs.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::gl {

struct WorldBend {
    static inline bool enabled = false;
    // x sideways (right positive), y vertical (up positive).
    static inline glm::vec2 bend{0.0f};
    // Where the bend starts and which way is ahead (its forward, flattened); the drawing camera when empty.
    static inline Ref<Object> pivot;

    static void Reset() {
        enabled = false;
        bend = glm::vec2(0.0f);
        pivot = nullptr;
    }
};

}  // namespace engine::gl
