#pragma once
// The knob of a settings slider: the held finger drags it along the bar (on the interface camera), and the
// release hands the new position to its slider.
#include "engine/core/Ref.h"
#include "game/menus/settings/Slider.h"
#include "game/race/input/Touchable.h"

class SliderButton : public Touchable {
public:
    // Set in the scene.
    engine::Ref<Slider> slider;

    void OnTouchDown(glm::vec2 touchPosition) override;
    void OnTouchDrag(glm::vec2 touchPosition) override;
    void OnTouchUp() override;
};
