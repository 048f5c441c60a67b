#include "content/menus/TutorialHints.h"

#include <string>
#include <vector>

#include "content/menus/MenuLook.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/menus/MenuController.h"
#include "game/menus/stage/StageMenu.h"
#include "game/menus/tutorial/HintHand.h"
#include "game/menus/tutorial/MenuTutorialControler.h"
#include "game/race/StageController.h"

namespace content {

namespace colors = menu_colors;

namespace {

// Where the hand stands beside its button; it points across at the button.
enum class From { Left, Right, Below };

constexpr float kFrameMargin = 6.0f;
constexpr float kFrameThickness = 5.0f;
constexpr float kGap = 2.0f;
// In front of the button's plate and caption, behind anything a popup lays over the pane.
constexpr float kHintDepth = -3.0f;
const engine::Color kSkin{1.0f, 0.92f, 0.8f, 1.0f};
const engine::Color kOutline = colors::kBar;

engine::Object* FindNamed(engine::Object& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (engine::Transform* child : root.GetTransform().Children())
        if (engine::Object* found = FindNamed(child->GetObject(), name)) return found;
    return nullptr;
}

// A shape with its dark outline behind it.
void Outlined(engine::Object& hand, const std::string& name, const glm::vec2& size, const glm::vec2& at,
              const engine::Color& color, float degrees = 0.0f) {
    engine::Object& outline = Plate(hand, name + "Outline", size + glm::vec2(4.0f), {at, 0.4f}, kOutline);
    engine::Object& shape = Plate(hand, name, size, {at, 0.0f}, color);
    for (engine::Object* o : {&outline, &shape})
        o->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

// A hand with its index finger out along +x, the fingertip at the origin.
engine::Object& Hand(engine::Object& pointer) {
    engine::Object& hand = MenuNode(pointer, "Hand");
    Outlined(hand, "Finger", {34.0f, 14.0f}, {-17.0f, 0.0f}, kSkin);
    Outlined(hand, "Thumb", {18.0f, 10.0f}, {-44.0f, 13.0f}, kSkin, 25.0f);
    Outlined(hand, "Palm", {36.0f, 36.0f}, {-50.0f, -8.0f}, kSkin);
    // The curled fingers' folds.
    for (int i = 0; i < 3; ++i)
        Plate(hand, "Fold" + std::to_string(i), {14.0f, 3.0f},
              {-38.0f, -4.0f - 8.0f * static_cast<float>(i), -0.2f}, kOutline);
    Outlined(hand, "Cuff", {10.0f, 40.0f}, {-73.0f, -8.0f}, colors::kAccent);
    return hand;
}

// An accent frame round a button of that size.
engine::Object& Frame(engine::Object& hint, const glm::vec2& size) {
    engine::Object& frame = MenuNode(hint, "Frame");
    const glm::vec2 half = size * 0.5f + glm::vec2(kFrameMargin + kFrameThickness * 0.5f);
    const float across = 2.0f * half.x + kFrameThickness;
    const float up = 2.0f * half.y - kFrameThickness;
    Plate(frame, "Top", {across, kFrameThickness}, {0.0f, half.y, 0.0f}, colors::kAccent);
    Plate(frame, "Bottom", {across, kFrameThickness}, {0.0f, -half.y, 0.0f}, colors::kAccent);
    Plate(frame, "Left", {kFrameThickness, up}, {-half.x, 0.0f, 0.0f}, colors::kAccent);
    Plate(frame, "Right", {kFrameThickness, up}, {half.x, 0.0f, 0.0f}, colors::kAccent);
    return frame;
}

// A hidden hint named `name` on the button named `target` under `within`; null when there is no such
// button (the hint is then simply never shown). handScale shrinks a hand that would reach a neighbour.
engine::Object* PointAt(engine::Object* within, const std::string& target, const std::string& name, From from,
                        float handScale = 1.0f) {
    engine::Object* button = within ? FindNamed(*within, target) : nullptr;
    const auto* collider = button ? button->GetComponent<engine::BoxCollider>() : nullptr;
    if (!collider) return nullptr;
    const glm::vec2 size{collider->Size()};
    engine::Object& hint = MenuNode(*button, name, {0.0f, 0.0f, kHintDepth});
    // Hidden before its parts exist, so that its animation wakes with the first showing.
    hint.SetActive(false);
    engine::Object& frame = Frame(hint, size);
    const float edge = kFrameMargin + kFrameThickness + kGap;
    glm::vec3 at{};
    float degrees = 0.0f;
    switch (from) {
        case From::Left:
            at = {-(size.x * 0.5f + edge), 0.0f, 0.0f};
            break;
        case From::Right:
            at = {size.x * 0.5f + edge, 0.0f, 0.0f};
            degrees = 180.0f;
            break;
        case From::Below:
            at = {0.0f, -(size.y * 0.5f + edge), 0.0f};
            degrees = 90.0f;
            break;
    }
    engine::Object& pointer = MenuNode(hint, "Pointer", at);
    pointer.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    pointer.GetTransform().SetLocalScale({handScale, handScale, 1.0f});
    auto& motion = hint.AddComponent<HintHand>();
    motion.hand = &Hand(pointer);
    motion.frame = &frame;
    return &hint;
}

// The pins under the map's pane, or wherever the map stands when it is not under it.
StageController* FirstStagePin(engine::Object* stageSelect) {
    std::vector<StageController*> pins;
    if (stageSelect) pins = stageSelect->GetComponentsInChildren<StageController>(true);
    if (pins.empty()) pins = engine::FindObjectsOfType<StageController>(true);
    for (StageController* pin : pins)
        if (pin->StageID() == 0) return pin;
    return nullptr;
}

}  // namespace

void BuildMenuTutorial(engine::Object& root, MenuController& hub) {
    engine::Object& object = MenuNode(root, "MenuTutorial");
    auto& tutorial = object.AddComponent<MenuTutorialControler>();
    engine::Object* stageMenu = hub.paneStageMenu.Get();
    // Between the play button and the main menu's extras on its right.
    tutorial.handPlayMenu = PointAt(hub.paneMainMenu.Get(), "Play", "handPlayMenu", From::Right, 0.8f);
    tutorial.handGarage = PointAt(hub.paneGarage.Get(), "Race", "handGarage", From::Left);
    tutorial.handStageMode = PointAt(hub.paneModeSelect.Get(), "Story", "handStageMode", From::Right);
    tutorial.handPlay = PointAt(stageMenu, "PlayStage", "handPlay", From::Below);
    tutorial.handGarageSpeed = PointAt(hub.paneGarage.Get(), "SpeedUpgrade", "handGarageSpeed", From::Below);
    tutorial.handGarageSpeedBuy = PointAt(hub.popupBuy.Get(), "BuyConfirm", "handGarageSpeedBuy", From::Left);
    tutorial.stageMenuContent = hub.paneModeSelect;
    tutorial.stageSidePanels = stageMenu ? stageMenu->GetComponent<StageMenu>() : nullptr;
    tutorial.pinStage0 = FirstStagePin(hub.paneStageSelect.Get());
    tutorial.buyPopup = hub.popupBuy;
}

}  // namespace content
