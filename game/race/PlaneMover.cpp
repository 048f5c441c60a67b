/*
 * Places the object afresh in LateUpdate, from where the frame's Update calls left the camera.
 */
#include "game/race/PlaneMover.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/race/CurveWorldManager.h"

void PlaneMover::Start() {
    if (!_Camera) _Camera = engine::Camera::Main();
    _InitPos = GetTransform().Position();
}

void PlaneMover::LateUpdate() {
    const engine::Camera* camera = _Camera.Get();
    if (!camera) return;
    const CurveWorldManager* bend = CurveWorldManager::Instance();
    _CurrentBend = bend ? bend->CurrentBend() : glm::vec2(0.0f);
    engine::Transform& transform = GetTransform();
    float z = transform.Position().z;
    // The slide adds to the current z each frame, up to 100 either side, while y is worked out
    // from _InitPos.
    if (_MoveLR) z = std::clamp(z + _CurrentBend.x * _MoveLRFactor, -100.0f, 100.0f);
    transform.SetPosition(
        {camera->GetTransform().Position().x + _Offset, _InitPos.y + _CurrentBend.y * _MoveUDFactor, z});
}
