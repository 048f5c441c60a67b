/*
 * Forwards ray casts and settings to the current engine's PhysicsWorld. Casts and syncs use Find
 * and never create a world; the trigger setting goes through Get, which creates one when needed.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool HitTriggers(const PhysicsWorld& world, QueryTriggers triggers) {
    // UseGlobal defers to the world's setting; Ignore ends up as false below.
    if (triggers == QueryTriggers::UseGlobal) return world.QueriesHitTriggers();
    return triggers == QueryTriggers::Collide;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) {
        // Clears what an earlier cast left in hit, as the world's own Raycast does before it
        // searches.
        hit = RaycastHit{};
        return false;
    }
    return world->Raycast(ray, maxDistance, mask, HitTriggers(*world, triggers), &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->Raycast(ray, maxDistance, mask, HitTriggers(*world, triggers), nullptr);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

}  // namespace engine
