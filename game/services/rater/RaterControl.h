#pragma once
// A control of the rating window. The menu's buttons stand still while the window is open; these are the
// ones that work then, each calling a method of the window by name.
#include <string>

#include "game/race/input/Touchable.h"
#include "game/services/rater/RaterWindowNew.h"

class RaterControl : public Touchable {
public:
    // Set in the scene.
    engine::Ref<RaterWindowNew> window;
    std::string methodName;

    void OnTouchUp() override {
        if (RaterWindowNew* target = window.Get()) target->CallMethod(methodName);
    }
};
