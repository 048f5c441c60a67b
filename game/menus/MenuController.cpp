/*
 * Runs the menu as a set of panes switched on and off, where paneCurrent is the pane in use and
 * backAction is what Back runs next. Open and Back methods come in pairs that show one pane, hide
 * the other and install the next back action. Shop, fuel and extra money lie over paneCurrent
 * without replacing it, so that closing them can bring it back and SetBackAction can work out the
 * action again. StartUp picks the first pane from flags in Global, Update handles Escape, and
 * StartGame hands over to the loader scene.
 */
#include "game/menus/MenuController.h"
#include "game/menus/daily/DailyBonusControllerNew.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "game/menus/GasTimerSlider.h"
#include "game/menus/ShopManager.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/extras/PlayerProfile.h"
#include "game/menus/garage/GarageController.h"
#include "game/menus/shop/CurrencyPanel.h"
#include "game/race/input/TouchManager.h"
#include "game/services/GPSManager.h"
#include "game/services/LeaderboardUI.h"
#include "game/services/TimeManager.h"
#include "game/services/rater/RaterManager.h"
#include "platform/prefs/Prefs.h"

// Set by Awake and cleared by OnDestroy, so users have to expect null.
MenuController* MenuController::instance = nullptr;

namespace {

// The race scene of each location (Global::SceneType).
constexpr const char* kRaceScenes[] = {"Hawaii_Final", "Desert", "Snow_bis", "Hawaii_night"};

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

// An unset reference counts as hidden.
bool Shown(const engine::Ref<engine::Object>& object) {
    const engine::Object* o = object.Get();
    return o && o->ActiveSelf();
}

// The leaderboard panel beside the main menu; 0 seconds moves it at once.
void LeaderboardIn(float seconds = 1.0f) {
    if (LeaderboardUI* board = LeaderboardUI::instance) board->SlideIn(seconds);
}

void LeaderboardOut(float seconds = 1.0f) {
    if (LeaderboardUI* board = LeaderboardUI::instance) board->SlideOut(seconds);
}

// Suburbs and desert need no stored flag, so the draw in StartGame has something to end on even
// for a new player. The others count once the number stored under their name is 1.
bool Owned(Global::SceneType location) {
    if (location == Global::suburbs || location == Global::desert) return true;
    return platform::Prefs::Current().GetInt(std::string(Global::Name(location)), 0) == 1;
}

}  // namespace

void MenuController::Awake() {
    instance = this;
    // The default for each new menu; OpenFreeModeSelect turns it off.
    Global::isStoryMode = true;
}

void MenuController::Start() {
    StartRoutine(StartUp(), "StartUp");
}

void MenuController::OnEnable() {
    ShowFreePremiumSlider();
}

void MenuController::OnDestroy() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StopMenuMusic();
    // Clears the pointer only if it is still this menu's, so a newer menu that has already set it
    // in Awake keeps it.
    if (instance == this) instance = nullptr;
}

engine::Routine MenuController::StartUp() {
    if (engine::Camera* camera = interfaceCamera.Get()) TouchManager::SetScreenData(*camera);
    // Kept in a local because both branches below clear firstTime, while the choice of pane at the
    // end still has to know that this was the first visit.
    const bool firstVisit = firstTime;
    if (TimeManager* clock = TimeManager::instance) clock->UpdateResetTime(resetTime.Get());
    if (firstVisit) {
        // Requests for a certain pane are dropped on the first visit, which belongs to the
        // language popup or the daily bonus.
        Global::garageFirst = false;
        Global::shopFirst = false;
        Global::shopGasFirst = false;
        engine::WaitWhile raterOpen{[] { return Global::raterWindowActive; }};
        co_await raterOpen;
        // The language popup comes once per installation, as the stored flag sends later first
        // visits to the daily bonus. The main menu is not opened here; it has to follow when the
        // popup is closed.
        if (platform::Prefs::Current().GetInt("LangTut", 0) == 0) {
            Show(languagePopup, true);
            platform::Prefs::Current().SetInt("LangTut", 1);
            firstTime = false;
        } else {
            showDaily();
        }
    }
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayMenuMusic();
    StartRoutine(SliderRoutine(), "SliderRoutine");
    TimerStart();
    UpdateMoney();
    // One request is served per start, with the garage before the shop and the shop before fuel.
    // Each flag is cleared as it is served, so the next start does not repeat it.
    if (Global::garageFirst) {
        Global::garageFirst = false;
        OpenGarageAfterLoading();
    } else if (Global::shopFirst) {
        Global::shopFirst = false;
        // The main menu goes first because it sets paneCurrent, which is the pane that the shop
        // hides now and BackShop shows again later.
        OpenMainMenu();
        OpenShop();
    } else if (Global::shopGasFirst) {
        Global::shopGasFirst = false;
        OpenMainMenu();
        OpenGas();
    } else if (!firstVisit) {
        // A first visit opens nothing here, since showDaily or the language popup has already
        // taken the screen.
        OpenMainMenu();
    }
    startedUp_ = true;
}

