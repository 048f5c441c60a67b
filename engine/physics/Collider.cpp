#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : sequence_(nextSequence_++) {}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (!registered_) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkShapeChanged(*this);
}

}  // namespace engine
