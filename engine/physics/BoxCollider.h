#pragma once
// A box collider: a box of the given size around a centre, both in the object's local frame, so the object's
// position, rotation and scale place it in the world.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size);

protected:
    bool PlaceBox(OrientedBox& box, bool whole) const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    // What the box takes from its object's rotation and scale, kept while they stay as they were: a car
    // mostly moves without turning.
    struct Turned {
        bool known = false;
        glm::quat rotation;
        glm::vec3 scale;
        // rotation * (scale * centre): the centre's offset from a root object's position.
        glm::vec3 offset;
        std::array<glm::vec3, 3> axes;
        glm::vec3 halfSize;
    };
    mutable Turned turned_;
    // Brings turned_ up to the given rotation and scale; true when it had to be worked out again.
    bool TurnBy(const glm::quat& rotation, const glm::vec3& scale) const;
};

}  // namespace engine
