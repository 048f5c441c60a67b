#pragma once
// Ray casts against the current engine's colliders, as game code asks for them. A ray starting inside a
// collider does not hit that collider. Whether rays hit triggers follows the world's setting (on by default)
// unless a call says otherwise. Layer masks default to every layer but "Ignore Raycast".
#include <limits>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggers { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr LayerMask DefaultRaycastLayers = ~LayerMask::Of(Layers::IgnoreRaycast);

    // The closest hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Raycast(Ray(origin, direction), hit, maxDistance, mask, triggers);
    }
    // Whether anything is hit at all (stops at the first collider found).
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Raycast(Ray(origin, direction), maxDistance, mask, triggers);
    }

    // Ray casts see colliders where the last physics pass found them; this reads every place now.
    static void SyncTransforms();

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
