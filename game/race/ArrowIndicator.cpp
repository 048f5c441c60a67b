/*
 * Start reads the car's limits once, and each Update turns the car's current value into a share of
 * them and then into an angle.
 */
#include "game/race/ArrowIndicator.h"

#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"

namespace {

const PlayerCarControl* PlayerCar() {
    const GameController* race = GameController::instance;
    return race ? race->playerObj.Get() : nullptr;
}

}  // namespace

void ArrowIndicator::Start() {
    restAngles_ = GetTransform().LocalEulerAngles();
    magnitude_ = _MaxAngle - _MinAngle;
    // The race and its car must exist by now; otherwise the top speed and gear count stay 0 and
    // those gauges rest at _MinAngle.
    if (const PlayerCarControl* car = PlayerCar()) {
        maxSpeed_ = car->MaxSpeed();
        gearCount_ = static_cast<int>(car->gears.size());
        _MaxRPM = car->MaxRPM();
    }
}

float ArrowIndicator::Value() const {
    const PlayerCarControl* car = PlayerCar();
    if (!car) return 0.0f;
    // A car without gears or top values leaves the needle at rest instead of dividing by zero.
    switch (_ValueRefference) {
        case SPEED:
            // Not clamped: a speed above maxSpeed_ turns the needle past _MaxAngle.
            return maxSpeed_ > 0.0f ? car->currentSpeed / maxSpeed_ : 0.0f;
        case RPM:
            return _MaxRPM > 0.0f ? car->CurrentRPM() / _MaxRPM : 0.0f;
        case GEAR:
            return gearCount_ > 0 ? static_cast<float>(car->GetCurrentGear()) / static_cast<float>(gearCount_)
                                  : 0.0f;
    }
    return 0.0f;
}

void ArrowIndicator::Update() {
    // With angles 120 and -120 the magnitude is -240, so a value of 0.5 gives 120 - 120 = 0
    // degrees.
    GetTransform().SetLocalEulerAngles({restAngles_.x, restAngles_.y, _MinAngle + Value() * magnitude_});
}