void MenuController::showDaily() {
    auto* daily = paneDaily ? paneDaily->GetComponent<DailyBonusControllerNew>() : nullptr;
    if (daily && daily->ShowDaily())
        Show(blend, true);
    else
        OpenMainMenu();
    // OpenMainMenu hides the daily pane, so this holds only while a bonus is on show. paneCurrent
    // must be set before SetBackAction, which chooses by it and here installs the claim.
    if (Shown(paneDaily)) {
        paneCurrent = paneDaily;
        SetBackAction();
    }
    firstTime = false;
}

void MenuController::Update() {
    // The pending flag keeps this to a single Invoke; without it each update during the 0.1
    // seconds would queue another.
    if (Shown(colliderGO) && Global::loaderDone && !CloseColliderPending) {
        CloseColliderPending = true;
        Invoke("CloseCollider", 0.1f);
    }
    // The showroom's camera draws after the menu's, over everything in its window: a popup over the garage
    // would lie under the car.
    const bool popupOpen = !OpenPopupName().empty();
    // The camera should be on exactly when no popup is open, so equal values mean that it is in
    // the wrong state, and it is switched only then.
    if (engine::Object* camera = garageCamera.Get(); camera && camera->ActiveSelf() == popupOpen)
        camera->SetActive(!popupOpen);
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // The reward popup uses up the key press, so the pane beneath it does not go back as well.
    if (Shown(popupReceivedReward)) {
        Show(popupReceivedReward, false);
        return;
    }
    // While a race loads or the tutorial runs, Escape must not change the pane.
    if (!Shown(paneLoader) && Global::loaderDone && !Global::menuTutorialRunning) {
        Back();
        OpenMainMenu();
    }
    // During the tutorial the block above is skipped, so the language popup needs its own way out.
    if (Shown(languagePopup) && Global::menuTutorialRunning) {
        Show(languagePopup, false);
        OpenMainMenu();
    }
}

// Clearing the flag lets Update schedule the next closing when the collider is shown again.
void MenuController::CloseCollider() {
    Show(colliderGO, false);
    CloseColliderPending = false;
}

// The two buttons exclude each other: true shows back and hides the player stats, false does the
// reverse.
void MenuController::BackOnStatsOff(bool backOn) {
    Show(buttonBack, backOn);
    Show(buttonPlayerStats, !backOn);
}

void MenuController::ShowCurrencyPanel(bool show) {
    Show(_CurrencyPanel, show);
}

