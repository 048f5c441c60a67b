#include "game/menus/widgets/Button.h"

#include "engine/anim/Tween.h"
#include "game/frame/Global.h"

namespace {

// Windows are used while the game is paused (time scale 0), so the press ignores the time scale.
constexpr float pressSeconds = 0.2f;
constexpr float pressedScale = 0.9f;

}  // namespace

void Button::Awake() {
    originalScale = GetTransform().LocalScale();
}

void Button::OnTouchDown(glm::vec2 touchPosition) {
    if (Global::raterWindowActive) return;
    Touchable::OnTouchDown(touchPosition);
    engine::Tween::ScaleTo(GetObject(), originalScale * pressedScale, pressSeconds).SetIgnoreTimeScale();
}

void Button::OnTouchUp() {
    if (Global::raterWindowActive) return;
    engine::Tween::ScaleTo(GetObject(), originalScale, pressSeconds).SetIgnoreTimeScale();
    if (!methodName.empty()) control.InvokeNextFrame(methodName);
}
