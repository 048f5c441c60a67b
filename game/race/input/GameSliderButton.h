#pragma once
// The knob of a settings slider in the race scene: pressed it starts the drag, it follows the finger along x
// (on the multi-finger camera) while it is held, and its release hands the new position to its slider.
#include "engine/core/Ref.h"
#include "game/menus/settings/Slider.h"
#include "game/race/input/Multitouchable.h"

class GameSliderButton : public Multitouchable {
public:
    // Set in the scene.
    engine::Ref<Slider> slider;

    void OnTouchDown(glm::vec3 touchPosition) override;
    void OnTouchDrag(glm::vec3 touchPosition) override;
    void OnTouchUp() override;
};