// Puts the menu into its base state from wherever it was, then deals with sign-in and a pending
// request for the stage map.
void MenuController::OpenMainMenu() {
    Show(paneMainMenu, true);
    Show(paneGarage, false);
    // The board stays out when the stage map or the garage is about to take the screen, where it
    // would only slide in to leave again.
    if (!Global::StageSelectFirst && !Global::garageFirst) LeaderboardIn();
    Show(paneDaily, false);
    Show(blend, false);
    Show(loadingNew, false);
    Show(paneShop, false);
    Show(buttonBack, false);
    Show(upperBar, true);
    Show(buttonPlayerStats, true);
    paneCurrent = paneMainMenu;
    ShowCurrencyPanel(true);
    if (engine::TextMesh* reset = resetTime.Get()) reset->GetObject().SetActive(true);
    // An open popup installed its own back action (the exit prompt closes itself); opening the main menu
    // under it must not take that away.
    if (!Shown(popupTwoButtons) && !Shown(popupOneButton) && !Shown(popupBuy) &&
        !Shown(buyMoneyPopupController))
        backAction = EmptyDelegate(this, "ShowExitPopup");
    UpdateMoney();
    // The sign-in question appears only to a player who is signed out, has 0 stored for gpsLogin
    // and is not in the tutorial.
    if (SignedIn() || platform::Prefs::Current().GetInt(Global::PrefKeyNames::gpsLogin, 0) != 0 ||
        Global::menuTutorialRunning) {
        ShowCurrentLeaderboard();
    } else {
        gpsPopup = true;
        ShowTwoButtonsPopup(Text("popupTitle_LogIn"), Text("menu_notNow"), Text("menu_signIn"),
                            EmptyDelegate(this, "CloseTwoButtonPopup"),
                            EmptyDelegate(this, "LogToLeaderBoards"),
                            EmptyDelegate(this, "CloseTwoButtonPopup"), true);
    }
    // Has to come last: OpenStageSelect replaces the paneCurrent and backAction set above. The
    // flag is cleared first so that the request is served once.
    if (Global::StageSelectFirst) {
        Global::StageSelectFirst = false;
        OpenStageSelect();
    }
}

// Works out backAction from paneCurrent, for callers that have just closed something lying over
// it. With no current pane, or one not listed here, the action stays as it was.
void MenuController::SetBackAction() {
    const engine::Object* current = paneCurrent.Get();
    if (!current) return;
    const auto is = [current](const engine::Ref<engine::Object>& pane) { return pane.Get() == current; };
    if (is(paneGarage)) {
        backAction = EmptyDelegate(this, "BackGarage");
    } else if (is(paneModeSelect)) {
        backAction = EmptyDelegate(this, "BackModeSelect");
    } else if (is(paneFreeModeSelect)) {
        backAction = EmptyDelegate(this, "BackFreeModeSelect");
    } else if (is(paneFreeRide)) {
        backAction = EmptyDelegate(this, "BackFreeRide");
    } else if (is(paneSceneSelect)) {
        backAction = EmptyDelegate(this, "BackSceneSelect");
    } else if (is(paneStageSelect)) {
        backAction = EmptyDelegate(this, "BackStageSelect");
    } else if (is(paneControllsSelect)) {
        backAction = EmptyDelegate(this, "BackSteeringSelect");
    } else if (is(paneMainMenu)) {
        // Shop and fuel do not become paneCurrent, so over the main menu they are recognised by
        // being shown. A caller that closes one of them has to hide it before calling this.
        if (Shown(paneShop))
            backAction = EmptyDelegate(this, "BackShop");
        else if (Shown(paneGas))
            backAction = EmptyDelegate(this, "BackGas");
        else
            backAction = EmptyDelegate(this, "ShowExitPopup");
    } else if (is(paneOptions)) {
        backAction = EmptyDelegate(this, "BackOptions");
    } else if (is(paneDaily)) {
        // Leaving the daily bonus claims it.
        backAction = EmptyDelegate(paneDaily->GetComponent<DailyBonusControllerNew>(), "ClaimReward");
    } else if (is(paneLanguage)) {
        backAction = EmptyDelegate(this, "BackLanguage");
    }
}

// Whatever the back action opened, the panes listed at the end are hidden and the main menu is
// opened after it.
void MenuController::Back() {
    // A failed purchase has its message on screen; closing that takes the place of the back action
    // for this one press.
    if (failedPurchase) {
        CloseOneButtonPopup();
        failedPurchase = false;
    } else if (backAction) {
        backAction();
    }
    Show(paneOptions, false);
    Show(paneGas, false);
    Show(paneStageMenu, false);
    Show(paneStageSelect, false);
    OpenMainMenu();
}

