/*
 * Remembers where a press landed on the collider and classifies the movement at release.
 */
#include "game/menus/widgets/SwipeTabSwitch.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/race/input/PointerPick.h"

SwipeTabSwitch::Swipe SwipeTabSwitch::Classify(glm::vec2 start, glm::vec2 end, float screenWidth) {
    const glm::vec2 d = end - start;
    // On a 1000 pixel screen the limit is 50: (-60, 20) is about 63 long and gives Next, (30, 10)
    // gives None. Equal x and y also give None.
    if (std::abs(d.x) <= std::abs(d.y) || glm::length(d) <= 0.05f * screenWidth) return Swipe::None;
    return d.x < 0.0f ? Swipe::Next : Swipe::Previous;
}

void SwipeTabSwitch::Update() {
    if (engine::Input::GetMouseButtonDown(0) && PointerPick::IsOver(GetObject())) OnMouseDown();
    // The release position is not tested, only that the press began here.
    if (engine::Input::GetMouseButtonUp(0) && pressed_) OnMouseUp();
}

void SwipeTabSwitch::OnMouseDown() {
    pressed_ = true;
    _StartPos = engine::Input::MousePosition();
}

SwipeTabSwitch::Swipe SwipeTabSwitch::OnMouseUp() {
    pressed_ = false;
    const glm::vec2 end = engine::Input::MousePosition();
    return Classify(_StartPos, end, static_cast<float>(engine::Screen::Width()));
}
