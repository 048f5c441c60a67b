// The hub's top bar (back and profile buttons, both balances, the fuel gauge with its refill timer, the shop
// button) and the main menu pane.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include "content/menus/MainMenu.h"
#include "content/menus/MenuLook.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/menus/GasTimerSlider.h"
#include "game/menus/MenuController.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace colors = menu_colors;

namespace {

// Used both for the background plate and for the scale, so that the fitting always works with the
// width that is really drawn.
constexpr float kCurrencyPanelWidth = 720.0f;

// The panel fills the gap between the profile and shop buttons, which keep to the screen's sides: on screens
// narrower than 16:9 it shrinks so as not to run under them.
void FitBetweenSideGroups(engine::Object& panel) {
    // The casts matter: dividing the integers would cut a ratio such as 1.78 down to 1.
    const float ratio =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // How far a side of the screen lies from its place in the 16:9 layout, with the height held
    // fixed. It is zero at 16:9, negative on narrower screens and positive on wider ones.
    const float sideShift = kMenuHalfHeight * (ratio - kMenuHalfWidth / kMenuHalfHeight);
    // In the 16:9 layout the profile button ends at -560 + 125 = -435 and the shop button begins
    // at 545 - 80 = 465. That is a gap of 900, of which 880 is used so that 10 stays free at each
    // end. Both groups move, so the shift counts twice. Moving or widening either button means
    // working this out again.
    const float gap = 880.0f + 2.0f * sideShift;
    // At 16:9 the quotient is 880 / 720, about 1.22, and is held at 1, so the panel never grows
    // past its design size. It begins to shrink once the sides have moved in by more than 80, and
    // stops at half size.
    const float scale = std::clamp(gap / kCurrencyPanelWidth, 0.5f, 1.0f);
    panel.GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace

// Builds the bar in three groups: left and right are tied to the sides of the screen, while the
// currency panel stays in the middle and is scaled to fit between them. The hub receives the texts
// and buttons it changes later.
void BuildTopBar(engine::Object& root, MenuController& hub) {
    engine::Object& bar = MenuNode(root, "UpperBar", {0.0f, 0.0f, kBarDepth});
    hub.upperBar = &bar;
    // Far wider than the layout, so that the strip reaches both edges on very wide screens too.
    Plate(bar, "Strip", {4000.0f, 84.0f}, {0.0f, 318.0f, 2.0f}, colors::kBar);

    engine::Object& left = MenuNode(bar, "Left", {-560.0f, 318.0f, 0.0f});
    KeepToSide(left, false);
    hub.buttonBack =
        &MenuButton(left, "ButtonBack", "menu_backArrow", {0.0f, 0.0f}, {90.0f, 64.0f}, hub, "Back")
             .GetObject();
    // The back button and the profile button both begin at -45 in this group and overlap, so one
    // of them has to be hidden while the other is shown. The bar starts with the profile button.
    hub.buttonBack->SetActive(false);
    hub.buttonPlayerStats = &MenuButton(left, "ButtonPlayerStats", "menu_profile", {40.0f, 0.0f},
                                        {170.0f, 64.0f}, hub, "OpenPlayerStats")
                                 .GetObject();

    // The currency panel: cash, hard currency and fuel, each with its way to the shop.
    engine::Object& panel = MenuNode(bar, "CurrencyPanel", {15.0f, 318.0f, 0.0f});
    // The scale applies to the whole panel, so texts, buttons and the refill timer below it shrink
    // along with the background. The panel's x of 15 is the middle of the gap between -435 and
    // 465.
    FitBetweenSideGroups(panel);
    hub._CurrencyPanel = &panel;
    Plate(panel, "Background", {kCurrencyPanelWidth, 64.0f}, {0.0f, 0.0f, 1.5f}, {0.1f, 0.12f, 0.2f, 1.0f});
    Label(panel, "SoftIcon", "$", {-330.0f, 0.0f, 0.0f}, 0.7f, colors::kSoft);
    // Anchored at its left end, so a growing balance extends to the right, away from its icon. It
    // has about 190 before it meets the diamond of the hard currency.
    hub.softText = &Label(panel, "SoftText", "0", {-300.0f, 0.0f, 0.0f}, 0.6f, colors::kText,
                          engine::TextAnchor::MiddleLeft);
    // A square plate turned by 45 degrees serves as the diamond; its side of 26 makes it about 37
    // wide from corner to corner.
    Plate(panel, "HardIcon", {26.0f, 26.0f}, {-90.0f, 0.0f, 0.0f}, colors::kHard)
        .GetTransform()
        .SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    hub.hardText = &Label(panel, "HardText", "0", {-60.0f, 0.0f, 0.0f}, 0.6f, colors::kText,
                          engine::TextAnchor::MiddleLeft);
    MenuButton(panel, "AddHard", "menu_plus", {60.0f, 0.0f}, {52.0f, 52.0f}, hub, "OpenShop", colors::kGreen);
    engine::Object& fuel = MenuNode(panel, "FuelGroup", {200.0f, 0.0f, 0.0f});
    Caption(fuel, "FuelIcon", "menu_fuel", {-80.0f, 0.0f, 0.0f}, 0.45f, colors::kAccent);
    hub.fuelText = &Label(fuel, "FuelText", "15/15", {-40.0f, 0.0f, 0.0f}, 0.6f, colors::kText,
                          engine::TextAnchor::MiddleLeft);
    MenuButton(fuel, "AddFuel", "menu_plus", {120.0f, 0.0f}, {52.0f, 52.0f}, hub, "OpenGas", colors::kGreen);

    // The refill countdown slides down from under the fuel gauge.
    engine::Object& timerHolder = MenuNode(panel, "FuelTimerHolder", {150.0f, -318.0f, 0.0f});
    engine::Object& timer = MenuNode(timerHolder, "TimerGasMainMenu", GasTimerSlider::posOut);
    // The plate lies at depth 2.5, behind the strip at 2, which lets the countdown come out from
    // under the bar.
    Plate(timer, "Plate", {200.0f, 40.0f}, {0.0f, 0.0f, 2.5f}, colors::kBar);
    hub.fuelTimerText = &Label(timer, "FuelTimerText", "--:--", {0.0f, 0.0f, 0.0f}, 0.45f);
    hub.timerGasMainMenu = &timer.AddComponent<GasTimerSlider>();
    // Starts at its outer position and inactive, so no countdown shows until the slider is brought
    // in.
    timer.SetActive(false);

    engine::Object& right = MenuNode(bar, "Right", {560.0f, 318.0f, 0.0f});
    KeepToSide(right, true);
    hub.buttonShop = &MenuButton(right, "ButtonShop", "menu_shop", {-15.0f, 0.0f}, {160.0f, 64.0f}, hub,
                                 "OpenShop", colors::kAccent)
                          .GetObject();
}

// Builds the first pane with its ways into the garage, the daily race, the shop and the settings.
// The buttons all call the hub, and the pane stays hidden until it is opened.
void BuildMainPane(engine::Object& root, MenuController& hub) {
    engine::Object& pane = MenuNode(root, "MainMenu", {0.0f, 0.0f, kPaneDepth});
    hub.paneMainMenu = &pane;
    Label(pane, "Logo", "KOLVO DRIVE", {0.0f, 190.0f, 0.0f}, 1.6f, colors::kAccent);
    Caption(pane, "Tagline", "menu_tagline", {0.0f, 128.0f, 0.0f}, 0.5f, {0.8f, 0.85f, 1.0f, 1.0f});
    MenuButton(pane, "Play", "menu_play", {0.0f, 10.0f}, {360.0f, 120.0f}, hub, "OpenGarage", colors::kGreen);
    // The lower row has buttons 290 wide at steps of 320, which leaves 30 between them.
    MenuButton(pane, "DailyRace", "menu_dailyRace", {-320.0f, -150.0f}, {290.0f, 90.0f}, hub,
               "OpenDailyQuest");
    MenuButton(pane, "Shop", "menu_shop", {0.0f, -150.0f}, {290.0f, 90.0f}, hub, "OpenShop", colors::kAccent);
    MenuButton(pane, "Settings", "menu_settings", {320.0f, -150.0f}, {290.0f, 90.0f}, hub, "OpenOptions");
    hub.resetTime = &Label(pane, "ResetTime", "", {0.0f, -250.0f, 0.0f}, 0.4f, {0.8f, 0.85f, 1.0f, 1.0f});
    pane.SetActive(false);
}

}  // namespace content
