// The hub's panes besides the main menu. The garage, stage map, daily bonus, profile and settings panes stand
// here with their titles and the buttons that lead on; their contents come with those features.
#include "content/menus/MainMenu.h"
#include "content/menus/MenuLook.h"
#include "engine/physics/BoxCollider.h"
#include "game/menus/MenuController.h"
#include "game/menus/ModeButton.h"
#include "game/menus/ModeController.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace colors = menu_colors;

namespace {

// A mode button in its own holder, so that the locked state can push the holder out of reach.
engine::BoxCollider& ModeChoice(engine::Object& pane, const std::string& name, const std::string& text,
                                const glm::vec2& at, MenuController& hub, Global::PlayModeType mode,
                                engine::Component& modeMenu) {
    engine::Object& holder = MenuNode(pane, name + "Holder", {at, 0.0f});
    engine::Object& object = MenuNode(holder, name);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize({220.0f, 150.0f, 4.0f});
    Plate(object, "Plate", {220.0f, 150.0f}, {0.0f, 0.0f, 1.0f}, colors::kButton);
    Label(object, "Text", text, {0.0f, 0.0f, -0.5f}, 0.55f);
    auto& button = object.AddComponent<ModeButton>();
    button.menuController = &hub;
    button.playModeType = mode;
    button.gameModeController = &modeMenu;
    return collider;
}

void BuildGarage(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "Garage", "GARAGE");
    hub.paneGarage = &pane;
    Label(pane, "CarName", "YOUR CAR", {0.0f, 40.0f, 0.0f}, 0.7f);
    MenuButton(pane, "Race", "RACE", {300.0f, -200.0f}, {280.0f, 100.0f}, hub, "OpenModeSelect",
               colors::kGreen);
}

void BuildModeSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "ModeSelect", "CHOOSE MODE");
    hub.paneModeSelect = &pane;
    auto& modes = pane.AddComponent<ModeController>();
    MenuButton(pane, "Story", "STORY", {-220.0f, 0.0f}, {320.0f, 180.0f}, hub, "OpenStageSelect",
               colors::kAccent);
    MenuButton(pane, "Endless", "ENDLESS", {220.0f, 0.0f}, {320.0f, 180.0f}, hub, "OpenFreeModeSelect");
    modes.storyProgress = &Label(pane, "StoryProgress", "0/0", {-220.0f, -130.0f, 0.0f}, 0.5f);
}

void BuildFreeModeSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "FreeModeSelect", "ENDLESS MODES");
    hub.paneFreeModeSelect = &pane;
    auto& modes = pane.AddComponent<FreeModeController>();
    modes._Buttons.push_back(
        &ModeChoice(pane, "TwoWay", "TWO-WAY", {-120.0f, 20.0f}, hub, Global::two_line, modes));
    modes._Buttons.push_back(
        &ModeChoice(pane, "TimeChallenge", "TIME 90 S", {120.0f, 20.0f}, hub, Global::time_challenge, modes));
    modes._Buttons.push_back(
        &ModeChoice(pane, "FreeRide", "FREE RIDE", {360.0f, 20.0f}, hub, Global::free_mode, modes));
    // The first race is pointed at: one-way traffic.
    ModeChoice(pane, "OneWay", "ONE-WAY", {-360.0f, 20.0f}, hub, Global::one_line, modes);
    engine::Object& hand = MenuNode(pane, "Hand", {-360.0f, -90.0f, -2.0f});
    Label(hand, "Arrow", "^ START HERE", {}, 0.5f, colors::kAccent);
    hand.SetActive(false);
    modes._Hand = &hand;
    modes.oneWayScoreText = &Label(pane, "OneWayScore", "0", {-360.0f, -160.0f, 0.0f}, 0.45f);
    modes.twoWayScoreText = &Label(pane, "TwoWayScore", "0", {-120.0f, -160.0f, 0.0f}, 0.45f);
    modes.timeScoreText = &Label(pane, "TimeScore", "0", {120.0f, -160.0f, 0.0f}, 0.45f);
}

void BuildFreeRide(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "FreeRide", "FREE RIDE");
    hub.paneFreeRide = &pane;
    Label(pane, "About", "TWO-WAY TRAFFIC, NO END", {0.0f, 40.0f, 0.0f}, 0.55f);
    MenuButton(pane, "ChooseLocation", "GO", {0.0f, -120.0f}, {280.0f, 100.0f}, hub,
               "OpenSceneSelectAfterFreeRide", colors::kGreen);
    MenuButton(pane, "FreeRideBack", "BACK", {-380.0f, -220.0f}, {180.0f, 70.0f}, hub, "BackFreeRide");
}

void BuildSceneSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "SceneSelect", "CHOOSE LOCATION");
    hub.paneSceneSelect = &pane;
    Label(pane, "Location", "SUBURBS", {0.0f, 40.0f, 0.0f}, 0.7f);
    MenuButton(pane, "StartRace", "START", {0.0f, -120.0f}, {280.0f, 100.0f}, hub, "ShowSteeringOrStartGame",
               colors::kGreen);
}

void BuildSteeringSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "ControllsSelect", "CONTROLS");
    hub.paneControllsSelect = &pane;
    Label(pane, "About", "TILT THE PHONE TO STEER", {0.0f, 40.0f, 0.0f}, 0.55f);
    MenuButton(pane, "StartWithControls", "START", {0.0f, -120.0f}, {280.0f, 100.0f}, hub, "StartGame",
               colors::kGreen);
}

void BuildStageSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "StageSelect", "STAGE MAP");
    hub.paneStageSelect = &pane;
    MenuButton(pane, "StageGarage", "GARAGE", {-380.0f, -220.0f}, {180.0f, 70.0f}, hub,
               "OpenGarageFromStageSelect");
    engine::Object& side = MenuNode(root, "StageMenu", {380.0f, -20.0f, kPaneDepth - 2.0f});
    Plate(side, "Panel", {240.0f, 420.0f}, {0.0f, 0.0f, 1.0f}, colors::kBar);
    Label(side, "Title", "STAGE", {0.0f, 170.0f, 0.0f}, 0.6f, colors::kAccent);
    side.SetActive(false);
    hub.paneStageMenu = &side;
}

void BuildTitledPanes(engine::Object& root, MenuController& hub) {
    engine::Object& options = Pane(root, "Options", "SETTINGS");
    hub.paneOptions = &options;
    MenuButton(options, "Language", "LANGUAGE", {0.0f, 0.0f}, {300.0f, 90.0f}, hub, "OpenLanguage");
    hub.paneLanguage = &Pane(root, "Language", "LANGUAGE");

    engine::Object& profile = Pane(root, "PlayerProfile", "PROFILE");
    // A card over whatever pane is shown.
    profile.GetTransform().SetLocalPosition({0.0f, 0.0f, kPopupDepth + 10.0f});
    MenuButton(profile, "CloseProfile", "CLOSE", {0.0f, -220.0f}, {200.0f, 70.0f}, hub, "BackPlayerStats");
    hub.panePlayerProfile = &profile;

    engine::Object& daily = Pane(root, "Daily", "DAILY BONUS");
    daily.GetTransform().SetLocalPosition({0.0f, 0.0f, kPopupDepth + 10.0f});
    MenuButton(daily, "Claim", "CLAIM", {0.0f, -200.0f}, {240.0f, 80.0f}, hub, "OpenMainMenu",
               colors::kGreen);
    hub.paneDaily = &daily;

    hub.paneExtraMoney = &Pane(root, "ExtraMoney", "EXTRA CASH");
    hub.paneShop = &Pane(root, "Shop", "SHOP");
    hub.paneGas = &Pane(root, "Gas", "FUEL SHOP");
    hub.gasTimer = &Label(*hub.paneGas, "GasTimer", "", {0.0f, 120.0f, 0.0f}, 0.5f);
}

void BuildCovers(engine::Object& root, MenuController& hub) {
    engine::Object& blend = MenuNode(root, "Blend", {0.0f, 0.0f, 6.0f});
    Plate(blend, "Dim", {4000.0f, 2000.0f}, {}, {0.0f, 0.0f, 0.0f, 0.35f});
    blend.SetActive(false);
    hub.blend = &blend;

    engine::Object& loader = MenuNode(root, "LoadingCover", {0.0f, 0.0f, kCoverDepth});
    TouchBlocker(loader, colors::kBackground);
    Label(loader, "Loading", "LOADING...", {0.0f, 0.0f, -1.0f}, 0.8f, colors::kAccent);
    loader.SetActive(false);
    hub.paneLoader = &loader;

    engine::Object& loading = MenuNode(root, "LoadingNew", {560.0f, -320.0f, kCoverDepth});
    Label(loading, "Mark", "...", {}, 0.6f);
    loading.SetActive(false);
    hub.loadingNew = &loading;
}

}  // namespace

void BuildPanes(engine::Object& root, MenuController& hub) {
    BuildGarage(root, hub);
    BuildModeSelect(root, hub);
    BuildFreeModeSelect(root, hub);
    BuildFreeRide(root, hub);
    BuildSceneSelect(root, hub);
    BuildSteeringSelect(root, hub);
    BuildStageSelect(root, hub);
    BuildTitledPanes(root, hub);
    BuildCovers(root, hub);
}

}  // namespace content
