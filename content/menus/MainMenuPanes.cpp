// The hub's panes besides the main menu. The stage map and profile panes stand here with their titles and the
// buttons that lead on; the garage, settings and daily bonus panes are built in their own files.
#include "content/flags/Flags.h"
#include "content/menus/DailyPane.h"
#include "content/menus/GaragePane.h"
#include "content/menus/MainMenu.h"
#include "content/menus/MenuLook.h"
#include "content/menus/ProfilePane.h"
#include "content/menus/SettingsPane.h"
#include "content/menus/StagePane.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/menus/GasController.h"
#include "game/menus/MenuController.h"
#include "game/menus/ModeButton.h"
#include "game/menus/ModeController.h"
#include "game/menus/language/LanguageChoose.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace colors = menu_colors;

namespace {

// A mode button in its own holder, so that the locked state can push the holder out of reach.
engine::BoxCollider& ModeChoice(engine::Object& pane, const std::string& name, const std::string& text,
                                const glm::vec2& at, MenuController& hub, Global::PlayModeType mode,
                                engine::Component& modeMenu) {
    // The holder carries the position and the button stays at zero inside it. The collider is
    // returned because it is what the mode menu keeps in its list; the holder is then the parent
    // of the collider's object.
    engine::Object& holder = MenuNode(pane, name + "Holder", {at, 0.0f});
    engine::Object& object = MenuNode(holder, name);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize({230.0f, 150.0f, 4.0f});
    Plate(object, "Plate", {230.0f, 150.0f}, {0.0f, 0.0f, 1.0f}, colors::kButton);
    Caption(object, "Text", text, {0.0f, 0.0f, -0.5f}, 0.42f);
    auto& button = object.AddComponent<ModeButton>();
    button.menuController = &hub;
    button.playModeType = mode;
    // Passed as a plain component, so this helper does not depend on which mode menu the button
    // belongs to.
    button.gameModeController = &modeMenu;
    return collider;
}

// Registers the pane with the hub and leaves its contents, including the garage's own controller,
// to BuildGaragePane.
void BuildGarage(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "Garage", "garage");
    hub.paneGarage = &pane;
    BuildGaragePane(pane, hub);
}

// The two choices go to different receivers: the story button calls the pane's own ModeController,
// while the endless one calls the hub, which opens the next pane.
void BuildModeSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "ModeSelect", "menu_chooseMode");
    hub.paneModeSelect = &pane;
    auto& modes = pane.AddComponent<ModeController>();
    MenuButton(pane, "Story", "menu_story", {-220.0f, 0.0f}, {320.0f, 180.0f}, modes, "OpenStory",
               colors::kAccent);
    MenuButton(pane, "Endless", "menu_endless", {220.0f, 0.0f}, {320.0f, 180.0f}, hub, "OpenFreeModeSelect");
    modes.storyProgress = &Label(pane, "StoryProgress", "0/0", {-220.0f, -130.0f, 0.0f}, 0.5f);
}

void BuildFreeModeSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "FreeModeSelect", "menu_endlessModes");
    hub.paneFreeModeSelect = &pane;
    auto& modes = pane.AddComponent<FreeModeController>();
    // The list holds the two-way, time and free-ride buttons in this order. The one-way button is
    // built below but left out of it, so whatever the menu does to the buttons of its list, such
    // as locking them, does not touch one-way.
    modes._Buttons.push_back(
        &ModeChoice(pane, "TwoWay", "menu_twoWay", {-120.0f, 20.0f}, hub, Global::two_line, modes));
    modes._Buttons.push_back(
        &ModeChoice(pane, "TimeChallenge", "menu_time", {120.0f, 20.0f}, hub, Global::time_challenge, modes));
    modes._Buttons.push_back(
        &ModeChoice(pane, "FreeRide", "menu_freeRide", {360.0f, 20.0f}, hub, Global::free_mode, modes));
    // The first race is pointed at: one-way traffic.
    ModeChoice(pane, "OneWay", "menu_oneWay", {-360.0f, 20.0f}, hub, Global::one_line, modes);
    // The pointer stands just under the one-way button, which ends at 20 - 75 = -55, and shares
    // its x of -360. It starts hidden and is handed to the mode menu, which decides when to show
    // it.
    engine::Object& hand = MenuNode(pane, "Hand", {-360.0f, -90.0f, -2.0f});
    Caption(hand, "Arrow", "menu_startHere", {}, 0.5f, colors::kAccent);
    hand.SetActive(false);
    modes._Hand = &hand;
    // The scores stand in the columns of their buttons, at -360, -120 and 120. Free ride, in the
    // column at 360, has none.
    modes.oneWayScoreText = &Label(pane, "OneWayScore", "0", {-360.0f, -160.0f, 0.0f}, 0.45f);
    modes.twoWayScoreText = &Label(pane, "TwoWayScore", "0", {-120.0f, -160.0f, 0.0f}, 0.45f);
    modes.timeScoreText = &Label(pane, "TimeScore", "0", {120.0f, -160.0f, 0.0f}, 0.45f);
}

// An extra step for free ride between the choice of mode and that of the location. It has its own
// back button, with a hub method separate from the top bar's "Back".
void BuildFreeRide(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "FreeRide", "menu_freeRide");
    hub.paneFreeRide = &pane;
    Caption(pane, "About", "menu_freeRideAbout", {0.0f, 40.0f, 0.0f}, 0.55f);
    MenuButton(pane, "ChooseLocation", "menu_go", {0.0f, -120.0f}, {280.0f, 100.0f}, hub,
               "OpenSceneSelectAfterFreeRide", colors::kGreen);
    MenuButton(pane, "FreeRideBack", "button_back", {-380.0f, -220.0f}, {180.0f, 70.0f}, hub, "BackFreeRide");
}

// The locations are filled in by BuildLocations. The start button calls ShowSteeringOrStartGame
// and not StartGame, so the hub can still put the controls pane in between.
void BuildSceneSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "SceneSelect", "menu_chooseLocation");
    hub.paneSceneSelect = &pane;
    BuildLocations(pane);
    MenuButton(pane, "StartRace", "menu_start", {0.0f, -200.0f}, {280.0f, 90.0f}, hub,
               "ShowSteeringOrStartGame", colors::kGreen);
}

// The pane between the choice of location and the race; its button calls StartGame directly.
void BuildSteeringSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "ControllsSelect", "race_chooseControls");
    hub.paneControllsSelect = &pane;
    Caption(pane, "About", "race_tiltToSteer", {0.0f, 40.0f, 0.0f}, 0.55f);
    MenuButton(pane, "StartWithControls", "menu_start", {0.0f, -120.0f}, {280.0f, 100.0f}, hub, "StartGame",
               colors::kGreen);
}

void BuildStageSelect(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "StageSelect", "menu_stageMap");
    hub.paneStageSelect = &pane;
    // The map fills the screen in place of the pane's panel.
    pane.GetTransform().Find("Panel")->GetObject().SetActive(false);
    MenuButton(pane, "StageGarage", "garage", {-380.0f, -262.0f}, {180.0f, 64.0f}, hub,
               "OpenGarageFromStageSelect");
    // The stage menu hangs from the root and not from the stage pane, so hiding the pane does not
    // hide it, and it has to be switched separately. It lies 2 nearer than the panes, in front of
    // the map.
    engine::Object& side = MenuNode(root, "StageMenu", {380.0f, -20.0f, kPaneDepth - 2.0f});
    Plate(side, "Panel", {240.0f, 420.0f}, {0.0f, 0.0f, 1.0f}, colors::kBar);
    Caption(side, "Title", "menu_stage", {0.0f, 170.0f, 0.0f}, 0.6f, colors::kAccent);
    BuildStageMap(pane, side, hub);
    // Hidden once BuildStageMap has filled it, so the map opens without a stage's details over it.
    side.SetActive(false);
}

