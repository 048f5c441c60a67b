/*
 * Paints one day button from the state its controller passes in and forwards a press to
 * ClaimReward. The controller must first show or hide the car picture, then call SetUsed, then
 * SetActive: SetUsed reads the picture, and both paint the background, so the last call decides
 * it.
 */
#include "game/menus/daily/DailyBonusButtonNew.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/menus/daily/DailyBonusControllerNew.h"

void DailyBonusButtonNew::SetActive(bool value) {
    Tint(0, value ? _inactiveColor : _activeColorSelected);
    active = value;
}

void DailyBonusButtonNew::SetUsed(bool used) {
    Tint(0, _activeColorSelected);
    auto* caption = usedObjects[3] ? usedObjects[3]->GetComponent<engine::TextMesh>() : nullptr;
    if (used) {
        Tint(1, _inactiveColor);
        Tint(2, _inactiveColor);
        Tint(3, _inactiveColorText);
        if (caption)
            caption->text = Zarn::Localization::LocalizationManager::GetText("dailyRewards_collected");
        return;
    }
    const bool car = ShowsCar();
    Tint(1, car ? _activeColorCar : _activeColor);
    Tint(2, car ? _activeColorCar : _activeColor);
    Tint(3, car ? _inactiveColorText : _activeColorText);
}

// Only the claimable day reacts; ClaimReward makes its own check that the row is ready.
void DailyBonusButtonNew::OnTouchUp() {
    if (active && dailyBonusController) dailyBonusController->ClaimReward();
}

// The part must be 0 to 3, as the index is not checked. A Graphic takes the colour directly, a
// mesh through its material; an unset part is skipped.
void DailyBonusButtonNew::Tint(std::size_t part, engine::Color color) {
    if (!usedObjects[part]) return;
    if (auto* graphic = usedObjects[part]->GetComponent<engine::Graphic>()) {
        graphic->color = color;
    } else if (auto* renderer = usedObjects[part]->GetComponent<engine::MeshRenderer>()) {
        if (engine::Material* material = renderer->GetMaterial()) material->SetColor("_Color", color);
    }
}

// Reads the switch that UpdateButtons sets on the car picture.
bool DailyBonusButtonNew::ShowsCar() const {
    return rewardCar && rewardCar->GetObject().ActiveSelf();
}
