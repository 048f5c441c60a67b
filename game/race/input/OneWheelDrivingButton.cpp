/*
 * Measures the stretch since s_LastPosition as the car's x difference divided by Global::meter;
 * the result is signed, so a car behind the start gives a negative one.
 */
#include "game/race/input/OneWheelDrivingButton.h"

#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

float OneWheelDrivingButton::s_DistanceTravelledOnce() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    if (!car) return 0.0f;
    return (car->GetTransform().Position().x - s_LastPosition) / Global::meter;
}