// A fuel shop offer: its caption above and its price in hard currency below.
engine::Object& FuelOffer(engine::Object& pane, const std::string& name, const std::string& captionId,
                          const glm::vec2& at, GasController& shop, const std::string& method) {
    Button& button = MenuButton(pane, name, captionId, at, {300.0f, 200.0f}, shop, method, colors::kButton);
    engine::Object& object = button.GetObject();
    // The caption is found by the name MenuButton gives its text, and must exist, as the result is
    // used at once. It moves up to 40 to make room for the price at -45.
    object.GetTransform().Find("Text")->SetLocalPosition({0.0f, 40.0f, -0.5f});
    Plate(object, "HardIcon", {22.0f, 22.0f}, {-50.0f, -45.0f, -0.5f}, colors::kHard)
        .GetTransform()
        .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // The diamond's corner reaches to about -50 + 16 = -34, so a price starting at -25 clears it,
    // and longer prices grow to the right.
    Label(object, "Price", "", {-25.0f, -45.0f, -0.5f}, 0.6f, colors::kText, engine::TextAnchor::MiddleLeft);
    return object;
}

// Fetches the text component of a named child. The child must exist, because the result of the
// search is used without a test; it serves the "Price" and "Text" children that FuelOffer has just
// made.
engine::TextMesh* TextOf(engine::Object& object, const char* child) {
    return object.GetTransform().Find(child)->GetObject().GetComponent<engine::TextMesh>();
}

// Builds the offers first and gives the shop their texts and buttons one by one; the refresh at
// the end depends on all of them being set.
void BuildFuelShop(engine::Object& root, MenuController& hub) {
    engine::Object& pane = Pane(root, "Gas", "race_fuelShop");
    hub.paneGas = &pane;
    hub.gasTimer = &Label(pane, "GasTimer", "", {0.0f, 120.0f, 0.0f}, 0.5f);
    auto& shop = pane.AddComponent<GasController>();
    // The hub and the shop share a single countdown label, so what either writes is what the pane
    // shows.
    shop.txtTime = hub.gasTimer;
    engine::Object& refill =
        FuelOffer(pane, "RefillGas", "menu_refill", {-340.0f, -60.0f}, shop, "TryRefillGas");
    shop.buttonRefillGas = &refill;
    shop.refillPriceText = TextOf(refill, "Price");
    engine::Object& capacity =
        FuelOffer(pane, "MaxGas", "capacity_gas", {0.0f, -60.0f}, shop, "TryUpgradeCapacity");
    shop.buttonMaxGas = &capacity;
    shop.maxGasPriceText = TextOf(capacity, "Price");
    // The caption shows the capacity gained, filled in by the shop.
    engine::TextMesh* caption = TextOf(capacity, "Text");
    // The translating component is removed so that it cannot replace the capacity text with the
    // plain translated caption, for instance when the language changes.
    engine::Destroy(caption->GetObject().GetComponent<Zarn::Localization::TMLocalizedLabel>());
    shop.maxGasCaptionText = caption;
    // The cover lies in front of the offer with a collider of the same 300 by 200, so while it is
    // shown it takes the touches meant for the button beneath. It starts hidden, which leaves the
    // upgrade open to purchase.
    engine::Object& cover = MenuNode(capacity, "BlendMaxGas", {0.0f, 0.0f, -2.0f});
    cover.AddComponent<engine::BoxCollider>().SetSize({300.0f, 200.0f, 4.0f});
    Plate(cover, "Dim", {300.0f, 200.0f}, {}, {0.05f, 0.05f, 0.08f, 0.85f});
    Caption(cover, "Max", "menu_maxLevel", {0.0f, 0.0f, -0.5f}, 0.9f, colors::kAccent);
    cover.SetActive(false);
    shop.blendMaxGas = &cover;
    shop.buttonUnlimitedGas = &MenuButton(pane, "UnlimitedGas", "menu_unlimited", {340.0f, -60.0f},
                                          {300.0f, 200.0f}, hub, "", colors::kAccent)
                                   .GetObject();
    // The shop reads the table when it is created: after its texts exist.
    shop.Refresh();
}

