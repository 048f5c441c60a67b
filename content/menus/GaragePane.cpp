/*
 * Builds the garage pane as a tree of scene objects and hands the garage controller pointers to
 * the parts it has to fill or switch later. The controller is created first, because the helpers
 * write into it or name it as the target of their buttons. The window object comes before the
 * showroom, since the showroom hangs its drag component on it. Buttons reach their methods by
 * name, as strings, so renaming a method on the controller or the hub means changing the string
 * here as well. Texts for names, levels and prices are created empty.
 */
#include "content/menus/GaragePane.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "content/race/RaceLook.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/data/CarCatalogue.h"
#include "game/menus/MenuController.h"
#include "game/menus/garage/ColorButton.h"
#include "game/menus/garage/Extras.h"
#include "game/menus/garage/GarageController.h"
#include "game/menus/garage/GarageSlider.h"
#include "game/menus/garage/RotateGarageCam.h"
#include "game/menus/garage/UpgradeButton.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace colors = menu_colors;

namespace {

// Where the showroom stands, far from everything else of the menu scene.
constexpr glm::vec3 kShowroom{0.0f, -3000.0f, 0.0f};
// The showroom's window in the pane (design pixels) and the same as a part of the screen.
constexpr glm::vec2 kWindowCentre{-250.0f, -60.0f};
constexpr glm::vec2 kWindowSize{540.0f, 420.0f};
// The viewport wants the lower left corner and the size as fractions of the screen, while the pane
// counts from its centre. Half the size is taken off the centre, giving -250 - 270 = -520 and -60
// - 210 = -270; adding the half extents moves the origin to the corner, and dividing by the full
// extents gives the fraction. The touch area in BuildGaragePane uses the same size and centre, so
// the picture and the area that takes drags move together when these constants change.
const engine::Rect kWindowRect{
    (kWindowCentre.x - kWindowSize.x * 0.5f + kMenuHalfWidth) / (2.0f * kMenuHalfWidth),
    (kWindowCentre.y - kWindowSize.y * 0.5f + kMenuHalfHeight) / (2.0f * kMenuHalfHeight),
    kWindowSize.x / (2.0f * kMenuHalfWidth), kWindowSize.y / (2.0f * kMenuHalfHeight)};

// The turntable, its light box and the camera rig circling it; returns the showroom root.
engine::Object& BuildShowroom(GarageController& garage, engine::Object& slider, MenuController& hub) {
    engine::Object& root = engine::CreateObject("Showroom");
    root.SetLayer(engine::Layers::Default);
    root.GetTransform().SetPosition(kShowroom);
    // The disc is 0.2 thick and centred at -0.1, so its upper face lies at height 0 of the
    // showroom, which is the level of the "Cars" node below.
    AddCylinder(root, "Turntable", 5.2f, 0.2f, {0.0f, -0.1f, 0.0f}, LitMaterial({0.22f, 0.24f, 0.3f, 1.0f}));
    AddBox(root, "Floor", {60.0f, 0.1f, 60.0f}, {0.0f, -0.3f, 0.0f}, MatteMaterial({0.1f, 0.11f, 0.15f, 1.0f}));
    AddBox(root, "Wall", {60.0f, 20.0f, 0.5f}, {0.0f, 8.0f, 22.0f}, MatteMaterial({0.16f, 0.18f, 0.26f, 1.0f}));
    for (const float x : {-9.0f, 0.0f, 9.0f})
        AddBox(root, "Lamp", {4.0f, 0.2f, 0.8f}, {x, 12.0f, 12.0f}, FlatMaterial({1.0f, 0.95f, 0.8f, 1.0f}));
    // The empty parent for the car models; its origin is the middle of the turntable, the same
    // point the camera rig turns about.
    garage.carsObject = &Child(root, "Cars");

    // The rig sits at the turntable's centre and the eye hangs off it, 9.5 back and 3.4 up, so
    // turning the rig alone carries the camera round the car at a constant distance. The hub's
    // garageCamera is this rig, not the object that holds the camera component.
    engine::Object& rig = Child(root, "CameraRotator");
    hub.garageCamera = &rig;
    engine::Object& eye = Child(rig, "GarageCamera", {0.0f, 3.4f, -9.5f});
    // A tilt of 14 degrees drops the line of sight by about 9.5 * 0.25 = 2.4 by the time it
    // reaches the centre, so it passes about 1 above the turntable, at the height of a car body.
    // Changing the eye's height or distance calls for a new angle.
    eye.GetTransform().SetLocalEulerAngles({14.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(40.0f);
    camera.SetNearClipPlane(0.5f);
    // The corners of the floor are about 42 from the centre and the eye is 9.5 from it on the
    // other side at worst, so 120 keeps the entire light box in view from any angle.
    camera.SetFarClipPlane(120.0f);
    // After the menu's camera, inside its own window of the pane.
    camera.SetDepth(1.0f);
    camera.SetViewportRect(kWindowRect);
    // The solid colour fills the parts of the window where no showroom geometry is drawn, instead
    // of leaving the menu behind it visible there.
    camera.SetClear(engine::Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor({0.13f, 0.15f, 0.22f, 1.0f});
    // Just the Default layer is drawn, the one the root is put on above. A model placed in the
    // showroom on another layer would not appear in the window.
    camera.SetCullingMask(engine::LayerMask::Of(engine::Layers::Default));

    // The turning component lives on the showroom and the drag component on the pane's window, and
    // each needs the other, so both are created before the pointers are crossed.
    auto& spin = root.AddComponent<RotateGarageCam>();
    spin.speed = 0.4f;
    spin.cameraRotator = &rig;
    auto& drag = slider.AddComponent<GarageSlider>();
    drag.rotateGarageCam = &spin;
    spin.garageSlider = &drag;
    // Hidden only after everything is attached. The camera is a descendant of this root, so while
    // the root is inactive the window is not drawn over the menu either.
    root.SetActive(false);
    return root;
}

// Makes one tab button and returns the two objects the garage changes when tabs switch: the
// button's plate and the accent line under it. Tabs are 124 wide and stand 130 apart, which leaves
// a gap of 6.
GarageController::GarageModeButton Tab(engine::Object& parent, const std::string& name, const std::string& id,
                                       float x, GarageController& garage, const std::string& method) {
    Button& button = MenuButton(parent, name, id, {x, 0.0f}, {124.0f, 56.0f}, garage, method);
    engine::Object& check =
        Plate(button.GetObject(), "CheckMark", {124.0f, 6.0f}, {0.0f, -32.0f, 0.5f}, colors::kAccent);
    // The plate turns over when the tab opens; the caption stays upright.
    engine::Object* plate = nullptr;
    // The plate is looked up by the name MenuButton gives it. If that name changes, the pointer
    // stays null and the garage gets a tab without a plate.
    for (engine::Transform* child : button.GetTransform().Children())
        if (child->GetObject().Name() == "Plate") plate = &child->GetObject();
    return {plate, &check};
}

// Builds an upgrade button by hand instead of through MenuButton, because its component is an
// UpgradeButton with texts and object lists of its own. The price colour tells the player the
// currency: the soft colour for speed, the hard one for life and time.
UpgradeButton& Upgrade(engine::Object& parent, const std::string& name, const std::string& id, float x,
                       GarageController& garage, const std::string& method, const engine::Color& price) {
    engine::Object& object = MenuNode(parent, name, {x, 0.0f, 0.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({124.0f, 120.0f, 4.0f});
    Plate(object, "Plate", {124.0f, 120.0f}, {0.0f, 0.0f, 1.0f}, colors::kButton);
    Caption(object, "Caption", id, {0.0f, 38.0f, -0.5f}, 0.34f);
    auto& button = object.AddComponent<UpgradeButton>();
    button.control = &garage;
    button.methodName = method;
    // Level and price share one node and the "Max" caption has another, so the button can swap the
    // two states as groups through its two lists. Both nodes occupy the same part of the plate, so
    // they are not readable together.
    engine::Object& open = MenuNode(object, "Open");
    button.levelText = &Label(open, "Level", "", {0.0f, 4.0f, -0.5f}, 0.45f);
    button.priceText = &Label(open, "Price", "", {0.0f, -34.0f, -0.5f}, 0.42f, price);
    engine::Object& top = MenuNode(object, "Top");
    Caption(top, "Max", "garage_max", {0.0f, -14.0f, -0.5f}, 0.45f, colors::kAccent);
    button.unlockObjects.push_back(&open);
    button.lockObjects.push_back(&top);
    return button;
}

// Builds one row of the statistics: caption, dark track and the two sprites the StatisticBar works
// with. The caller keeps the address of the returned component, which belongs to the row object.
StatisticBar& Bar(engine::Object& parent, const std::string& name, const std::string& id, float y) {
    engine::Object& row = MenuNode(parent, name, {0.0f, y, 0.0f});
    Caption(row, "Caption", id, {-200.0f, 0.0f, 0.0f}, 0.36f, colors::kText, engine::TextAnchor::MiddleLeft);
    Plate(row, "Track", {240.0f, 14.0f}, {80.0f, 0.0f, 1.0f}, {0.05f, 0.06f, 0.1f, 1.0f});
    // The bar grows from its left end: a unit sprite scaled in x under a pivot at that end.
    engine::Object& pivot = MenuNode(row, "Pivot", {-40.0f, 0.0f, 0.5f});
    auto make = [&pivot](const std::string& part, float width, bool shown) -> engine::SpriteRenderer& {
        engine::Object& object = MenuNode(pivot, part);
        object.GetTransform().SetLocalScale({width, 14.0f, 1.0f});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.color = colors::kAccent;
        object.SetActive(shown);
        return sprite;
    };
    auto& bar = row.AddComponent<StatisticBar>();
    // "Fill" starts with no width, so the bar is empty until a value is set. "Full" is as wide as
    // the track, 240, and stays inactive.
    bar.progressBar = &make("Fill", 0.0f, true);
    bar.test = &make("Full", 240.0f, false);
    return bar;
}

// The paint tab: a swatch per catalogue colour, its lock and price, and the frame round the colour shown.
engine::Object& BuildColors(engine::Object& bar, GarageController& garage) {
    engine::Object& panel = MenuNode(bar, "Colors", {0.0f, -110.0f, 0.0f});
    constexpr int kSwatches = 6;
    for (int i = 0; i < kSwatches; ++i) {
        // Centres the row on the panel: with six swatches the middle is index 2.5, so the first
        // stands at -2.5 * 66 = -165 and the last at 165. The touch areas are 58 wide, which
        // leaves 8 between neighbours.
        const float x = (static_cast<float>(i) - (kSwatches - 1) * 0.5f) * 66.0f;
        engine::Object& object = MenuNode(panel, "Color" + std::to_string(i), {x, 10.0f, 0.0f});
        object.AddComponent<engine::BoxCollider>().SetSize({58.0f, 58.0f, 4.0f});
        auto& button = object.AddComponent<ColorButton>();
        button.garage = &garage;
        // The id is the swatch's index, and the buttons are appended in the same order, so
        // colorButtons[i] has id i. Creating them in another order would break that match.
        button.id = i;
        engine::Object& swatch = MenuNode(object, "Swatch", {0.0f, 0.0f, 1.0f});
        swatch.GetTransform().SetLocalScale({52.0f, 52.0f, 1.0f});
        button.color = &swatch.AddComponent<engine::SpriteRenderer>();
        // Shade and price hang under one node so that a locked colour is switched with a single
        // object. The shade lies in front of the swatch and is less than half opaque, so the
        // locked colour can still be recognised.
        engine::Object& lock = MenuNode(object, "Lock", {0.0f, 0.0f, 0.0f});
        Plate(lock, "Shade", {52.0f, 52.0f}, {0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 0.0f, 0.45f});
        button.priceText = &Label(lock, "Price", "", {0.0f, -48.0f, 0.0f}, 0.3f, colors::kSoft);
        button.lockedObject.emplace_back(&lock);
        garage.colorButtons.emplace_back(&button);
    }
    // The swatches are centred at 10 and 52 high, so they end at 36; the mark spans 43 to 49 and
    // floats 7 above them. Its x of 0 falls between the third and fourth swatch, so it marks no
    // colour until it is moved.
    engine::Object& border = MenuNode(panel, "ColorBorder", {0.0f, 46.0f, 0.6f});
    Plate(border, "Mark", {56.0f, 6.0f}, {}, colors::kAccent);
    garage.colorBorder = &border;
    return panel;
}

// The decals tab: the decal and its tint, each stepped with two arrows, and the lock of a decal not owned.
engine::Object& BuildDecals(engine::Object& bar, GarageController& garage) {
    // The panel stands at the same place in the bar as the colour and upgrade panels, so one of
    // the three is to be shown at a time.
    engine::Object& panel = MenuNode(bar, "Decals", {0.0f, -110.0f, 0.0f});
    // The arrows stand 60 to either side of what they step. Around the decal at -110 their inner
    // edges are at -145 and -75, while the icon spans -138 to -82, so 7 stays free on both sides;
    // a larger icon would run under the arrows.
    MenuButton(panel, "PreviousDecal", "button_previous", {-170.0f, 20.0f}, {50.0f, 60.0f}, garage,
               "PreviousDecal");
    MenuButton(panel, "NextDecal", "button_next", {-50.0f, 20.0f}, {50.0f, 60.0f}, garage, "NextDecal");
    engine::Object& icon = MenuNode(panel, "DecalIcon", {-110.0f, 20.0f, 0.5f});
    // The sprite's size comes from the object's scale. No picture is set here; the garage gets the
    // renderer and supplies it.
    icon.GetTransform().SetLocalScale({56.0f, 56.0f, 1.0f});
    garage.SR_Decal = &icon.AddComponent<engine::SpriteRenderer>();
    MenuButton(panel, "PreviousDecalColor", "button_previous", {50.0f, 20.0f}, {50.0f, 60.0f}, garage,
               "PreviousDecalColor");
    MenuButton(panel, "NextDecalColor", "button_next", {170.0f, 20.0f}, {50.0f, 60.0f}, garage,
               "NextDecalColor");
    engine::Object& tint = MenuNode(panel, "DecalColor", {110.0f, 20.0f, 0.5f});
    tint.GetTransform().SetLocalScale({48.0f, 48.0f, 1.0f});
    garage.SR_DecalColor = &tint.AddComponent<engine::SpriteRenderer>();
    // The lock sits under the decal's icon, at the same x, and not under the tint, since it is the
    // decal that is owned or not.
    engine::Object& lock = MenuNode(panel, "DecalLock", {-110.0f, -40.0f, 0.0f});
    Caption(lock, "Locked", "garage_locked", {-30.0f, 0.0f, 0.0f}, 0.32f, colors::kAccent);
    garage.decalPrice = &Label(lock, "Price", "", {40.0f, 0.0f, 0.0f}, 0.32f, colors::kSoft);
    garage.decalLock = &lock;
    return panel;
}

}  // namespace

// Fills the pane and wires it. The garage controller handles cars, tabs, upgrades and purchases,
// while the hub gets just the camera rig and the way on to the race.
void BuildGaragePane(engine::Object& pane, MenuController& hub) {
    auto& garage = pane.AddComponent<GarageController>();
    // The window the showroom is seen through, which takes the drags that turn it.
    engine::Object& window = MenuNode(pane, "ShowroomWindow", {kWindowCentre, 1.0f});
    window.AddComponent<engine::BoxCollider>().SetSize({kWindowSize, 4.0f});
    // Despite its name this pointer holds the root of the whole showroom, with turntable, cars and
    // camera, and not a single car.
    garage._spawnedCar = &BuildShowroom(garage, window, hub);

    garage.carDisplayName = &Label(pane, "CarName", "", {-250.0f, 180.0f, 0.0f}, 0.42f, colors::kText);
    MenuButton(pane, "PreviousCar", "button_previous", {-555.0f, -60.0f}, {50.0f, 120.0f}, garage,
               "PreviousCar");
    MenuButton(pane, "NextCar", "button_next", {55.0f, -60.0f}, {50.0f, 120.0f}, garage, "NextCar");
    engine::Object& dots = MenuNode(pane, "Pages", {-250.0f, -290.0f, 0.0f});
    // There is one dot fewer than there are entries in the catalogue. The size is made an int
    // before 1 is taken off, so an empty catalogue gives -1 and no dots instead of a huge unsigned
    // count.
    const int cars = static_cast<int>(CarCatalogue::Cars().size()) - 1;
    for (int i = 0; i < cars; ++i) {
        // The dots are centred like the swatches: four of them stand at -39, -13, 13 and 39. They
        // are stored from left to right, so a dot's index in _Pages is its position in the row.
        engine::Object& dot =
            MenuNode(dots, "Page" + std::to_string(i),
                     {(static_cast<float>(i) - static_cast<float>(cars - 1) * 0.5f) * 26.0f, 0.0f, 0.0f});
        dot.GetTransform().SetLocalScale({14.0f, 14.0f, 1.0f});
        auto& sprite = dot.AddComponent<engine::SpriteRenderer>();
        sprite.color = garage._InactivePageColor;
        garage._Pages.emplace_back(&sprite);
    }

    engine::Object& side = MenuNode(pane, "Side", {320.0f, 0.0f, 0.0f});
    // The rows go down in steps of 35, from 140 to 70; the lives row below continues at 35 but
    // shows a number instead of a bar.
    garage.barSpeed = &Bar(side, "Speed", "garage_speed", 140.0f);
    garage.barSteering = &Bar(side, "Steering", "garage_steering", 105.0f);
    garage.barBrake = &Bar(side, "Brake", "garage_brake", 70.0f);
    auto& extras = MenuNode(side, "Extras", {0.0f, 35.0f, 0.0f}).AddComponent<Extras>();
    Caption(extras.GetObject(), "LivesCaption", "garage_lives", {-200.0f, 0.0f, 0.0f}, 0.36f, colors::kText,
            engine::TextAnchor::MiddleLeft);
    extras._LifeAmount = &Label(extras.GetObject(), "Lives", "", {-40.0f, 0.0f, 0.0f}, 0.36f, colors::kAccent,
                                engine::TextAnchor::MiddleLeft);
    garage._Extras = &extras;

    engine::Object& bar = MenuNode(side, "PurchaseBar", {0.0f, -20.0f, 0.0f});
    // The bar with tabs, upgrades, paint and decals hangs under one node, so that it can be shown
    // or hidden as a whole against the "Locked" node further down, which covers the same stretch
    // of the side column.
    garage.purchaseBar = &bar;
    engine::Object& tabs = MenuNode(bar, "Tabs");
    garage.buttonUpgradeSelected =
        Tab(tabs, "TabUpgrade", "garage_tabUpgrade", -130.0f, garage, "ShowUpgrade");
    garage.buttonColorsSelected = Tab(tabs, "TabColors", "garage_tabPaint", 0.0f, garage, "ShowColors");
    // The field speaks of tires but holds the decals tab.
    garage.buttonTiresSelected = Tab(tabs, "TabDecals", "garage_tabDecals", 130.0f, garage, "ShowDecals");
    engine::Object& upgrades = MenuNode(bar, "Upgrade", {0.0f, -110.0f, 0.0f});
    garage.upgradePanel = &upgrades;
    garage.buttonSpeedUpgrade = &Upgrade(upgrades, "SpeedUpgrade", "garage_upgradeSpeed", -130.0f, garage,
                                         "TryUpgradeSpeed", colors::kSoft);
    garage.buttonLifeUpgrade = &Upgrade(upgrades, "LifeUpgrade", "garage_upgradeLife", 0.0f, garage,
                                        "TryUpgradeLives", colors::kHard);
    // The brake field holds the button for extra time: its caption, its object name and the method
    // it calls are all about time.
    garage.buttonBrakeUpgrade = &Upgrade(upgrades, "TimeUpgrade", "garage_upgradeTime", 130.0f, garage,
                                         "TryUpgradeExtraTime", colors::kHard);
    garage.colorsPanel = &BuildColors(bar, garage);
    garage.decalsPanel = &BuildDecals(bar, garage);
    garage.buttonBuy = &MenuButton(pane, "BuyLooks", "button_buy", {380.0f, -250.0f}, {240.0f, 80.0f}, garage,
                                   "TryBuyingDecalAndColor", colors::kAccent)
                            .GetObject();
    // The button's caption becomes the price text. The component that keeps a caption translated
    // is then removed, because it would put the translated word back over the price.
    garage.colorButtonPriceText = garage.buttonBuy->GetComponentInChildren<engine::TextMesh>(true);
    engine::Destroy(garage.buttonBuy->GetComponentInChildren<Zarn::Localization::TMLocalizedLabel>(true));
    // Shown by the garage while the paint or decal on show is not the car's own.
    garage.buttonBuy->SetActive(false);

    // What a car not owned shows in place of the purchase bar: the padlock caption and two ways to
    // buy, one for each currency.
    engine::Object& locked = MenuNode(side, "Locked", {0.0f, -90.0f, 0.0f});
    garage.lockedObject = &locked;
    garage.padlock =
        &Caption(locked, "Padlock", "garage_locked", {0.0f, 60.0f, 0.0f}, 0.5f, colors::kAccent).GetObject();
    engine::Object& soft = MenuNode(locked, "SoftPrice", {-110.0f, -30.0f, 0.0f});
    // Button and price of a currency share a parent, so an offer that does not apply disappears or
    // moves as one piece.
    garage._carPriceParent = &soft;
    MenuButton(soft, "BuyCar", "button_buy", {0.0f, 0.0f}, {200.0f, 90.0f}, garage, "TryBuyCar",
               colors::kGreen);
    garage.carPrice = &Label(soft, "Price", "", {0.0f, -62.0f, -0.5f}, 0.45f, colors::kSoft);
    engine::Object& hard = MenuNode(locked, "HardPrice", {110.0f, -30.0f, 0.0f});
    garage._carPricePremiumParent = &hard;
    MenuButton(hard, "BuyCarPremium", "button_buy", {0.0f, 0.0f}, {200.0f, 90.0f}, garage, "TryBuyCarPremium",
               colors::kAccent);
    garage.carPricePremium = &Label(hard, "Price", "", {0.0f, -62.0f, -0.5f}, 0.45f, colors::kHard);
    // In the coordinates of "Locked", halfway between the two offers at -110 and 110: the place of
    // an offer that stands alone.
    garage._positionIfOneAvailable = {0.0f, -30.0f, 0.0f};

    // This button has the place and size of "BuyLooks", so the two must not be shown together;
    // that one was hidden above, and the pane starts with this one visible. It calls the hub, not
    // the garage, because it leaves the pane.
    garage.buttonPlay = &MenuButton(pane, "Race", "garage_race", {380.0f, -250.0f}, {240.0f, 80.0f}, hub,
                                    "OpenModeSelect", colors::kGreen)
                             .GetObject();
}

}  // namespace content
