#pragma once
// A touch button without the press animation: the click plays when the finger lands and the method named
// in the scene is called on the component named in the scene at every release.
#include <string>

#include "game/race/input/NamedComponent.h"
#include "game/race/input/Touchable.h"

class ButtonNoAnimation : public Touchable {
public:
    // Set in the scene.
    NamedComponent control;
    std::string methodName;

    void OnTouchUp() override { control.InvokeNextFrame(methodName); }
};
