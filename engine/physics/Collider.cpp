#include "engine/physics/Collider.h"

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
    // The extents follow from the axes and half sizes alone, which stay as they were while the collider
    // only moves.
    if (PlaceBox(box_, boxAt_ == 0)) bounds_.extents = box_.Enclosing().extents;
    bounds_.center = box_.center;
    boxAt_ = stamp;
}

void Collider::ShapeChanged() {
    boxAt_ = 0;
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkShapeChanged(*this);
}

}  // namespace engine