// Prepares the race data, fixes the location and starts loading. The scene name is stored before
// the loader scene is requested, so it is in place when that scene runs.
void MenuController::StartGame() {
    if (TSVManager* tables = TSVManager::instance.Get()) {
        tables->CreateSpawnCarsTable();
        tables->CreateDifficultyData();
    }
    if (Global::playModeType == Global::daily_race) {
        // Every location is drawn alike and an unowned one is drawn again.
        do {
            // The bound 4 matches the four entries of kRaceScenes, so a further location needs
            // both changed.
            Global::sceneType = static_cast<Global::SceneType>(engine::Random::Range(0, 4));
        } while (!Owned(Global::sceneType));
    }
    // The enum value is the array index, so the order of kRaceScenes must follow
    // Global::SceneType.
    Global::sceneToLoad = kRaceScenes[Global::sceneType];
    Global::loadingOperation = engine::Engine::Current().Scenes().LoadAsync("loader_scene");
    GarageController::CheckFavouriteCar();
    // Counted at the start of a race, not at its end, so ShowSteeringOrStartGame offers the
    // steering choice only until a race has been started once.
    Global::IncreaseRacesPlayed();
    Show(buttonBack, false);
    Show(buttonPlayerStats, false);
    Show(paneSceneSelect, false);
    Show(paneModeSelect, false);
    ShowCurrencyPanel(false);
    Show(paneLoader, true);
}

void MenuController::ShowSteeringOrStartGame() {
    if (Global::RacesPlayed() == 0)
        OpenSteeringSelect();
    else
        StartGame();
}

// Called after anything that changes a balance or the fuel.
void MenuController::UpdateMoney() {
    if (engine::Object* bar = _CurrencyPanel.Get()) {
        if (CurrencyPanel* panel = bar->GetComponent<CurrencyPanel>()) {
            // A currency panel with its own component updates itself; the separate texts below
            // serve only a scene without one.
            panel->UpdateAll();
            return;
        }
    }
    const auto balance = [](ShopManager::CurrencyType type) {
        return std::to_string(VirtualCurrencyManager::GetCurrencyBalance(ShopManager::Currency(type)));
    };
    if (engine::TextMesh* soft = softText.Get()) soft->text = balance(ShopManager::soft);
    if (engine::TextMesh* hard = hardText.Get()) hard->text = balance(ShopManager::hard);
    // Fuel reads as current over maximum, such as "3/5", or as the infinity text when it is
    // unlimited.
    if (engine::TextMesh* fuel = fuelText.Get(); fuel && TSVManager::instance)
        fuel->text = Global::isUnlimited()
                         ? Text("button_infinity")
                         : std::to_string(Global::CurrentFuel()) + "/" + std::to_string(Global::MaxGasSize());
}

namespace {

// This week's board is shown as it is; last week's is fetched again.
void OpenLeaderboard(GPSManager::LeaderboardType type) {
    GPSManager* services = GPSManager::instance;
    if (!services) return;
    if (services->IsCurrentWeekActive())
        services->ShowLeaderboards(type);
    else
        services->RetrieveLeaderboards(type);
}

}  // namespace

// This and the next two fix the board type in the method itself, because an action called by name
// carries no argument.
void MenuController::OpenOneWayLeaderboard() {
    OpenLeaderboard(GPSManager::OneWay);
}

void MenuController::OpenTwoWayLeaderboard() {
    OpenLeaderboard(GPSManager::TwoWay);
}

void MenuController::OpenTimeChallangeLeaderboard() {
    OpenLeaderboard(GPSManager::Time);
}

void MenuController::OpenStageSelect() {
    LeaderboardOut(0.0f);
    // The side panel shows when the map is reached back from the garage's stage button.
    const bool withSideBars = backAction.Contains("OpenStageSelectWithSideBars");
    Show(paneStageSelect, true);
    Show(paneMainMenu, false);
    Show(paneGarage, false);
    Show(paneModeSelect, false);
    paneCurrent = paneStageSelect;
    // Overwrites the action that withSideBars was read from, so that read has to stay above this
    // line.
    backAction = EmptyDelegate(this, "BackStageSelect");
    BackOnStatsOff(true);
    if (withSideBars) Show(paneStageMenu, true);
}

// Does the same as OpenStageSelect but under its own name, which is what OpenStageSelect looks for
// in backAction to decide on the side panel.
void MenuController::OpenStageSelectWithSideBars() {
    OpenStageSelect();
}

void MenuController::BackStageSelect() {
    Show(paneGarage, true);
    Show(paneStageSelect, false);
    paneCurrent = paneGarage;
    backAction = EmptyDelegate(this, "BackGarage");
    BackOnStatsOff(false);
    Show(paneStageMenu, false);
}

