/*
 * Fills the card's text fields from the stored preferences and the game services, and takes over
 * the menu's back action while the card is open. ShowProfile saves the old action, points the menu
 * at HideProfile and starts FillTexts; HideProfile hands the old action back and switches the
 * object off. The delegate names HideProfile by string, as the method table does, so a rename has
 * to change both.
 */
#include "game/menus/extras/PlayerProfile.h"

#include <cmath>
#include <cstdio>

#include "game/frame/PrefKeyNames.h"
#include "game/menus/MenuController.h"
#include "platform/gameservices/Service.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// A text field left unset in the scene is skipped, so FillTexts can write its list without checks.
void SetText(const engine::Ref<engine::TextMesh>& mesh, const std::string& text) {
    if (engine::TextMesh* target = mesh.Get()) target->text = text;
}

// A key that was never stored reads as 0, so a new player sees "0" and not an empty field.
std::string Stored(const char* key) {
    return std::to_string(platform::Prefs::Current().GetInt(key, 0));
}

}  // namespace

std::string PlayerProfile::OneDecimal(float value) {
    // A damaged store must not print "nan km" or a wall of digits.
    if (!std::isfinite(value)) value = 0.0f;
    // The largest finite float has 39 digits before the point; with sign, ".0" and terminator that
    // makes 43 characters, so 64 hold any value that passed the check above.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

void PlayerProfile::Initialize() {
    _Initialized = true;
    // The name is chosen by players: it is shown as it is, never read as markup.
    if (engine::TextMesh* name = _Nickname.Get()) name->richText = false;
}

void PlayerProfile::ShowProfile() {
    if (!_Initialized) Initialize();
    if (MenuController* hub = MenuController::instance) {
        // Opened twice, the card keeps the action from before the first opening.
        if (!hub->backAction.Contains("HideProfile")) backAction = hub->backAction;
        hub->backAction = EmptyDelegate(this, "HideProfile");
    }
    StartRoutine(FillTexts(), "FillTexts");
}

engine::Routine PlayerProfile::FillTexts() {
    co_await engine::WaitEndOfFrame{};
    auto& prefs = platform::Prefs::Current();
    auto& services = platform::gameservices::Service::Current();
    // Signed out, the name is written as an empty string, which also clears a name left from an
    // earlier opening.
    SetText(_Nickname, services.IsAuthenticated() ? services.UserName() : std::string());
    SetText(_OneWayScore, Stored(Keys::scoreOneWay));
    SetText(_TwoWayScore, Stored(Keys::scoreTwoWay));
    SetText(_TimeScore, Stored(Keys::scoreTime));
    SetText(_FavouriteCar, Global::FavouriteCarName());
    SetText(_TotalDistance, OneDecimal(prefs.GetFloat(Keys::distanceTravelled, 0.0f)) + " km");
    SetText(_TotalCrashes, Stored(Keys::crashesTotal));
    SetText(_HighestSpeed, OneDecimal(prefs.GetFloat(Keys::maxSpeed, 0.0f)) + " km/h");
    SetText(_HighestNearMiss, Stored(Keys::nearMisses));
}

void PlayerProfile::HideProfile() {
    if (MenuController* hub = MenuController::instance) {
        hub->backAction = backAction;
        backAction = EmptyDelegate();
    }
    GetObject().SetActive(false);
}

const engine::MethodTable& PlayerProfile::Methods() const {
    static const auto table = engine::MethodTable::Of<PlayerProfile>({
        {"ShowProfile", &PlayerProfile::ShowProfile},
        {"HideProfile", &PlayerProfile::HideProfile},
    });
    return table;
}
