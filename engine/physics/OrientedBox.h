#pragma once
// A box in the world with its own axes: what a box collider occupies once its object's position, rotation and
// scale are applied. Holds the overlap and ray tests the physics world runs on colliders.
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"

namespace engine {

struct OrientedBox {
    glm::vec3 center{0.0f};
    // Unit axes of the box, right-handed or not as the object's rotation makes them.
    std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 halfSize{0.5f};

    Bounds Enclosing() const {
        glm::vec3 extents(0.0f);
        for (int i = 0; i < 3; ++i)
            extents += glm::abs(axes[i]) * halfSize[i];
        return {center, extents};
    }
    // Strictly inside: a point on a face is not contained.
    bool Contains(const glm::vec3& point) const;
    // True when the boxes share volume; boxes that only touch do not overlap.
    bool Overlaps(const OrientedBox& other) const;
    // Whether this box has the world's axes and the other's centre strictly inside it, with sizes and axes
    // for which Overlaps is sure to say so too.
    bool HoldsCentreOf(const OrientedBox& other) const;

    struct RayEntry {
        float distance;
        glm::vec3 normal;
    };
    // Where the ray enters the box within maxDistance. A ray that starts inside the box does not enter it.
    std::optional<RayEntry> Enter(const Ray& ray, float maxDistance) const;
};

}  // namespace engine
