/*
 * Advances two material values in turn by the same step, frame time multiplied by _Speed.
 */
#include "game/menus/widgets/EkgSpike.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void EkgSpike::Update() {
    const float step = engine::Time::DeltaTime() * _Speed;
    fillRatio += step;
    // fillRatio stays above 1 while minX grows, which keeps this branch taken until both are reset
    // together.
    if (fillRatio >= 1.0f) {
        minX += step;
        if (minX >= 1.0f) {
            fillRatio = 0.0f;
            minX = 0.0f;
        }
    }
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (engine::Material* material = renderer ? renderer->GetMaterial() : nullptr) {
        material->SetFloat("_Fill", fillRatio);
        material->SetFloat("_MinX", minX);
    }
}
