#pragma once
// One gear of a player's car: its speed range, how long the car takes to run through it along its curve, and
// the engine RPM at both ends. Car templates carry them; the race fills them from the steering table.
#include "engine/anim/AnimationCurve.h"

struct Gear {
    // Kept with the template; the drive does not read it.
    float acceleration = 0.0f;
    float minVel = 0.0f;  // km/h
    float maxVel = 0.0f;  // km/h
    float timeToMax = 0.0f;
    // Over 0..1 of the gear, giving 0..1 of the speed range.
    engine::AnimationCurve curve;
    float minRPM = 1000.0f;
    float maxRPM = 5000.0f;

    Gear Duplicate() const { return *this; }
};
