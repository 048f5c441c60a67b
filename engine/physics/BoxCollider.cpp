#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

OrientedBox BoxCollider::ComputeWorldBox() const {
    const Transform& transform = GetTransform();
    glm::quat rotation;
    glm::vec3 scale;
    glm::vec3 center;
    if (!transform.Parent()) {
        // Most colliders sit on root objects; their local values are their world values.
        rotation = transform.LocalRotation();
        scale = transform.LocalScale();
        center = transform.LocalPosition() + rotation * (scale * center_);
    } else {
        rotation = transform.Rotation();
        scale = transform.LossyScale();
        center = transform.TransformPoint(center_);
    }
    const glm::mat3 axes = glm::mat3_cast(rotation);
    OrientedBox box;
    box.center = center;
    box.axes = {axes[0], axes[1], axes[2]};
    box.halfSize = glm::abs(scale * size_) * 0.5f;
    return box;
}

}  // namespace engine
