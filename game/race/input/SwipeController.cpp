/*
 * Turns a sideways drag into the car's turnValue: the press stores the world x, each drag measures
 * the offset from it, and the release asks the car to straighten.
 */
#include "game/race/input/SwipeController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/input/MultiTouchManager.h"

namespace {

PlayerCarControl* PlayerCar() {
    GameController* race = GameController::instance;
    return race ? race->playerObj.Get() : nullptr;
}

}  // namespace

void SwipeController::Start() {
    if (const auto* box = GetComponent<engine::BoxCollider>()) maxDistance = box->Size().x / 5.0f;
}

float SwipeController::WorldX(glm::vec3 touchPosition) {
    MultiTouchManager* touches = MultiTouchManager::instance;
    if (!touches || !touches->interfaceCamera) return touchPosition.x;
    return touches->interfaceCamera->ScreenToWorldPoint(touchPosition).x;
}

void SwipeController::OnTouchDown(glm::vec3 touchPosition) {
    xStartPos = WorldX(touchPosition);
}

void SwipeController::OnTouchUp() {
    if (PlayerCarControl* car = PlayerCar()) car->turnToZero = true;
}

void SwipeController::OnTouchDrag(glm::vec3 touchPosition) {
    PlayerCarControl* car = PlayerCar();
    if (!enable || !car) return;
    const float offset = WorldX(touchPosition) - xStartPos;
    // With maxDistance 2, an offset of 1 gives 0.5 and one of 3 is capped at 1. Without a collider
    // width any slide steers fully.
    const float magnitude = maxDistance > 0.0f ? std::min(std::abs(offset) / maxDistance, 1.0f) : 1.0f;
    // Zero is handled apart, because copysign would give it a sign and, with no width, full
    // steering.
    const float steering = offset == 0.0f ? 0.0f : std::copysign(magnitude, offset);
    // When the turn is refused, the car keeps its previous turnValue.
    if (car->SteersAwayFromBarrier(steering)) car->turnValue = steering;
}
