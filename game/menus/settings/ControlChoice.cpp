/*
 * Carries the two control modes between the stored preferences and a settings pane. Load must come
 * first: it sets the start and current values alike, the toggles move only the current ones, and
 * Save compares the two.
 */
#include "game/menus/settings/ControlChoice.h"

#include <algorithm>

#include "game/frame/PrefKeyNames.h"
#include "platform/prefs/Prefs.h"

using Keys = Global::PrefKeyNames;

void ControlChoice::Load() {
    const platform::Prefs& prefs = platform::Prefs::Current();
    // A stored value outside the choices reads as the first one, so the label always names a real mode.
    const int steering = prefs.GetInt(Keys::steering, 0);
    const int acceleration = prefs.GetInt(Keys::acceleration, 0);
    startSteering = currentSteering = steering >= 0 && steering < 3 ? steering : 0;
    startAcceleration = currentAcceleration = acceleration >= 0 && acceleration < 2 ? acceleration : 0;
}

// Cycling the steering through all three modes back to its start counts as no change and writes
// nothing.
bool ControlChoice::Save() const {
    if (!Changed()) return false;
    platform::Prefs& prefs = platform::Prefs::Current();
    prefs.SetInt(Keys::steering, currentSteering);
    prefs.SetInt(Keys::acceleration, currentAcceleration);
    return true;
}

// Mode 1 gives "button_settings_Steer_buttons". The -1 that stands before Load is raised to 0,
// which gives the first mode.
std::string ControlChoice::SteeringTextId() const {
    return std::string("button_settings_Steer_") +
           steeringMode[static_cast<std::size_t>(std::max(0, currentSteering))];
}

std::string ControlChoice::AccelerationTextId() const {
    return std::string("button_settings_Acceleration_") +
           accelerationMode[static_cast<std::size_t>(std::max(0, currentAcceleration))];
}
