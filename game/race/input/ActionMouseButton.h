#pragma once
// A button that calls a method by name on a component when the mouse button (or a finger) goes down on its
// collider, without waiting for a release.
#include <string>

#include "game/race/input/NamedComponent.h"
#include "game/race/input/Touchable.h"

class ActionMouseButton : public Touchable {
public:
    // Set in the scene.
    NamedComponent control;
    std::string methodName;

    // The pointer went down on the collider.
    void OnMouseDown() { control.InvokeNextFrame(methodName); }

protected:
    void Update() override;
};
