#pragma once
// A needle of the cockpit: maps a value (speed or RPM) between two limits onto an angle between two angles
// and turns its object to it every frame.
#include "engine/core/Component.h"

class Tachometer : public engine::Component {
public:
    // Set in the scene: the value range and the needle angles at its ends.
    float vMinORrotationMax = 0.0f;
    float vMaxORrotationMax = 1.0f;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    float angle = 0.0f;

    void moveTachometer(float v);

protected:
    void Update() override;
};
