/*
 * Keeps the rig turning through the Spin routine, with Update as a watchdog that samples the
 * rotation and restarts a stalled spin. Drags and inertia turn the rig through the same Turn, so
 * the sampled rotation changes with them too.
 */
#include "game/menus/garage/RotateGarageCam.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "game/menus/garage/GarageSlider.h"

void RotateGarageCam::Start() {
    startRotating();
    startY = RigY();
}

void RotateGarageCam::startRotating() {
    StartRoutine(Spin(), "Spin");
}

void RotateGarageCam::stopRotating() {
    StopRoutine("Spin");
}

void RotateGarageCam::Turn(float degrees) {
    if (!cameraRotator) return;
    engine::Transform& rig = cameraRotator->GetTransform();
    rig.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                         rig.LocalRotation());
}

engine::Routine RotateGarageCam::Spin() {
    for (;;) {
        Turn(speed);
        engine::WaitSeconds step{0.001f};
        co_await step;
    }
}

void RotateGarageCam::Update() {
    if (garageSlider && garageSlider->move) return;
    startTime += engine::Time::DeltaTime();
    if (startTime <= 0.1f) return;
    startTime = 0.0f;
    const float y = RigY();
    // RigY is a quaternion component, not an angle, so it serves only to detect change. The exact
    // comparison works because an untouched rotation keeps the same value. Stopping first keeps
    // two spins from running together.
    if (y == startY) {
        stopRotating();
        startRotating();
    } else {
        startY = y;
    }
}

float RotateGarageCam::RigY() const {
    return cameraRotator ? cameraRotator->GetTransform().LocalRotation().y : 0.0f;
}

const engine::MethodTable& RotateGarageCam::Methods() const {
    static const auto table =
        engine::MethodTable::Of<RotateGarageCam>({{"startRotating", &RotateGarageCam::startRotating},
                                                  {"stopRotating", &RotateGarageCam::stopRotating}});
    return table;
}
