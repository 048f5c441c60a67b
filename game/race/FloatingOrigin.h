#pragma once
// Keeps a long ride near the world's origin, where floats are fine: once the player's car is further along
// the road than `threshold`, the whole race scene (everything but the interface) moves back along x by
// whole steps of `step`, and the few positions the race keeps in numbers move with it. The rules see no
// difference: distance, score, traffic and triggers go on as they were.
#include "engine/core/Component.h"

class FloatingOrigin : public engine::Component {
public:
    float threshold = 4096.0f;
    float step = 1024.0f;

    // How far the world has moved back so far (the car's distance from where the race began, in world
    // units, is its x plus this).
    double Shifted() const { return shifted_; }

    // Moves the race scene back by `offset` along x now.
    void Shift(float offset);

protected:
    // After every other step of the frame, before contacts and drawing.
    void LateUpdate() override;

private:
    double shifted_ = 0.0;
};
