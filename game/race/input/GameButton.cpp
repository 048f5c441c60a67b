/*
 * Shrinks the button on touch and restores it on release, which also invokes the configured
 * method.
 */
#include "game/race/input/GameButton.h"

#include "engine/anim/Tween.h"
#include "game/frame/SoundManager.h"

namespace {

// The press shows also while the race is paused (time scale 0).
constexpr float pressSeconds = 0.2f;
constexpr float pressedScale = 0.9f;

}  // namespace

void GameButton::Awake() {
    // Both tweens aim at multiples of this stored size, so quick repeated presses cannot shrink
    // the button further and further.
    originalScale = GetTransform().LocalScale();
}

void GameButton::OnTouchDown(glm::vec3 /*touchPosition*/) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayButtonSound();
    engine::Tween::ScaleTo(GetObject(), originalScale * pressedScale, pressSeconds).SetIgnoreTimeScale();
}

void GameButton::OnTouchUp() {
    engine::Tween::ScaleTo(GetObject(), originalScale, pressSeconds).SetIgnoreTimeScale();
    control.InvokeNextFrame(methodName);
}
