/*
 * Lays out seven day buttons under the pane and wires them to one DailyBonusControllerNew. The
 * controller and its buttons refer to each other, and the texts are left empty here.
 */
#include "content/menus/DailyPane.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/menus/daily/DailyBonusButtonNew.h"
#include "game/menus/daily/DailyBonusControllerNew.h"

namespace content {

namespace colors = menu_colors;

void BuildDailyPane(engine::Object& pane) {
    auto& daily = pane.AddComponent<DailyBonusControllerNew>();
    daily.rewardSprites = {"UI/coin", "UI/gold", "UI/car"};
    constexpr int kDays = 7;
    constexpr float kStep = 140.0f;
    for (int i = 0; i < kDays; ++i) {
        // Centres the row on the pane: day 0 sits at -420, day 3 at 0 and day 6 at 420. Plates 128
        // wide at a step of 140 leave gaps of 12.
        const float x = (static_cast<float>(i) - (kDays - 1) * 0.5f) * kStep;
        engine::Object& object = MenuNode(pane, "Day" + std::to_string(i), {x, -20.0f, -1.0f});
        object.AddComponent<engine::BoxCollider>().SetSize({128.0f, 200.0f, 4.0f});
        auto& button = object.AddComponent<DailyBonusButtonNew>();
        button.dailyBonusController = &daily;
        // The slots of usedObjects are filled by position: background, top, bottom, then the
        // caption's object in slot 3.
        button.usedObjects[0] =
            &Plate(object, "Background", {128.0f, 200.0f}, {0.0f, 0.0f, 2.0f}, colors::kBar);
        button.usedObjects[1] = &Plate(object, "Top", {118.0f, 40.0f}, {0.0f, 75.0f, 1.5f}, colors::kAccent);
        button.usedObjects[2] =
            &Plate(object, "Bottom", {118.0f, 44.0f}, {0.0f, -72.0f, 1.5f}, colors::kAccent);
        button.dayText = &Label(object, "DayText", "", {0.0f, 75.0f, 0.0f}, 0.4f, colors::kBackground);
        button.rewardText = &Label(object, "RewardText", "", {0.0f, -10.0f, 0.0f}, 0.42f);
        button.usedObjects[3] = &Label(object, "Caption", "", {0.0f, -72.0f, 0.0f}, 0.32f).GetObject();
        button._activeColorText = colors::kBackground;
        engine::Object& icon = MenuNode(object, "RewardIcon", {0.0f, 30.0f, 0.5f});
        icon.GetTransform().SetLocalScale({30.0f, 30.0f, 1.0f});
        icon.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        button.rewardSprite = &icon.AddComponent<engine::SpriteRenderer>();
        button.rewardSprite->color = colors::kAccent;
        // Shares the icon's place and depth, so the two would overlap if shown together.
        engine::Object& car = MenuNode(object, "RewardCar", {0.0f, 30.0f, 0.5f});
        car.GetTransform().SetLocalScale({90.0f, 40.0f, 1.0f});
        button.rewardCar = &car.AddComponent<engine::SpriteRenderer>();
        // Added in day order, so a button's index in the list is its day counted from 0.
        daily.buttons.emplace_back(&button);
    }
}

}  // namespace content
