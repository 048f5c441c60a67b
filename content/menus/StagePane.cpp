#include "content/menus/StagePane.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/menus/MenuLook.h"
#include "content/menus/StageMapArt.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/data/TSVManager.h"
#include "game/menus/MenuController.h"
#include "game/menus/stage/CloudMovement.h"
#include "game/menus/stage/DistanceDisabler.h"
#include "game/menus/stage/MapGround.h"
#include "game/menus/stage/MapScreen.h"
#include "game/menus/stage/PanStageCamera.h"
#include "game/menus/stage/SceneButton.h"
#include "game/menus/stage/SceneSelectController.h"
#include "game/menus/stage/StageMenu.h"
#include "game/race/StageController.h"
#include "game/race/StarsController.h"

namespace content {

namespace colors = menu_colors;

namespace {

// The map has a layer of its own, seen only by its camera.
constexpr int kMapLayer = 9;
// Where the map lies from the pane: far from the menu's interface.
constexpr glm::vec3 kMapOffset{0.0f, 10000.0f, 0.0f};
// Depths (map-local z) of what stands over the land: the camera, the clouds and the pins. The clouds' shadows
// fall about 130 behind them, still in front of the land at 192 and beyond.
constexpr float kCameraDepth = -600.0f;
constexpr float kCloudDepth = 0.0f;
constexpr float kPinDepth = 40.0f;
// Sorting orders: shadows under the clouds (6 to 10), pins over both.
constexpr int kShadowOrder = 5;
constexpr int kPinOrder = 20;
// Pins and clouds farther than this from the view's centre are switched off: half the view's diagonal and
// a pin's (or a cloud's) reach.
constexpr float kPinReach = 780.0f;
constexpr float kCloudReach = 950.0f;
constexpr float kPinScale = 0.85f;
constexpr int kClouds = 7;

engine::SpriteRenderer& Sprite(engine::Object& parent, const std::string& name, const std::string& image,
                               const glm::vec3& at, float size, int order,
                               const engine::Color& color = engine::Color(1.0f)) {
    engine::Object& object = MenuNode(parent, name, at);
    // Map images are 64 texels, a hundred to the unit.
    object.GetTransform().SetLocalScale({size / 0.64f, size / 0.64f, 1.0f});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = image;
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
}

StageController& Pin(engine::Object& map, int stage, glm::vec2 at, engine::Object& camera) {
    engine::Object& object = MenuNode(map, "Stage" + std::to_string(stage + 1), {at, kPinDepth});
    object.GetTransform().SetLocalScale(glm::vec3(kPinScale));
    object.AddComponent<engine::BoxCollider>().SetSize({64.0f, 64.0f, 4.0f});
    auto& pin = object.AddComponent<StageController>();
    pin.SetStageID(stage);
    auto& stars = object.AddComponent<StarsController>();
    pin._StarsController = &stars;
    // Everything a pin shows hangs under one child, which the disabler switches as a whole: the lock and
    // the stars inside keep their own states.
    engine::Object& look = MenuNode(object, "Look");
    engine::Object& selected =
        Sprite(look, "Selected", "Map/ring", {0.0f, 0.0f, -0.5f}, 76.0f, kPinOrder, colors::kAccent)
            .GetObject();
    selected.SetActive(false);
    stars._OutlineSelected = &selected;
    engine::SpriteRenderer& badge = Sprite(look, "Badge", "Map/pin", {}, 64.0f, kPinOrder + 1);
    stars._BG = &badge;
    stars._PinShadowColor = &badge;
    stars._PinShadowColorLocked = {0.46f, 0.48f, 0.54f, 1.0f};
    stars._PinShadowColorUnlock = {0.16f, 0.42f, 0.86f, 1.0f};
    stars._PinShadowColorUnlockAll = {0.95f, 0.62f, 0.08f, 1.0f};
    engine::TextMesh& number = Label(look, "Number", "", {0.0f, 2.0f, -1.0f}, 0.5f);
    number.sortingOrder = kPinOrder + 3;
    pin._StageText = &number;
    stars._ActiveSprite = "Map/star";
    stars._InactiveSprite = "Map/starEmpty";
    for (int i = 0; i < 3; ++i)
        stars._Stars.emplace_back(
            &Sprite(look, "Star" + std::to_string(i), "Map/starEmpty",
                    {(static_cast<float>(i) - 1.0f) * 22.0f, -36.0f + (i == 1 ? -4.0f : 0.0f), -1.5f}, 24.0f,
                    kPinOrder + 2));
    // Locked: the badge turns grey and a padlock hangs on it (one sprite, no shade over the badge).
    engine::Object& lock = MenuNode(look, "Lock", {20.0f, -20.0f, -2.0f});
    Sprite(lock, "Padlock", "Map/lock", {}, 30.0f, kPinOrder + 4);
    stars._Lock = &lock;
    auto& disabler = object.AddComponent<PinDisabler>();
    disabler.player = &camera;
    disabler.distanceComparer = kPinReach;
    return pin;
}

// A start corner of the clouds' segment (left of the map) and where the clouds go.
void Clouds(engine::Object& map, engine::Object& camera) {
    engine::Object& from = MenuNode(map, "CloudStart1", {-260.0f, 120.0f, kCloudDepth});
    engine::Object& to = MenuNode(map, "CloudStart2", {-260.0f, kStageMapSize.y - 120.0f, kCloudDepth});
    auto& updater = map.AddComponent<CloudsUpdater>();
    for (int i = 0; i < kClouds; ++i) {
        // Placed along the map at first: each goes on from where it stands.
        const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(kClouds);
        const glm::vec3 at{share * kStageMapSize.x, 200.0f + static_cast<float>((i * 5) % 7) * 170.0f,
                           kCloudDepth};
        engine::Object& object = MenuNode(map, "Cloud" + std::to_string(i), at);
        object.GetTransform().SetLocalScale({150.0f, 150.0f, 1.0f});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = "Map/cloud0";
        sprite.color = {1.0f, 1.0f, 1.0f, 0.9f};
        engine::Object& shade = MenuNode(object, "Shadow");
        auto& shadow = shade.AddComponent<engine::SpriteRenderer>();
        shadow.color = {0.05f, 0.08f, 0.12f, 0.2f};
        shadow.sortingOrder = kShadowOrder;
        auto& cloud = object.AddComponent<CloudMovement>();
        cloud._startPoint1 = &from;
        cloud._startPoint2 = &to;
        cloud._distance = kStageMapSize.x + 520.0f;
        cloud._moveDirection = glm::normalize(glm::vec3(1.0f, 0.06f, 0.0f));
        // About 20 map units a second: a cloud takes some five minutes over the whole map.
        cloud._speed = 0.035f;
        cloud.clouds = {"Map/cloud0", "Map/cloud1", "Map/cloud2"};
        cloud.shadow = &shadow;
        auto& disabler = object.AddComponent<CloudDisabler>();
        disabler.player = &camera;
        disabler.distanceComparer = kCloudReach;
        updater.clouds.emplace_back(&cloud);
    }
}

std::vector<int> LocationsOfStages(int stages) {
    std::vector<int> locations;
    for (int stage = 0; stage < stages; ++stage)
        locations.push_back(TSVManager::instance
                                ? static_cast<int>(TSVManager::instance->StageSceneType(stage))
                                : stage * 4 / std::max(stages, 1));
    return locations;
}

// The map, its camera and the pad that pans it.
void BuildMap(engine::Object& pane, MenuController& hub) {
    RegisterStageMapImages();
    const int stages = TSVManager::instance ? TSVManager::instance->StagesCount() : 0;
    const StageMapLayout layout = LayOutStageMap(stages, LocationsOfStages(stages));

    engine::Object& map = MenuNode(pane, "Map", kMapOffset);
    map.SetLayer(kMapLayer);
    const std::vector<LandStretch> stretches = BuildStageMapLand(map, layout);
    engine::Object& leftBot = MenuNode(map, "LeftBottom", {0.0f, 0.0f, 0.0f});
    engine::Object& rightTop = MenuNode(map, "RightTop", {kStageMapSize, 0.0f});

    engine::Object& eye = MenuNode(map, "MapCamera", {kStageMapView * 0.5f, kCameraDepth});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(content::kMenuHalfHeight);
    camera.SetNearClipPlane(1.0f);
    camera.SetFarClipPlane(1000.0f);
    // Before the menu's camera, which draws the pane's buttons and the side panel over the map.
    camera.SetDepth(-1.0f);
    camera.SetClear(engine::Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor({0.16f, 0.43f, 0.66f, 1.0f});
    camera.SetCullingMask(engine::LayerMask::Of(kMapLayer));
    auto& ground = map.AddComponent<MapGround>();
    ground.camera = &camera;
    for (const LandStretch& stretch : stretches)
        ground.stretches.push_back({map.GetTransform().TransformPoint({stretch.fromX, 0.0f, 0.0f}).x,
                                    stretch.whole, stretch.light, engine::Color(stretch.plain, 1.0f)});

    std::vector<engine::Ref<StageController>> pins;
    for (int stage = 0; stage < stages; ++stage)
        pins.emplace_back(&Pin(map, stage, layout.pins[static_cast<std::size_t>(stage)], eye));
    Clouds(map, eye);

    // The pad: behind every control of the pane, over the whole screen however wide.
    engine::Object& pad = MenuNode(pane, "MapPad", {0.0f, 0.0f, 30.0f});
    pad.AddComponent<engine::BoxCollider>().SetSize({4000.0f, 2000.0f, 4.0f});
    auto& pan = pad.AddComponent<PanStageCamera>();
    pan._panCamera = &eye;
    pan._leftBotClampPos = &leftBot;
    pan._rightTopClampPos = &rightTop;
    // A throw slows to a quarter in a third of a second; off the band the view comes back in about a second.
    pan._decelerationSpeed = 4.0f;
    pan._dragScaleSpeed = 1.0f;
    pan._resetingSpeed = 1.2f;
    pan._resetingVerticalPosCurve = layout.guide;
    pan.mapStageControllers = std::move(pins);

    auto& screen = pane.AddComponent<MapScreen>();
    screen.menuCamera = hub.interfaceCamera;
    if (engine::Transform* backdrop = hub.GetTransform().Find("Backdrop"))
        screen.backdrop = &backdrop->GetObject();
}

engine::TextMesh& Row(engine::Object& side, const std::string& name, const std::string& captionId, float y) {
    Caption(side, name + "Caption", captionId, {-100.0f, y, 0.0f}, 0.34f, colors::kText,
            engine::TextAnchor::MiddleLeft);
    return Label(side, name, "", {100.0f, y, 0.0f}, 0.38f, colors::kAccent, engine::TextAnchor::MiddleRight);
}

}  // namespace

void BuildStageMap(engine::Object& pane, engine::Object& side, MenuController& hub) {
    BuildMap(pane, hub);

    auto& menu = side.AddComponent<StageMenu>();
    // The panel starts inactive, so it is known to the pins before its own start-up runs.
    StageController::s_StageMenu = &menu;
    menu._NearMisses = &Label(side, "NearMisses", "", {0.0f, 120.0f, 0.0f}, 0.32f);
    menu._WrongWay = &Label(side, "WrongWay", "", {0.0f, 80.0f, 0.0f}, 0.32f);
    menu._StageTime = &Row(side, "StageTime", "stage_time", 30.0f);
    engine::Object& fuel = MenuNode(side, "FuelGroup");
    menu._FuelCost = &Row(fuel, "FuelCost", "stage_fuel", -5.0f);
    menu.fuelGroup = &fuel;
    menu._RecommndedPower = &Row(side, "Power", "stage_power", -40.0f);
    menu._3StarsReward = &Row(side, "Reward", "stage_reward", -75.0f);
    menu._UpgradeText = &Caption(side, "Upgrade", "garage", {0.0f, -115.0f, 0.0f}, 0.34f, colors::kAccent);
    MenuButton(side, "PlayStage", "menu_start", {0.0f, -170.0f}, {200.0f, 70.0f}, menu, "PlayStage",
               colors::kGreen);
    hub.paneStageMenu = &side;
}

void BuildLocations(engine::Object& pane) {
    auto& select = pane.AddComponent<SceneSelectController>();
    const char* names[] = {"suburbs", "desert", "snow", "night_city"};
    const char* captions[] = {"location_suburbs", "location_desert", "location_snow", "location_nightCity"};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at{(static_cast<float>(i) - 1.5f) * 240.0f, 0.0f};
        engine::Object& object = MenuNode(pane, names[i], {at, 0.0f});
        object.AddComponent<engine::BoxCollider>().SetSize({220.0f, 220.0f, 4.0f});
        Plate(object, "Plate", {220.0f, 220.0f}, {0.0f, 0.0f, 1.0f}, colors::kButton);
        Caption(object, "Name", captions[i], {0.0f, 50.0f, -0.5f}, 0.5f);
        auto& button = object.AddComponent<SceneButton>();
        button.sceneController = &select;
        button.sceneType = static_cast<Global::SceneType>(i);
        engine::Object& lock = MenuNode(object, "Lock", {0.0f, -40.0f, -0.5f});
        Caption(lock, "Locked", "garage_locked", {0.0f, 10.0f, 0.0f}, 0.4f, colors::kAccent);
        button.priceText = &Label(lock, "Price", "", {0.0f, -30.0f, 0.0f}, 0.45f, colors::kSoft);
        button.lockedObject.emplace_back(&lock);
        select.sceneButtons.emplace_back(&button);
    }
}

}  // namespace content
