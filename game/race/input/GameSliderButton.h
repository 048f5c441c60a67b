#pragma once
// The knob of a slider in the race scene: it follows the finger along x (on the multi-finger camera) while
// it is held.
#include "game/race/input/Multitouchable.h"

class GameSliderButton : public Multitouchable {
public:
    void OnTouchDrag(glm::vec3 touchPosition) override;
};