// On the map the current action is normally BackStageSelect, which shows the garage and installs
// BackGarage. The second line then replaces that, so leaving this garage visit leads to the map
// instead of the main menu. The order matters, as the action run first would otherwise overwrite
// the new one.
void MenuController::OpenGarageFromStageSelect() {
    if (backAction) backAction();
    backAction = EmptyDelegate(this, "OpenStageSelectWithSideBars");
}

// The profile does not become paneCurrent; only the back action knows that it is open.
void MenuController::OpenPlayerStats() {
    Show(panePlayerProfile, true);
    // A profile card on the pane fills itself and takes over the back action.
    if (engine::Object* pane = panePlayerProfile.Get())
        if (PlayerProfile* card = pane->GetComponent<PlayerProfile>()) {
            card->ShowProfile();
            return;
        }
    backAction = EmptyDelegate(this, "BackPlayerStats");
}

void MenuController::BackPlayerStats() {
    Show(panePlayerProfile, false);
    backAction = EmptyDelegate(this, "ShowExitPopup");
}

// Options belong to the main menu, so BackOptions restores that pane, the board, the currency
// panel and the stats button together.
void MenuController::OpenOptions() {
    LeaderboardOut();
    Show(paneOptions, true);
    Show(paneMainMenu, false);
    paneCurrent = paneOptions;
    backAction = EmptyDelegate(this, "BackOptions");
    BackOnStatsOff(true);
    Show(upperBar, true);
    ShowCurrencyPanel(false);
}

void MenuController::BackOptions() {
    LeaderboardIn();
    Show(paneMainMenu, true);
    Show(paneOptions, false);
    paneCurrent = paneMainMenu;
    backAction = EmptyDelegate(this, "ShowExitPopup");
    BackOnStatsOff(false);
    ShowCurrencyPanel(true);
    Show(upperBar, true);
}

// One level below the options: back leads there first, and from there to the main menu. The back
// button stays on from OpenOptions.
void MenuController::OpenLanguage() {
    Show(paneLanguage, true);
    Show(paneOptions, false);
    paneCurrent = paneLanguage;
    backAction = EmptyDelegate(this, "BackLanguage");
}

void MenuController::BackLanguage() {
    Show(paneOptions, true);
    Show(paneLanguage, false);
    paneCurrent = paneOptions;
    backAction = EmptyDelegate(this, "BackOptions");
}

// Shows the loader in place of the main menu until the garage's data is there. The garage pane
// itself is opened by OpenGarageAfterLoading, which StartUp also calls directly.
void MenuController::OpenGarage() {
    LeaderboardOut(0.0f);
    Show(paneLoader, true);
    Show(paneMainMenu, false);
    ShowCurrencyPanel(false);
    Show(upperBar, false);
    BackOnStatsOff(false);
    StartRoutine(OpenGarageWhenLoaded(), "OpenGarageWhenLoaded");
}

engine::Routine MenuController::OpenGarageWhenLoaded() {
    engine::WaitUntil loaded{[] {
        // Fetched anew on each check, because the tables object may not exist yet when the wait
        // begins.
        const TSVManager* tables = TSVManager::instance.Get();
        return CarsData::IsInitialized() && tables && !tables->_SteeringData.empty();
    }};
    co_await loaded;
    OpenGarageAfterLoading();
}

void MenuController::OpenGarageAfterLoading() {
    // Reached straight from the scene's start (garageFirst), the board beside the main menu is still in.
    LeaderboardOut(0.0f);
    Show(paneGarage, true);
    Show(paneMainMenu, false);
    // Takes away the loader that OpenGarage put up; coming from StartUp it does nothing.
    Show(paneLoader, false);
    paneCurrent = paneGarage;
    backAction = EmptyDelegate(this, "BackGarage");
    BackOnStatsOff(true);
    ShowCurrencyPanel(true);
    Show(upperBar, true);
}

void MenuController::BackGarage() {
    LeaderboardIn();
    if (GPSManager* services = GPSManager::instance) {
        services->ResetCache();
        services->ShowLeaderboards(GPSManager::Current);
    }
    Show(paneMainMenu, true);
    Show(paneGarage, false);
    // The shop can have been opened over the garage, so it is closed along with it.
    Show(paneShop, false);
    paneCurrent = paneMainMenu;
    backAction = EmptyDelegate(this, "ShowExitPopup");
    BackOnStatsOff(false);
}

