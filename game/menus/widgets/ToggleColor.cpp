/*
 * Toggle, SetActive and SetColor each pick a colour and pass it to Tint, which does nothing
 * without a renderer.
 */
#include "game/menus/widgets/ToggleColor.h"

void ToggleColor::SetRenderer() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
}

void ToggleColor::Tint(const engine::Color& color) {
    if (engine::SpriteRenderer* renderer = renderer_.Get()) renderer->color = color;
}

void ToggleColor::Toggle() {
    _IsActive = !_IsActive;
    Tint(_IsActive ? _ActiveColor : _InactiveColor);
}

void ToggleColor::SetActive(bool active) {
    // _IsActive is untouched: if it is false, a Toggle after SetActive(true) shows the active
    // colour again.
    Tint(active ? _ActiveColor : _InactiveColor);
}

void ToggleColor::SetColor(bool moreThaneOne) {
    Tint(moreThaneOne ? _ActiveColor : engine::Color(1.0f));
}

const engine::MethodTable& ToggleColor::Methods() const {
    static const auto table = engine::MethodTable::Of<ToggleColor>({{"Toggle", &ToggleColor::Toggle}});
    return table;
}
