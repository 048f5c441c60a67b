/*
 * Stores the chosen steering, applies it to a car already in the race, restarts the lesson and
 * closes the pane. The preferences are written before the lesson restarts, so the new choice is
 * already stored by then. A race that has not started is started here only when no lesson is
 * running.
 */
#include "game/race/SteeringSelect.h"

#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TutorialController.h"
#include "platform/prefs/Prefs.h"

namespace {
using Keys = Global::PrefKeyNames;
}

const engine::MethodTable& SteeringSelect::Methods() const {
    static const auto table = engine::MethodTable::Of<SteeringSelect>({
        {"SelectTilt", &SteeringSelect::SelectTilt},
        {"SelectButtons", &SteeringSelect::SelectButtons},
        {"SelectSwipe", &SteeringSelect::SelectSwipe},
    });
    return table;
}

void SteeringSelect::Select(int steering) {
    platform::Prefs& prefs = platform::Prefs::Current();
    prefs.SetInt(Keys::steering, steering);
    prefs.SetInt(Keys::acceleration, 0);
    GameController* race = GameController::instance;
    // Without a race or a car the choice rests in the preferences alone.
    if (PlayerCarControl* car = race ? race->playerObj.Get() : nullptr) {
        car->autoAcceleration = true;
        // Buttons (1) and swipe (2) both leave this false; only the stored number tells them
        // apart.
        car->tiltSteering = steering == 0;
    }
    Global::menuTutorialRunning = false;
    GameInterface* display = GameInterface::instance;
    if (display) display->EnableInterface();
    TutorialController* lesson = display ? display->tutorialController.Get() : nullptr;
    if (lesson) {
        // The waiting lesson was laid out for the controls stored before the choice.
        lesson->EndTutorial(false);
        lesson->StartTutorial();
    }
    TutorialController::steeringChosen = true;
    GetObject().SetActive(false);
    // A combination already taught has no lesson: the race starts at once.
    if (race && !race->GameStarted && !(lesson && lesson->Running())) {
        race->SetStartPosition();
        race->StartGame();
    }
}