// First step of a chain that runs from garage to mode select, free mode select, free ride and
// scene select. Each Back method shows the pane one step up and installs that pane's own back
// action, so repeated presses walk up the chain.
void MenuController::OpenModeSelect() {
    Show(paneModeSelect, true);
    // The blend stays up through mode select and free mode select, and BackModeSelect takes it
    // down again.
    Show(blend, true);
    Show(paneGarage, false);
    paneCurrent = paneModeSelect;
    backAction = EmptyDelegate(this, "BackModeSelect");
}

void MenuController::BackModeSelect() {
    Show(paneGarage, true);
    Show(paneModeSelect, false);
    Show(blend, false);
    paneCurrent = paneGarage;
    backAction = EmptyDelegate(this, "BackGarage");
}

void MenuController::OpenFreeModeSelect() {
    Show(paneFreeModeSelect, true);
    Show(blend, true);
    Show(paneModeSelect, false);
    paneCurrent = paneFreeModeSelect;
    backAction = EmptyDelegate(this, "BackFreeModeSelect");
    Global::isStoryMode = false;
}

void MenuController::BackFreeModeSelect() {
    Show(paneModeSelect, true);
    Show(blend, true);
    Show(paneFreeModeSelect, false);
    paneCurrent = paneModeSelect;
    backAction = EmptyDelegate(this, "BackModeSelect");
}

void MenuController::OpenFreeRide() {
    Show(paneFreeRide, true);
    Show(paneFreeModeSelect, false);
    paneCurrent = paneFreeRide;
    backAction = EmptyDelegate(this, "BackFreeRide");
    // Free ride is shown with the stats button instead of the back button; BackFreeRide and the
    // step on to scene select turn it round again.
    BackOnStatsOff(false);
}

void MenuController::BackFreeRide() {
    Show(paneFreeModeSelect, true);
    Show(paneFreeRide, false);
    paneCurrent = paneFreeModeSelect;
    backAction = EmptyDelegate(this, "BackFreeModeSelect");
    BackOnStatsOff(true);
}

// Uses the same pane as OpenSceneSelect, but its back action returns to free ride, where
// BackSceneSelect returns to free mode select.
void MenuController::OpenSceneSelectAfterFreeRide() {
    Show(paneSceneSelect, true);
    Show(paneFreeRide, false);
    paneCurrent = paneSceneSelect;
    backAction = EmptyDelegate(this, "BackSceneSelectAfterFreeRide");
    BackOnStatsOff(true);
}

void MenuController::BackSceneSelectAfterFreeRide() {
    Show(paneFreeRide, true);
    Show(paneSceneSelect, false);
    paneCurrent = paneFreeRide;
    backAction = EmptyDelegate(this, "BackFreeRide");
    BackOnStatsOff(false);
}

void MenuController::OpenSceneSelect() {
    Show(paneSceneSelect, true);
    Show(paneMainMenu, false);
    Show(paneFreeModeSelect, false);
    paneCurrent = paneSceneSelect;
    backAction = EmptyDelegate(this, "BackSceneSelect");
}

void MenuController::BackSceneSelect() {
    Show(paneFreeModeSelect, true);
    Show(paneSceneSelect, false);
    paneCurrent = paneFreeModeSelect;
    backAction = EmptyDelegate(this, "BackFreeModeSelect");
}

// Steering select stands between the stage map and the race, so its way back is the map.
void MenuController::OpenSteeringSelect() {
    Show(paneControllsSelect, true);
    Show(paneStageSelect, false);
    paneCurrent = paneControllsSelect;
    backAction = EmptyDelegate(this, "BackSteeringSelect");
}

void MenuController::BackSteeringSelect() {
    Show(paneStageSelect, true);
    Show(paneControllsSelect, false);
    paneCurrent = paneStageSelect;
    backAction = EmptyDelegate(this, "BackStageSelect");
}

