/*
 * Passes a finger's press, drag and release on the knob to its slider.
 */
#include "game/menus/settings/SliderButton.h"

#include "game/race/input/TouchManager.h"

void SliderButton::OnTouchDown(glm::vec2 touchPosition) {
    Touchable::OnTouchDown(touchPosition);
    if (slider) slider->dragging = true;
}

// The new x may lie past the bar's ends; the slider's Update brings it back while dragging is set.
void SliderButton::OnTouchDrag(glm::vec2 touchPosition) {
    if (!TouchManager::interfaceCamera) return;
    engine::Transform& knob = GetTransform();
    glm::vec3 position = knob.Position();
    position.x = TouchManager::interfaceCamera->ScreenToWorldPoint({touchPosition, 0.0f}).x;
    knob.SetPosition(position);
}

void SliderButton::OnTouchUp() {
    if (slider) slider->SetNewValue();
}
