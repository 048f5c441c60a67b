#pragma once
// The touch button of the menus and the in-race windows: it shrinks while pressed and, on release, calls a
// parameterless method by name on a component, the pair set in the scene for each button:
//     button.control = NamedComponent::Of<MenuController>(menuObject);
//     button.methodName = "OpenGarage";  // in MenuController's method table
// The call is a timed invocation with no delay, so it runs at the next frame, also while the game is paused.
// While the rating window is open the button does nothing at all.
#include <string>

#include <glm/glm.hpp>

#include "game/race/input/NamedComponent.h"
#include "game/race/input/Touchable.h"

class Button : public Touchable {
public:
    // Set in the scene. An empty methodName only restores the scale on release.
    NamedComponent control;
    std::string methodName;

    // The object's local scale when it is created.
    glm::vec3 originalScale{1.0f};

    void OnTouchDown(glm::vec2 touchPosition) override;
    void OnTouchUp() override;

protected:
    void Awake() override;
};
