#pragma once
// A single-touch button that calls a method by name on a component when the finger lifts (the click plays
// when it lands).
#include <string>

#include "game/race/input/NamedComponent.h"
#include "game/race/input/Touchable.h"

class ActionButton : public Touchable {
public:
    // Set in the scene.
    NamedComponent control;
    std::string methodName;

    void OnTouchUp() override { control.InvokeNextFrame(methodName); }
};
