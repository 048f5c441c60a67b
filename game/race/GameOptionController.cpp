/*
 * Steering and throttle choices are edited in a copy that loads when the pane is enabled and is
 * saved when it is disabled, so until then a toggle changes only the texts. The light and horn
 * switches go straight to the preferences on each press. A saved change is then passed to the
 * running car and may start the lesson.
 */
#include "game/race/GameOptionController.h"

#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/frame/PrefKeyNames.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TutorialController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using Zarn::Localization::LocalizationManager;

// The switches are on until the player turns them off.
constexpr int kSwitchDefault = 1;

}  // namespace

void GameOptionController::OnEnable() {
    choice.Load();
    Show();
}

void GameOptionController::OnDisable() {
    // A false result ends the close here, so an unchanged choice touches neither the car nor the
    // lesson.
    if (!choice.Save()) return;
    ApplyToRace();
}

void GameOptionController::ToggleSteering() {
    choice.ToggleSteering();
    Show();
}

void GameOptionController::ToggleAcceleration() {
    choice.ToggleAcceleration();
    Show();
}

void GameOptionController::ToggleLights() {
    ToggleSwitch(Keys::lights, textLight);
}

void GameOptionController::ToggleHorn() {
    ToggleSwitch(Keys::horn, textHorn);
}

// A switch that was never stored shows as on; any stored value other than 1 shows as off.
void GameOptionController::ShowSwitches() {
    const platform::Prefs& prefs = platform::Prefs::Current();
    ShowSwitch(textLight, prefs.GetInt(Keys::lights, kSwitchDefault) == 1);
    ShowSwitch(textHorn, prefs.GetInt(Keys::horn, kSwitchDefault) == 1);
}

void GameOptionController::Show() {
    if (textSteering) textSteering->text = LocalizationManager::GetText(choice.SteeringTextId());
    if (textAcceleration) textAcceleration->text = LocalizationManager::GetText(choice.AccelerationTextId());
}

void GameOptionController::ShowSwitch(const engine::Ref<engine::TextMesh>& text, bool on) const {
    if (!text) return;
    text->text = LocalizationManager::GetText(on ? "settings_on" : "settings_off");
    text->color = on ? colorOn : colorOff;
}

void GameOptionController::ToggleSwitch(const char* key, const engine::Ref<engine::TextMesh>& text) {
    platform::Prefs& prefs = platform::Prefs::Current();
    const int stored = prefs.GetInt(key, kSwitchDefault);
    // A value the switch never writes is left for whoever wrote it.
    if (stored != 0 && stored != 1) return;
    // A stored 0 becomes 1 and shows on, a 1 becomes 0. A missing key reads as 1, so the first
    // press turns the switch off.
    const bool on = stored == 0;
    prefs.SetInt(key, on ? 1 : 0);
    ShowSwitch(text, on);
}

void GameOptionController::ApplyToRace() const {
    GameController* race = GameController::instance;
    PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    // The car follows the new choice both ways: a car switched away from tilt must stop steering by it.
    if (car) {
        // Mode 0 is automatic throttle here, and mode 0 of steering is tilt.
        car->autoAcceleration = choice.currentAcceleration == 0;
        car->tiltSteering = choice.currentSteering == 0;
    }
    // The lesson needs a race but not a car: without one, only the slow roll is skipped.
    if (!race || !TutorialController::ShowTutorial()) return;
    if (car) car->currentSpeed = kLessonSpeedKmh;
    if (GameInterface* display = GameInterface::instance) display->StartTutorial();
}

const engine::MethodTable& GameOptionController::Methods() const {
    // Built on the first call and shared by all panes. The strings are the names the methods are
    // found by, so they must survive a rename.
    static const auto table = engine::MethodTable::Of<GameOptionController>(
        {{"ToggleSteering", &GameOptionController::ToggleSteering},
         {"ToggleAcceleration", &GameOptionController::ToggleAcceleration},
         {"ToggleLights", &GameOptionController::ToggleLights},
         {"ToggleHorn", &GameOptionController::ToggleHorn}});
    return table;
}
