#pragma once
// Pieces the car templates share: a car's outer size and wheels, in the car's own frame (x to the car's
// right, y up, z ahead; world units, 1.33 to the metre).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace content {

struct CarShape {
    float length = 5.9f;
    float width = 2.4f;
    float height = 1.85f;
    float wheelRadius = 0.45f;
};

// A wheel at `at` (its axle along x) on the car's left or right: the object that spins holds the tyre,
// turned on its side, and the hub on its outer face.
engine::Object& AddWheel(engine::Object& parent, const std::string& name, const glm::vec3& at, float radius,
                         std::shared_ptr<engine::Material> tyre, bool leftSide);

// Where the four wheels of a shape stand: front left, front right, rear left, rear right.
glm::vec3 WheelPosition(const CarShape& shape, bool front, bool leftSide);

}  // namespace content
