// The script's `state` field of the running race's controls: how the player's car is steered and driven
// now, read from the car and the controls the display lays out, not from the stored settings.
#include <string>

#include "app/ScriptState.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"

namespace {

bool Laid(const engine::Component* control) {
    return control && control->GetObject().ActiveSelf();
}

// "tilt" while the car steers by the phone's tilt, "buttons" or "swipe" by the control the display shows;
// null while the display hides its controls (a pause, a window).
std::string Steering(const PlayerCarControl& car, const GameInterface* display) {
    if (car.tiltSteering) return ScriptState::Text("tilt");
    if (display && Laid(display->leftArrow.Get())) return ScriptState::Text("buttons");
    if (display && Laid(display->swipe.Get())) return ScriptState::Text("swipe");
    return "null";
}

std::string Controls() {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    if (!car) return "null";
    const GameInterface* display = GameInterface::instance;
    const TutorialController* lesson = display ? display->tutorialController.Get() : nullptr;
    return "{\"steering\":" + Steering(*car, display) +
           ",\"autoThrottle\":" + ScriptState::Bool(car->autoAcceleration) +
           ",\"lesson\":" + ScriptState::Bool(lesson && lesson->Running()) + "}";
}

const ScriptStateField controls("controls", Controls);

}  // namespace
