#pragma once
// A half-line in the world: an origin and a unit direction. Cameras make them from screen points and ray
// casts take them.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from), direction(towards) {
        const float length = glm::length(towards);
        if (length > 0.0f) direction = towards / length;
    }

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
