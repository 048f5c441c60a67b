#pragma once
// Base of the canvas controls that take input (scroll views, scroll bars, drop-downs, input fields). Every
// widget is listed in creation order so that a backend can find the controls to hit-test and draw.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Widget : public Component {
public:
    // Set in the scene: a widget that is not interactable shows but ignores input.
    bool interactable = true;

    // Active and enabled widgets, in creation order.
    static std::vector<Widget*> Active();

protected:
    Widget();
};

}  // namespace engine
