/*
 * Measures a road block along x and reports the player's entry to its generator. GetSize supplies
 * the lengths by which RoadGenerator lays blocks end to end, and the switching flag keeps a block
 * that has left the chain from asking again.
 */
#include "game/race/RoadBlock.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/race/RoadGenerator.h"

float RoadBlock::GetSize() const {
    const engine::MeshRenderer* renderer = road.Get();
    if (!renderer || !renderer->GetMesh()) return 0.0f;
    const engine::Bounds local = renderer->GetMesh()->LocalBounds();
    const glm::mat4 toWorld = renderer->GetTransform().LocalToWorld();
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    // The bits of the counter choose the signs, so corner 5 is +x, -y, +z. All eight corners are
    // needed because a turned block may reach its furthest x at any of them.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local.center + sign * local.extents, 1.0f));
        minX = std::min(minX, world.x);
        maxX = std::max(maxX, world.x);
    }
    return maxX - minX;
}

void RoadBlock::OnTriggerEnter(engine::Collider& other) {
    if (switching || other.GetObject().Tag().find("Player") == std::string::npos) return;
    RoadGenerator* generator = roadGenerator.Get();
    // Only a switch that happened marks the block: an entry that moved nothing must not stop it for good.
    if (generator && generator->SwitchRoadBlocks(*this)) switching = true;
}
