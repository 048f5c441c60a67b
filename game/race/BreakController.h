#pragma once
// The brake of a player's car: deceleration in km/h per second when the brake is first pressed (minVel) and
// at full strength (maxVel), reached after timeToMax seconds along the curve.
#include "engine/anim/AnimationCurve.h"

struct BreakController {
    float timeToMax = 0.0f;
    float minVel = 0.0f;
    float maxVel = 0.0f;
    engine::AnimationCurve curve;

    BreakController Duplicate() const { return *this; }
};
