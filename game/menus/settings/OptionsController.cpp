/*
 * Shows the control choice while the pane is open and saves it on closing. Enabling loads the
 * stored modes, each toggle changes the choice in memory and refreshes both labels, and disabling
 * writes it, so the stored values stay as they were until then.
 */
#include "game/menus/settings/OptionsController.h"

#include "game/services/GPSManager.h"

void OptionsController::OnEnable() {
    choice.Load();
    Show();
    // Without a service manager the player counts as signed out, so the button shows.
    if (signInBtn) signInBtn->SetActive(!GPSManager::instance || !GPSManager::instance->IsLoggedIn());
}

void OptionsController::OnDisable() {
    choice.Save();
}

void OptionsController::ToggleSteering() {
    choice.ToggleSteering();
    Show();
}

void OptionsController::ToggleAcceleration() {
    choice.ToggleAcceleration();
    Show();
}

void OptionsController::LogToLeaderBoards() {
    if (!GPSManager::instance) return;
    GPSManager::instance->LogIn(false);
    GPSManager::instance->OpenLeaderboards(GPSManager::Current);
}

void OptionsController::Show() {
    if (textSteering) textSteering->Refresh(choice.SteeringTextId());
    if (textAcceleration) textAcceleration->Refresh(choice.AccelerationTextId());
}

const engine::MethodTable& OptionsController::Methods() const {
    static const auto table = engine::MethodTable::Of<OptionsController>(
        {{"ToggleSteering", &OptionsController::ToggleSteering},
         {"ToggleAcceleration", &OptionsController::ToggleAcceleration},
         {"LogToLeaderBoards", &OptionsController::LogToLeaderBoards}});
    return table;
}
