#pragma once
// The backdrop of a race scene: stays a fixed distance ahead of the camera along x and follows the world
// bend, rising and falling with the vertical bend and, when asked, sliding sideways with the sideways one.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class PlaneMover : public engine::Component {
public:
    // Set in the scene; the camera defaults to the main camera.
    engine::Ref<engine::Camera> _Camera;
    float _MoveLRFactor = -0.05f;
    float _MoveUDFactor = -30.0f;
    float _Offset = 179.0f;
    bool _MoveLR = false;

    glm::vec3 _InitPos{0.0f};
    glm::vec2 _CurrentBend{0.0f};

protected:
    void Start() override;
    void LateUpdate() override;
};
