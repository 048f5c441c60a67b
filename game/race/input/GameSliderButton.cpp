/*
 * Passes touch events on to a Slider: a press marks it as dragging, a drag moves the knob itself,
 * and a release calls SetNewValue().
 */
#include "game/race/input/GameSliderButton.h"

#include "game/race/input/MultiTouchManager.h"

void GameSliderButton::OnTouchDown(glm::vec3 /*touchPosition*/) {
    if (slider) slider->dragging = true;
}

void GameSliderButton::OnTouchDrag(glm::vec3 touchPosition) {
    const MultiTouchManager* manager = MultiTouchManager::instance;
    const engine::Camera* camera = manager ? manager->interfaceCamera.Get() : nullptr;
    if (!camera) return;
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // Replaces x alone, so the knob keeps its height and depth.
    position.x = camera->ScreenToWorldPoint(touchPosition).x;
    transform.SetPosition(position);
}

void GameSliderButton::OnTouchUp() {
    if (slider) slider->SetNewValue();
}
