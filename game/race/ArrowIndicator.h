#pragma once
// A gauge needle of the interface: turns about its z axis between two angles by the player car's share of
// its top speed, of its top RPM, or of its gears.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class ArrowIndicator : public engine::Component {
public:
    enum ValueRefference : int { SPEED = 0, RPM = 1, GEAR = 2 };

    // Set in the scene.
    ValueRefference _ValueRefference = SPEED;
    float _MinAngle = 0.0f;  // degrees at value 0
    float _MaxAngle = 0.0f;  // degrees at value 1
    // Taken from the car when it starts; this when there is no car.
    float _MaxRPM = 5000.0f;

    // The needle's value 0..1 for the car now.
    float Value() const;

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 restAngles_{0.0f};
    float magnitude_ = 0.0f;
    float maxSpeed_ = 0.0f;
    int gearCount_ = 0;
};
