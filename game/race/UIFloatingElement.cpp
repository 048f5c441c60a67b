/*
 * Corrects the local x once in Awake from the real screen ratio, then destroys only this
 * component, leaving the object in place.
 */
#include "game/race/UIFloatingElement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

float UIFloatingElement::UIRange() {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    return std::max(width, height) / std::min(width, height);
}

void UIFloatingElement::Awake() {
    if (!cam) cam = engine::Camera::Main();
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.LocalPosition();
    if (type == Relative) {
        const float direction = side == Left ? -1.0f : 1.0f;
        const float size = cam ? cam->OrthographicSize() : 0.0f;
        // Size 5 and a ratio of 2.1667 move a Right element by 5 * 0.389, about 1.94; a narrower
        // screen moves it inward.
        position.x += size * direction * (UIRange() - designLimit);
    } else {
        position.x = position.x / designLimit * UIRange();
    }
    transform.SetLocalPosition(position);
    engine::Destroy(this);
}
