#pragma once
// One day of the daily bonus row: its reward, its day number, and whether it was collected or can be
// claimed now. A press on the claimable one claims it.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/race/input/Touchable.h"

class DailyBonusControllerNew;

class DailyBonusButtonNew : public Touchable {
public:
    // Set in the scene: [0] background, [1] and [2] images, [3] the caption text.
    engine::Ref<DailyBonusControllerNew> dailyBonusController;
    std::array<engine::Ref<engine::Object>, 4> usedObjects;
    engine::Ref<engine::TextMesh> rewardText;
    engine::Ref<engine::TextMesh> dayText;
    engine::Ref<engine::SpriteRenderer> rewardSprite;
    engine::Ref<engine::SpriteRenderer> rewardCar;
    engine::Color _activeColor{1.0f, 0.78f, 0.2f, 1.0f};
    engine::Color _activeColorCar{0.35f, 0.75f, 1.0f, 1.0f};
    engine::Color _inactiveColor{0.45f, 0.45f, 0.5f, 1.0f};
    engine::Color _activeColorText{1.0f};
    engine::Color _inactiveColorText{0.75f, 0.75f, 0.78f, 1.0f};
    engine::Color _activeColorSelected{0.16f, 0.2f, 0.3f, 1.0f};

    bool active = false;

    void SetActive(bool value);
    // used: collected on an earlier day. A car reward (its picture shown) keeps its own colours.
    void SetUsed(bool used);

    void OnTouchUp() override;

private:
    void Tint(std::size_t part, engine::Color color);
    bool ShowsCar() const;
};
