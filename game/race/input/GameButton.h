#pragma once
// A multi-finger push button of the race scene: it shrinks while pressed and, on release, calls a method by
// name on a component, both set in the scene.
#include <string>

#include <glm/glm.hpp>

#include "game/race/input/Multitouchable.h"
#include "game/race/input/NamedComponent.h"

class GameButton : public Multitouchable {
public:
    // Set in the scene.
    NamedComponent control;
    std::string methodName;

    // The object's local scale when it is created.
    glm::vec3 originalScale{1.0f};

    void OnTouchDown(glm::vec3 touchPosition) override;
    void OnTouchUp() override;

protected:
    void Awake() override;
};