// Borrows the scene select pane for the daily quest without changing paneCurrent. The way back to
// the main menu therefore rests on the back action alone.
void MenuController::OpenDailyQuest() {
    LeaderboardOut();
    Show(paneSceneSelect, true);
    Show(paneMainMenu, false);
    backAction = EmptyDelegate(this, "BackFromDailyQuest");
}

void MenuController::BackFromDailyQuest() {
    LeaderboardIn();
    Show(paneMainMenu, true);
    Show(paneSceneSelect, false);
    backAction = EmptyDelegate(this, "ShowExitPopup");
}

void MenuController::OpenShop() {
    if (RaterManager::instance) RaterManager::instance->TryShowThanksInShop();
    LeaderboardOut();
    Show(paneShop, true);
    // The pane is hidden but stays in paneCurrent, which is how BackShop knows what to show again.
    if (engine::Object* current = paneCurrent.Get()) current->SetActive(false);
    // Shop and fuel exclude each other, so a player can move between them while paneCurrent stays
    // on the pane beneath both.
    Show(paneGas, false);
    Show(paneStageMenu, false);
    backAction = EmptyDelegate(this, "BackShop");
    BackOnStatsOff(true);
}

void MenuController::OpenGas() {
    // Unlimited fuel leaves nothing to buy here, so the shop opens instead, unless the fuel pane
    // is already on show.
    if (Global::isUnlimited() && !Shown(paneGas)) {
        OpenShop();
        return;
    }
    LeaderboardOut();
    Show(paneGas, true);
    if (engine::Object* current = paneCurrent.Get()) current->SetActive(false);
    Show(paneShop, false);
    Show(paneStageMenu, false);
    backAction = EmptyDelegate(this, "BackGas");
    BackOnStatsOff(true);
}

void MenuController::BackShop() {
    if (engine::Object* current = paneCurrent.Get()) current->SetActive(true);
    // Two unset references both give null and would compare equal, so the stage map must also be
    // set. Its side panel was hidden by OpenShop and comes back with it.
    if (paneCurrent.Get() == paneStageSelect.Get() && paneStageSelect) Show(paneStageMenu, true);
    // Must come before SetBackAction: over the main menu, a shop still shown would get BackShop
    // installed once more instead of the exit popup.
    Show(paneShop, false);
    SetBackAction();
    // Free ride and the main menu show the stats button, while the other panes keep the back
    // button that OpenShop turned on.
    if (paneCurrent.Get() == paneFreeRide.Get() || paneCurrent.Get() == paneMainMenu.Get())
        BackOnStatsOff(false);
}

void MenuController::BackGas() {
    if (engine::Object* current = paneCurrent.Get()) current->SetActive(true);
    if (paneCurrent.Get() == paneStageSelect.Get() && paneStageSelect) Show(paneStageMenu, true);
    // As in BackShop, the pane has to be hidden before SetBackAction looks for it.
    Show(paneGas, false);
    SetBackAction();
    if (paneCurrent.Get() == paneFreeRide.Get() || paneCurrent.Get() == paneMainMenu.Get())
        BackOnStatsOff(false);
}

// Leaves shop and fuel as they are, unlike OpenShop and OpenGas, which close each other.
void MenuController::OpenExtraMoney() {
    Show(paneExtraMoney, true);
    if (engine::Object* current = paneCurrent.Get()) current->SetActive(false);
    backAction = EmptyDelegate(this, "BackExtraMoney");
}

void MenuController::BackExtraMoney() {
    if (engine::Object* current = paneCurrent.Get()) current->SetActive(true);
    Show(paneExtraMoney, false);
    // If the shop is still shown over the main menu, this gives BackShop, so the next press closes
    // the shop and does not ask to exit.
    SetBackAction();
}

