#pragma once
// Base of the driving controls that MultiTouchManager serves, several fingers at once (throttle, brake,
// turn buttons, swipe area). Touch positions are screen pixels from the bottom left with z = 0.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Multitouchable : public engine::Component {
public:
    // Set in the scene: a finger that slides off the control keeps dragging it instead of releasing it.
    bool canMoveOutside = false;

    virtual void OnTouchDown(glm::vec3 /*touchPosition*/) {}
    virtual void OnTouchDrag(glm::vec3 /*touchPosition*/) {}
    virtual void OnTouchUp() {}
};
