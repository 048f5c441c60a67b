/*
 * Handles the main menu's leaderboard, achievement and follow-page buttons. Each press first
 * checks the connection. The two game-service buttons open their screen at once when signed in;
 * otherwise they start a sign-in and leave a flag that Update acts on. The follow button opens a
 * page and sets twitterShowed, and the reward is paid when the application resumes.
 */
#include "game/menus/extras/MainMenuController.h"

#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/core/NetworkState.h"
#include "game/frame/PrefKeyNames.h"
#include "game/menus/MenuController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/services/GPSManager.h"
#include "platform/device/Sharing.h"
#include "platform/http/Settings.h"
#include "platform/prefs/Prefs.h"

namespace {

std::string Text(const std::string& id) {
    return Zarn::Localization::LocalizationManager::GetText(id);
}

// A true result also guarantees that GPSManager::instance is set, so callers use it without
// another test.
bool SignedIn() {
    return GPSManager::instance && GPSManager::instance->IsLoggedIn();
}

bool FollowRewardPaid() {
    return platform::Prefs::Current().GetInt(Global::PrefKeyNames::twitter, 0) == 1;
}

}  // namespace

// An address in the settings takes precedence over the built-in one.
std::string MainMenuController::FollowPageAddress() {
    const std::string address = platform::http::Settings::Get(kFollowPageSetting);
    return address.empty() ? std::string(kDefaultFollowPage) : address;
}

// A reward paid in an earlier session is known from the preferences, so the button starts hidden.
void MainMenuController::Start() {
    if (FollowRewardPaid())
        if (engine::Object* button = twitterButton.Get()) button->SetActive(false);
}

// Polls for the end of a sign-in begun by LeaderBoards or Achievments. Each flag is cleared before
// its screen opens, so one press opens it once and not on every frame. If the sign-in does not
// succeed, the flag waits for a later one.
void MainMenuController::Update() {
    if (!SignedIn()) return;
    if (showLeaderBoards) {
        showLeaderBoards = false;
        GPSManager::instance->OpenLeaderboards(GPSManager::Current);
    }
    if (showAchievments) {
        showAchievments = false;
        GPSManager::instance->OpenAchievments();
    }
}

void MainMenuController::LeaderBoards() {
    if (ShowOfflinePopup()) return;
    if (SignedIn()) {
        GPSManager::instance->OpenLeaderboards(GPSManager::Current);
    } else if (GPSManager* services = GPSManager::instance) {
        services->LogIn(false);
        // Remembers the request, since the screen can open only once SignedIn holds.
        showLeaderBoards = true;
    }
}

void MainMenuController::Achievments() {
    if (ShowOfflinePopup()) return;
    if (SignedIn()) {
        GPSManager::instance->OpenAchievments();
    } else if (GPSManager* services = GPSManager::instance) {
        services->LogIn(false);
        showAchievments = true;
    }
}

void MainMenuController::Twitter() {
    if (ShowOfflinePopup()) return;
    // A page that never opened earns nothing; a paid reward is never pending again.
    if (FollowRewardPaid()) return;
    if (platform::Sharing::OpenUrl(FollowPageAddress())) twitterShowed = true;
}

// Resuming counts only after the page was opened; other returns to the application pay nothing.
void MainMenuController::OnApplicationPause(bool paused) {
    if (!paused && twitterShowed) PayFollowReward();
}

// Clears the pending mark and hides the button whether or not it pays, then stores the paid mark,
// credits the reward and reports it.
void MainMenuController::PayFollowReward() {
    twitterShowed = false;
    if (engine::Object* button = twitterButton.Get()) button->SetActive(false);
    // Stored first, so that a second menu or a second return cannot pay again.
    if (FollowRewardPaid()) return;
    platform::Prefs::Current().SetInt(Global::PrefKeyNames::twitter, 1);
    VirtualCurrencyManager::CreditBalance(ShopManager::Currency(ShopManager::soft), kFollowReward);
    // Must follow the credit, or the menu would show the old balance.
    if (MenuController* hub = MenuController::instance) hub->UpdateMoney();
    ShowPopup(Zarn::Localization::LocalizationManager::GetText("menu_followReward",
                                                               {std::to_string(kFollowReward)}));
}

// True means offline, and the caller must stop. That holds even when there is no MenuController to
// show the popup.
bool MainMenuController::ShowOfflinePopup() {
    if (Zarn::Networking::NetworkState::IsConnected()) return false;
    ShowPopup(Text("race_noInternet"));
    return true;
}

void MainMenuController::ShowPopup(const std::string& text) {
    if (MenuController* hub = MenuController::instance)
        hub->ShowOneButtonPopup(text, Text("button_back"),
                                MenuController::EmptyDelegate(hub, "CloseOneButtonPopup"));
}

// These names are how the methods are found by string, so renaming a key breaks whatever refers to
// it.
const engine::MethodTable& MainMenuController::Methods() const {
    static const auto table = engine::MethodTable::Of<MainMenuController>({
        {"LeaderBoards", &MainMenuController::LeaderBoards},
        {"Achievments", &MainMenuController::Achievments},
        {"Twitter", &MainMenuController::Twitter},
    });
    return table;
}