const engine::MethodTable& MenuController::Methods() const {
    using M = MenuController;
    // Built once, on the first call, and shared by all menus. The names are plain text that the
    // back actions, popups and Invoke use, and the compiler does not compare them, so renaming a
    // method means changing its entry here and each string that calls it.
    static const auto table = engine::MethodTable::Of<M>({
        {"OpenMainMenu", &M::OpenMainMenu},
        {"SetBackAction", &M::SetBackAction},
        {"Back", &M::Back},
        {"StartGame", &M::StartGame},
        {"ShowSteeringOrStartGame", &M::ShowSteeringOrStartGame},
        {"UpdateMoney", &M::UpdateMoney},
        {"OpenOneWayLeaderboard", &M::OpenOneWayLeaderboard},
        {"OpenTwoWayLeaderboard", &M::OpenTwoWayLeaderboard},
        {"OpenTimeChallangeLeaderboard", &M::OpenTimeChallangeLeaderboard},
        {"OpenStageSelect", &M::OpenStageSelect},
        {"OpenStageSelectWithSideBars", &M::OpenStageSelectWithSideBars},
        {"BackStageSelect", &M::BackStageSelect},
        {"OpenGarageFromStageSelect", &M::OpenGarageFromStageSelect},
        {"OpenPlayerStats", &M::OpenPlayerStats},
        {"BackPlayerStats", &M::BackPlayerStats},
        {"OpenOptions", &M::OpenOptions},
        {"BackOptions", &M::BackOptions},
        {"OpenLanguage", &M::OpenLanguage},
        {"BackLanguage", &M::BackLanguage},
        {"OpenGarage", &M::OpenGarage},
        {"OpenGarageAfterLoading", &M::OpenGarageAfterLoading},
        {"BackGarage", &M::BackGarage},
        {"OpenModeSelect", &M::OpenModeSelect},
        {"BackModeSelect", &M::BackModeSelect},
        {"OpenFreeModeSelect", &M::OpenFreeModeSelect},
        {"BackFreeModeSelect", &M::BackFreeModeSelect},
        {"OpenFreeRide", &M::OpenFreeRide},
        {"BackFreeRide", &M::BackFreeRide},
        {"OpenSceneSelectAfterFreeRide", &M::OpenSceneSelectAfterFreeRide},
        {"BackSceneSelectAfterFreeRide", &M::BackSceneSelectAfterFreeRide},
        {"OpenSceneSelect", &M::OpenSceneSelect},
        {"BackSceneSelect", &M::BackSceneSelect},
        {"OpenSteeringSelect", &M::OpenSteeringSelect},
        {"BackSteeringSelect", &M::BackSteeringSelect},
        {"OpenDailyQuest", &M::OpenDailyQuest},
        {"BackFromDailyQuest", &M::BackFromDailyQuest},
        {"OpenShop", &M::OpenShop},
        {"OpenGas", &M::OpenGas},
        {"BackShop", &M::BackShop},
        {"BackGas", &M::BackGas},
        {"OpenExtraMoney", &M::OpenExtraMoney},
        {"BackExtraMoney", &M::BackExtraMoney},
        {"OneButtonPopup", &M::OneButtonPopup},
        {"CloseOneButtonPopup", &M::CloseOneButtonPopup},
        {"TwoButtonPopupLeft", &M::TwoButtonPopupLeft},
        {"TwoButtonPopupRight", &M::TwoButtonPopupRight},
        {"CloseTwoButtonPopup", &M::CloseTwoButtonPopup},
        {"LogToLeaderBoards", &M::LogToLeaderBoards},
        {"ShowExitPopup", &M::ShowExitPopup},
        {"CloseGame", &M::CloseGame},
        {"CloseReceivedRewardPopup", &M::CloseReceivedRewardPopup},
        {"BuyPopupBack", &M::BuyPopupBack},
        {"BuyPopupConfirm", &M::BuyPopupConfirm},
        {"BuyMoneyPopupBack", &M::BuyMoneyPopupBack},
        {"ShowRefillFuelPopup", &M::ShowRefillFuelPopup},
        {"UnlimitedGasBought", &M::UnlimitedGasBought},
        {"CloseLanguagePopup", &M::CloseLanguagePopup},
        {"TimerStart", &M::TimerStart},
        {"TimerSlideIn", &M::TimerSlideIn},
        {"TimerSlideOut", &M::TimerSlideOut},
        {"TimerStop", &M::TimerStop},
        {"RefillTimer", &M::RefillTimer},
        {"ShowFreePremiumSlider", &M::ShowFreePremiumSlider},
        {"AdSliderClicked", &M::AdSliderClicked},
        {"HideFreePremiumSlider", &M::HideFreePremiumSlider},
        {"TestShowFreePremiumSlider", &M::TestShowFreePremiumSlider},
        {"CloseCollider", &M::CloseCollider},
    });
    return table;
}
