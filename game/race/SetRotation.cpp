/*
 * Spins a material's texture by adding to an angle each frame and writing it as a rotation matrix.
 */
#include "game/race/SetRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

void SetRotation::Update() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    speedRatio = car ? car->SpeedRatio() * 0.5f : 0.0f;
    // Summing small steps keeps the angle continuous when the car's speed changes. A speed of 60
    // at a full ratio adds 30 a second.
    timer += engine::Time::DeltaTime() * speedRatio * static_cast<float>(speed);
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    material->SetMatrix("_Rotation", glm::mat4_cast(engine::Transform::QuatFromEuler(direction * timer)));
}
