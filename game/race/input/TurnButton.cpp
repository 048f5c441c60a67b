/*
 * Press and release set a flag, and Update() moves the car's turnValue each frame while it is set.
 */
#include "game/race/input/TurnButton.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

namespace {

PlayerCarControl* PlayerCar() {
    GameController* race = GameController::instance;
    return race ? race->playerObj.Get() : nullptr;
}

}  // namespace

void TurnButton::OnTouchDown(glm::vec3 /*touchPosition*/) {
    buttonPressed = true;
}

void TurnButton::OnTouchUp() {
    buttonPressed = false;
    if (PlayerCarControl* car = PlayerCar()) car->turnToZero = true;
}

void TurnButton::Update() {
    PlayerCarControl* car = PlayerCar();
    if (!buttonPressed || !car) return;
    // Only a barrier on the button's own side stops the turn; the steering value then stays as it
    // is.
    const auto barrier = car->barierCollision;
    if (turnSide == left && barrier == PlayerCarControl::BarierCollision::left) return;
    if (turnSide == right && barrier == PlayerCarControl::BarierCollision::right) return;
    const float direction = turnSide == right ? 1.0f : -1.0f;
    // Continues from the car's present value, not the button's own: in a frame of 0.02 s, 1.3 per
    // second adds 0.026.
    value = car->turnValue + engine::Time::DeltaTime() * _Mod * direction;
    car->turnValue = std::clamp(value, -1.0f, 1.0f);
}
