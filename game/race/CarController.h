#pragma once
// Base of every car on the road, the player's and the traffic: speed, heading from the steering value and
// the car's collider. Traffic cars are moved here after all per-frame steps; the player's car moves itself.
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

class CarController : public engine::Component {
public:
    // Degrees of yaw per unit of steering value.
    float turnSpeed = 10.0f;
    float currentSpeed = 0.0f;  // km/h
    // Drives toward -x (oncoming traffic); the player's car keeps false.
    bool backward = false;
    float maxSpeed = 0.0f;  // km/h
    // -1..1; positive steers toward smaller z, the right side of the road.
    float turnValue = 0.0f;
    engine::Ref<engine::BoxCollider> carCollider;
    // The car moves, and for the player the race's per-frame rules run.
    bool isMoving = true;

    std::vector<engine::Ref<engine::Object>> wheelObjs;
    std::vector<engine::Ref<engine::Object>> backWheels;
    float wheelSpeed = 0.0f;  // degrees per second
    bool wheelRotate = false;

    // The pure yaw the car faces for a steering value: 90 degrees ahead, 270 for an oncoming car.
    float HeadingDegrees() const { return turnValue * turnSpeed + (backward ? 270.0f : 90.0f); }

protected:
    void Awake() override;
    // Moves a traffic car along its heading and keeps it within the road's outer lanes.
    void LateUpdate() override;

private:
    // The heading LateUpdate set last (NaN: none yet), and the rotation that gave a car on no parent with
    // its forward axis (a zero rotation: none yet).
    float setHeading_ = std::numeric_limits<float>::quiet_NaN();
    glm::quat setRotation_{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 setForward_{0.0f};
};
