/*
 * Toggle changes the sprite at once and SetActive goes through a routine, both using the renderer
 * that SetRenderer stored.
 */
#include "game/menus/widgets/ToggleSprite.h"

void ToggleSprite::SetRenderer() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
}

void ToggleSprite::Toggle() {
    _IsActive = !_IsActive;
    // Without a renderer the state has still flipped, but no sprite is set.
    if (engine::SpriteRenderer* renderer = renderer_.Get())
        renderer->sprite = _IsActive ? _ActiveSprite : _InactiveSprite;
}

void ToggleSprite::SetActive(bool active) {
    StartRoutine(ShowWhenReady(active));
}

engine::Routine ToggleSprite::ShowWhenReady(bool active) {
    // The loop does not fetch the renderer itself; it ends after SetRenderer has found one.
    while (!renderer_) {
        co_await engine::WaitFrame{};
    }
    renderer_->sprite = active ? _ActiveSprite : _InactiveSprite;
}

const engine::MethodTable& ToggleSprite::Methods() const {
    static const auto table = engine::MethodTable::Of<ToggleSprite>({{"Toggle", &ToggleSprite::Toggle}});
    return table;
}
