/*
 * Places the box in the world while sparing the work that depends only on rotation and scale.
 * PlaceBox works out the centre on each call; TurnBy keeps the axes and half sizes until the
 * rotation, scale, centre or size changes.
 */
#include "engine/physics/BoxCollider.h"

#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    turned_.known = false;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    turned_.known = false;
    ShapeChanged();
}

bool BoxCollider::TurnBy(const glm::quat& rotation, const glm::vec3& scale) const {
    // Bits are compared, not values: 0 and -0 count as different, which merely costs a
    // recalculation.
    if (turned_.known && std::memcmp(&turned_.rotation, &rotation, sizeof rotation) == 0 &&
        std::memcmp(&turned_.scale, &scale, sizeof scale) == 0)
        return false;
    turned_.known = true;
    turned_.rotation = rotation;
    turned_.scale = scale;
    turned_.offset = rotation * (scale * center_);
    const glm::mat3 axes = glm::mat3_cast(rotation);
    turned_.axes = {axes[0], axes[1], axes[2]};
    // The absolute value keeps a mirrored object's half sizes positive: scale -2 and size 3 give
    // 3.
    turned_.halfSize = glm::abs(scale * size_) * 0.5f;
    return true;
}

bool BoxCollider::PlaceBox(OrientedBox& box, bool whole) const {
    const Transform& transform = GetTransform();
    bool turned;
    if (!transform.Parent()) {
        // Most colliders sit on root objects; their local values are their world values.
        turned = TurnBy(transform.LocalRotation(), transform.LocalScale());
        box.center = transform.LocalPosition() + turned_.offset;
    } else {
        turned = TurnBy(transform.Rotation(), transform.LossyScale());
        box.center = transform.TransformPoint(center_);
    }
    // On false the caller's axes and half sizes are left untouched, so they must still hold the
    // last result; whole asks for them regardless.
    if (!turned && !whole) return false;
    box.axes = turned_.axes;
    box.halfSize = turned_.halfSize;
    return true;
}

}  // namespace engine
