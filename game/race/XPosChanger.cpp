/*
 * Copies the target's world z each frame and turns its yaw into a grey tint.
 */
#include "game/race/XPosChanger.h"

#include "engine/core/Transform.h"
#include "game/race/CarMath.h"

void XPosChanger::Update() {
    if (!xTarget) return;
    engine::Transform& transform = GetTransform();
    const engine::Transform& target = xTarget->GetTransform();
    glm::vec3 position = transform.Position();
    position.z = target.Position().z;
    transform.SetPosition(position);
    const glm::vec3 own = transform.LocalEulerAngles();
    const glm::vec3 targetAngles = target.LocalEulerAngles();
    transform.SetLocalEulerAngles({own.x, own.z, -targetAngles.z});
    const float yaw = targetAngles.y;
    // Left turns read as yaw just below 360: 350 gives -10 / 20 + 0.99 = 0.49, and about 340 gives
    // black. Other yaws keep the last tint.
    if (yaw > 180.0f && lightMaterial) {
        const float grey = CarMath::Clamp01((yaw - 360.0f) / 20.0f + 0.99f);
        lightMaterial->SetColor(tintColorId, {grey, grey, grey, 1.0f});
    }
}
