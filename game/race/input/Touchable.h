#pragma once
// Base of the controls that TouchManager serves, one finger at a time (menu buttons and the few single-touch
// controls of a race). Touch positions are screen pixels from the bottom left.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Touchable : public engine::Component {
public:
    // The finger landed on the control: plays the button click.
    virtual void OnTouchDown(glm::vec2 touchPosition);
    virtual void OnTouchUp() {}
    // The held finger is somewhere on the screen, on the control or not.
    virtual void OnTouchDrag(glm::vec2 /*touchPosition*/) {}
};
