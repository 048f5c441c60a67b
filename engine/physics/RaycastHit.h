#pragma once
// What a ray cast found: the collider, where the ray entered it, the face normal there and how far along the
// ray. Valid for the frame it was made in; keep a Ref to the collider to hold on to it longer.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
