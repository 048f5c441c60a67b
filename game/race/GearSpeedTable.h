#pragma once
// The speeds a gear's curve gives at the thousandths of the gear the drive reads it back at (from a speed to
// how far into the gear that speed lies), kept for the gear last asked about. Reading back by stepping along
// the curve costs a thousand curve evaluations; the kept table answers by halving instead, with the same
// answer: the first point at or above the speed.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "game/race/Gear.h"

class GearSpeedTable {
public:
    // The first x = k / 1000 (k = 0..1000) where the gear's speed reaches `speed`; 0 when none does.
    float PointAt(const Gear& gear, float speed);

private:
    static constexpr int kPoints = 1001;

    bool Holds(const Gear& gear) const;

    bool known_ = false;
    float minVel_ = 0.0f;
    float maxVel_ = 0.0f;
    std::vector<engine::Keyframe> keys_;
    // The highest speed among the points up to each point (NaN speeds left out, NaN until the first number):
    // rising, so the first point at or above a speed is where this first reaches it.
    std::vector<float> reach_;
};
