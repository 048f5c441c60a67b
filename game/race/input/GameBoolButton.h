#pragma once
// A multi-finger control that is on while a finger holds it: throttle, brake, big brake and horn. The car
// and the in-race display read isPressed.
#include "game/race/input/Multitouchable.h"

class GameBoolButton : public Multitouchable {
public:
    bool isPressed = false;

    void OnTouchDown(glm::vec3 /*touchPosition*/) override { isPressed = true; }
    void OnTouchUp() override { isPressed = false; }
};
