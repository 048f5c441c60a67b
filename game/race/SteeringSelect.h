#pragma once
// The control-choice pane of the very first race: the player picks tilt, buttons or swipe steering (always
// with automatic throttle) and the lesson of that choice starts.
#include "engine/core/Component.h"

class SteeringSelect : public engine::Component {
public:
    void SelectTilt() { Select(0); }
    void SelectButtons() { Select(1); }
    void SelectSwipe() { Select(2); }

    const engine::MethodTable& Methods() const override;

private:
    void Select(int steering);
};
