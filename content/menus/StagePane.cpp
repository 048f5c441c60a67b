#include "content/menus/StagePane.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/data/TSVManager.h"
#include "game/menus/MenuController.h"
#include "game/menus/stage/SceneButton.h"
#include "game/menus/stage/SceneSelectController.h"
#include "game/menus/stage/StageMenu.h"
#include "game/menus/widgets/Button.h"
#include "game/race/StageController.h"
#include "game/race/StarsController.h"

namespace content {

namespace colors = menu_colors;

namespace {

constexpr int kColumns = 10;
constexpr glm::vec2 kFirstPin{-470.0f, 115.0f};
constexpr glm::vec2 kPinStep{72.0f, -60.0f};

engine::SpriteRenderer& Square(engine::Object& parent, const std::string& name, const glm::vec3& at,
                               const glm::vec2& size, const engine::Color& color) {
    engine::Object& object = MenuNode(parent, name, at);
    object.GetTransform().SetLocalScale({size, 1.0f});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.color = color;
    return sprite;
}

void Pin(engine::Object& map, int stage) {
    const glm::vec2 at = kFirstPin + kPinStep * glm::vec2(static_cast<float>(stage % kColumns),
                                                          static_cast<float>(stage / kColumns));
    engine::Object& object = MenuNode(map, "Stage" + std::to_string(stage + 1), {at, 0.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({60.0f, 52.0f, 4.0f});
    auto& pin = object.AddComponent<StageController>();
    pin.SetStageID(stage);
    auto& stars = object.AddComponent<StarsController>();
    pin._StarsController = &stars;
    stars._PinShadowColor =
        &Square(object, "Background", {0.0f, 0.0f, 1.0f}, {60.0f, 52.0f}, colors::kButton);
    pin._StageText = &Label(object, "Number", "", {0.0f, 8.0f, 0.0f}, 0.42f);
    for (int i = 0; i < 3; ++i)
        stars._Stars.emplace_back(&Square(object, "Star" + std::to_string(i),
                                          {(static_cast<float>(i) - 1.0f) * 16.0f, -15.0f, 0.5f},
                                          {10.0f, 10.0f}, {0.2f, 0.22f, 0.3f, 1.0f}));
    engine::Object& lock = MenuNode(object, "Lock", {0.0f, 0.0f, -0.2f});
    Plate(lock, "Shade", {60.0f, 52.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
    stars._Lock = &lock;
    engine::Object& selected =
        Plate(object, "Selected", {66.0f, 5.0f}, {0.0f, -29.0f, 0.6f}, colors::kAccent);
    selected.SetActive(false);
    stars._OutlineSelected = &selected;
    auto& button = object.AddComponent<Button>();
    button.control = &pin;
    button.methodName = "SelectStage";
}

engine::TextMesh& Row(engine::Object& side, const std::string& name, const std::string& captionId, float y) {
    Caption(side, name + "Caption", captionId, {-100.0f, y, 0.0f}, 0.34f, colors::kText,
            engine::TextAnchor::MiddleLeft);
    return Label(side, name, "", {100.0f, y, 0.0f}, 0.38f, colors::kAccent, engine::TextAnchor::MiddleRight);
}

}  // namespace

void BuildStageMap(engine::Object& pane, engine::Object& side, MenuController& hub) {
    engine::Object& map = MenuNode(pane, "Map", {0.0f, 0.0f, -1.0f});
    const int stages = TSVManager::instance ? TSVManager::instance->StagesCount() : 0;
    for (int stage = 0; stage < stages; ++stage)
        Pin(map, stage);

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