void BuildTitledPanes(engine::Object& root, MenuController& hub) {
    engine::Object& options = Pane(root, "Options", "menu_settings");
    hub.paneOptions = &options;
    BuildSettingsPane(options, hub);
    // The language pane comes after the settings pane because the chooser is given both, one to
    // leave and one to return to. If the settings pane were built later, optionsPane would not yet
    // point to it.
    hub.paneLanguage = &Pane(root, "Language", "menu_language");
    LanguageChoose& chooser = BuildLanguageChooser(*hub.paneLanguage);
    // The chooser is reduced to four fifths to fit the pane, and set 1 nearer so that it is in
    // front of the pane's panel.
    chooser.GetTransform().SetLocalScale(glm::vec3(0.8f));
    chooser.GetTransform().SetLocalPosition({0.0f, -40.0f, -1.0f});
    chooser.languagePane = hub.paneLanguage;
    chooser.optionsPane = hub.paneOptions;

    engine::Object& profile = Pane(root, "PlayerProfile", "menu_profile");
    // A card over whatever pane is shown.
    profile.GetTransform().SetLocalPosition({0.0f, 0.0f, kPopupDepth + 10.0f});
    MenuButton(profile, "CloseProfile", "race_close", {0.0f, -220.0f}, {200.0f, 70.0f}, hub,
               "BackPlayerStats");
    BuildProfilePane(profile, hub);
    hub.panePlayerProfile = &profile;

    engine::Object& daily = Pane(root, "Daily", "menu_dailyBonus");
    // The same depth as the profile card: 10 behind the popups, so that a popup opened from the
    // card still comes out on top.
    daily.GetTransform().SetLocalPosition({0.0f, 0.0f, kPopupDepth + 10.0f});
    BuildDailyPane(daily);
    hub.paneDaily = &daily;

    // These two get just the titled pane here, with no contents of their own, while the fuel shop
    // is filled by its own builder.
    hub.paneExtraMoney = &Pane(root, "ExtraMoney", "menu_extraCash");
    hub.paneShop = &Pane(root, "Shop", "menu_shop");
    BuildFuelShop(root, hub);
}

// Builds three overlays that start hidden: a dimming sheet, a full cover for loading and a small
// mark in the lower right corner.
void BuildCovers(engine::Object& root, MenuController& hub) {
    engine::Object& blend = MenuNode(root, "Blend", {0.0f, 0.0f, 6.0f});
    // Larger than the layout in both directions, so that no edge of the sheet shows on unusual
    // screen shapes. At an opacity of 0.35 what lies behind it stays visible.
    Plate(blend, "Dim", {4000.0f, 2000.0f}, {}, {0.0f, 0.0f, 0.0f, 0.35f});
    blend.SetActive(false);
    hub.blend = &blend;

    engine::Object& loader = MenuNode(root, "LoadingCover", {0.0f, 0.0f, kCoverDepth});
    // Unlike the dimming sheet, this cover also stops touches, so no button beneath can be pressed
    // while loading.
    TouchBlocker(loader, colors::kBackground);
    Caption(loader, "Loading", "loading", {0.0f, 0.0f, -1.0f}, 0.8f, colors::kAccent);
    loader.SetActive(false);
    hub.paneLoader = &loader;

    engine::Object& loading = MenuNode(root, "LoadingNew", {560.0f, -320.0f, kCoverDepth});
    Label(loading, "Mark", "...", {}, 0.6f);
    loading.SetActive(false);
    hub.loadingNew = &loading;
}

}  // namespace

// Creates the panes as children of the same root. Each builder stores its own objects in the hub,
// which needs these pointers to switch between panes, so a new pane needs both a builder call here
// and a field in the hub.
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
