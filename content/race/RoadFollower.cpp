/*
 * Without a car or a main camera the object stays where it was.
 */
#include "content/race/RoadFollower.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

namespace content {

void RoadFollower::LateUpdate() {
    float x = 0.0f;
    const GameController* race = GameController::instance;
    if (race && race->playerObj) {
        x = race->playerObj->GetTransform().Position().x;
    } else if (const engine::Camera* camera = engine::Camera::Main()) {
        x = camera->GetTransform().Position().x;
    } else {
        return;
    }
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // With a step of 40, x 95 gives 80 and x -5 gives -40, as floor rounds down below zero too; a
    // step of 0 follows x exactly.
    position.x = step > 0.0f ? std::floor(x / step) * step : x;
    transform.SetPosition(position);
}

}  // namespace content
