#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : sequence_(nextSequence_++) {}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Collider::Refresh() const {
    const std::uint64_t stamp = Transform::TakeChangeStamp();
    const OrientedBox box = ComputeWorldBox();
    // The extents follow from the axes and half sizes alone, which stay as they were while the collider
    // only moves.
    const bool turned = boxAt_ == 0 || std::memcmp(&box.axes, &box_.axes, sizeof box.axes) != 0 ||
                        std::memcmp(&box.halfSize, &box_.halfSize, sizeof box.halfSize) != 0;
    box_ = box;
    bounds_.center = box_.center;
    if (turned) bounds_.extents = box_.Enclosing().extents;
    boxAt_ = stamp;
}

void Collider::ShapeChanged() {
    boxAt_ = 0;
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkShapeChanged(*this);
}

}  // namespace engine
