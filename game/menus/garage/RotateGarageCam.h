#pragma once
// Spins the showroom's camera rig around the car by itself: a step each frame, started again whenever the
// rig has stood still for a tenth of a second and no drag is running.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GarageSlider;

class RotateGarageCam : public engine::Component {
public:
    // Set in the scene: degrees per step, the rig that carries the camera, and the drag control.
    float speed = 10.0f;
    engine::Ref<engine::Object> cameraRotator;
    engine::Ref<GarageSlider> garageSlider;

    float startTime = 0.0f;
    float startY = 0.0f;

    void startRotating();
    void stopRotating();
    // Turns the rig about its vertical axis.
    void Turn(float degrees);

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Spin();
    float RigY() const;
};
