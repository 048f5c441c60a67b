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

const OrientedBox& Collider::WorldBox() const {
    if (boxAt_ == 0 || GetTransform().ChangedSince(boxAt_)) {
        boxAt_ = Transform::TakeChangeStamp();
        box_ = ComputeWorldBox();
        bounds_ = box_.Enclosing();
    }
    return box_;
}

void Collider::ShapeChanged() {
    boxAt_ = 0;
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkShapeChanged(*this);
}

}  // namespace engine
