/*
 * Each frame lowers the alpha of the material's "_Color" by twice the frame time, clamped at zero,
 * and writes the other channels back unchanged.
 */
#include "game/menus/widgets/AlphaDown.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void AlphaDown::Update() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    engine::Color color = material->GetColor("_Color");
    color.a = std::max(0.0f, color.a - 2.0f * engine::Time::DeltaTime());
    material->SetColor("_Color", color);
}
