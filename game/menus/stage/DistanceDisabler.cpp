/*
 * Compares the distance to the view each frame and calls the subclass's Switch only when the
 * answer changes. The subclasses gather their parts in Awake, so a switch just walks a ready list.
 * The component's own object stays active, which lets Update bring the parts back.
 */
#include "game/menus/stage/DistanceDisabler.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

void DistanceDisabler::Update() {
    const engine::Object* view = player.Get();
    if (!view) return;
    const glm::vec2 from(view->GetTransform().Position());
    const glm::vec2 at(GetTransform().Position());
    const bool near = glm::distance(from, at) <= distanceComparer;
    // isEnabled starts true, so an object that begins far away is switched off on its first
    // measured update.
    if (near == isEnabled) return;
    isEnabled = near;
    Switch(near);
}

void PinDisabler::Awake() {
    for (engine::Transform* child : GetTransform().Children())
        children_.emplace_back(&child->GetObject());
    collider_ = GetComponent<engine::BoxCollider>();
}

void PinDisabler::Switch(bool shown) {
    for (const auto& child : children_)
        if (child) child->SetActive(shown);
    if (collider_) collider_->SetEnabled(shown);
}

void CloudDisabler::Awake() {
    for (engine::SpriteRenderer* renderer : GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderers_.emplace_back(renderer);
}

void CloudDisabler::Switch(bool shown) {
    for (const auto& renderer : renderers_)
        if (renderer) renderer->SetEnabled(shown);
}
