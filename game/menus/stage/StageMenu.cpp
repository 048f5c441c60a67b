/*
 * The panel registers itself as StageController::s_StageMenu and then works on whatever stage and
 * pin StageController holds as current. SetInfo fills in the missions and the power advice, while
 * Show fills in the reward, time and fuel cost before sliding the panel in. Being hidden is a
 * matter of position and the hidden flag: the object itself is not deactivated here. The current
 * pin's selected state is switched along with the panel, and PlayStage takes the fuel before it
 * starts the race.
 */
#include "game/menus/stage/StageMenu.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Tween.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/garage/GarageController.h"
#include "game/race/StageController.h"

namespace {

using Zarn::Localization::LocalizationManager;

constexpr float kHiddenOffset = 350.0f;
constexpr float kSlideSeconds = 1.0f;

// Rounds to the nearest whole number, halves away from zero, so 59.5 is shown as "60".
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

// The mission's name is looked up first and then put into the line's own localised pattern
// together with its condition, so word order stays with the translation. The colour alone tells
// whether the mission is available.
void MissionLine(engine::TextMesh* text, const char* nameId, const StageMission& mission,
                 const engine::Color& on, const engine::Color& off) {
    if (!text) return;
    text->text = LocalizationManager::GetText(
        "stage_missionLine", {LocalizationManager::GetText(nameId), mission.ConditionString()});
    text->color = mission.IsAvailable() ? on : off;
}

void Turn(const engine::Ref<engine::Object>& object, float degrees) {
    if (object)
        object->GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace

void StageMenu::Awake() {
    StageController::s_StageMenu = this;
    // The shown position has to be read before HideImmediate moves the panel, since both slides
    // and the hidden position are reckoned from it. A panel placed at x 100 waits at 450.
    _InitPos = GetTransform().LocalPosition().x;
    HideImmediate();
}

void StageMenu::OnDestroy() {
    // Clears the registration only while it still points here, so a panel that has registered
    // since keeps its own.
    if (StageController::s_StageMenu.Get() == this) StageController::s_StageMenu = nullptr;
}

// The time given here lasts until the next Show, which writes the stage's initial time from the
// tables into the same label.
void StageMenu::SetInfo(float stageTime) {
    if (_StageTime) _StageTime->text = Whole(stageTime);
    StageController::Stage& stage = StageController::Current();
    MissionLine(_NearMisses.Get(), "stage_missionOvertake", stage.Overtake(), _AvailableMissionColor,
                _UnavailableMissionColor);
    MissionLine(_WrongWay.Get(), "stage_missionWrongWay", stage.WrongWay(), _AvailableMissionColor,
                _UnavailableMissionColor);
    const TSVManager& tables = *TSVManager::instance;
    const int recommended = tables.StageGearRecommended(stage.StageID);
    if (_RecommndedPower) _RecommndedPower->text = std::to_string(recommended);
    const int power =
        tables.GetCarPower(GarageController::selectedCarIndex, GarageController::CurrentCarInfo().speed);
    // A negative star count passes as strong enough whatever the car's power. Otherwise, with 300
    // recommended and a power of 250, the upgrade text and icon appear; a power of exactly 300 is
    // enough.
    const bool strongEnough = power >= recommended || stage.Stars() < 0;
    if (_UpgradeText) {
        if (auto* label = _UpgradeText->GetObject().GetComponent<Zarn::Localization::TMLocalizedLabel>())
            label->Refresh(strongEnough ? "garage" : "upgrade_recomended");
        // The upgrade advice is drawn at 0.8 of the size used for the garage label; both share
        // this one text object.
        _UpgradeText->GetTransform().SetLocalScale(glm::vec3(strongEnough ? 1.0f : 0.8f));
    }
    if (_UpgradeIcon) _UpgradeIcon->SetActive(!strongEnough);
}

void StageMenu::UpdateInfo() {
    const TSVManager& tables = *TSVManager::instance;
    const int stage = StageController::Current().StageID;
    if (_3StarsReward) _3StarsReward->text = std::to_string(tables.GetReward(stage, 3));
    if (_StageTime) _StageTime->text = Whole(tables.StageInitTime(stage));
    if (_FuelCost) _FuelCost->text = std::to_string(tables.GasCost(stage));
}

void StageMenu::Show() {
    if (fuelGroup) fuelGroup->SetActive(ConfigurationManager::Instancce().configuration.fuelAvailable);
    UpdateInfo();
    if (StageController* pin = StageController::_CurentStageController.Get()) pin->PinSelected(true);
    GetObject().SetActive(true);
    engine::Tween::MoveAxisTo(GetObject(), 0, _InitPos, kSlideSeconds, true);
    hidden = false;
}

void StageMenu::Hide() {
    // A repeated call neither restarts the slide nor deselects the pin again. The flag is set as
    // the slide begins, not when it ends.
    if (hidden) return;
    engine::Tween::MoveAxisTo(GetObject(), 0, _InitPos + kHiddenOffset, kSlideSeconds, true);
    if (StageController* pin = StageController::_CurentStageController.Get()) pin->PinSelected(false);
    hidden = true;
}

void StageMenu::HideImmediate() {
    // A slide still running would go on moving the panel after it has been placed, so it is
    // stopped first.
    engine::Tween::StopAll(GetObject());
    glm::vec3 at = GetTransform().LocalPosition();
    at.x = _InitPos + kHiddenOffset;
    GetTransform().SetLocalPosition(at);
    hidden = true;
}

void StageMenu::PlayStage() {
    MenuController* menu = MenuController::instance;
    // Without enough fuel nothing is taken and the panel stays open with its pin selected, behind
    // the refill popup.
    if (!Global::IsEnoughFuel()) {
        if (menu) menu->ShowRefillFuelPopup();
        return;
    }
    Global::RemoveFuel(TSVManager::instance->GasCost(StageController::Current().StageID));
    if (menu) menu->StartGame();
    HideImmediate();
    // HideImmediate leaves the pin alone, unlike Hide, so it is deselected here.
    if (StageController* pin = StageController::_CurentStageController.Get()) pin->PinSelected(false);
}

// The two mode methods mirror each other: each sets both selectors, both button rotations and the
// global flag, so the result doesn't depend on which mode was active before. The chosen mode's
// button is the one turned by 180 degrees.
void StageMenu::SelectCashMode() {
    if (_StoryModeSelector) _StoryModeSelector->SetActive(false);
    if (_CashModeSelector) _CashModeSelector->SetActive(true);
    Turn(_CashModeButton, 180.0f);
    Turn(_StoryModeButton, 0.0f);
    Global::isStoryMode = false;
}

void StageMenu::SelectStoryMode() {
    if (_StoryModeSelector) _StoryModeSelector->SetActive(true);
    if (_CashModeSelector) _CashModeSelector->SetActive(false);
    Turn(_StoryModeButton, 180.0f);
    Turn(_CashModeButton, 0.0f);
    Global::isStoryMode = true;
}

void StageMenu::BackToUpgrade() {
    Hide();
    if (MenuController::instance) MenuController::instance->BackStageSelect();
}

const engine::MethodTable& StageMenu::Methods() const {
    // Built once, on the first call. Renaming a method's string here breaks whatever looks it up
    // by that name.
    static const auto table =
        engine::MethodTable::Of<StageMenu>({{"PlayStage", &StageMenu::PlayStage},
                                            {"SelectCashMode", &StageMenu::SelectCashMode},
                                            {"SelectStoryMode", &StageMenu::SelectStoryMode},
                                            {"BackToUpgrade", &StageMenu::BackToUpgrade},
                                            {"Hide", &StageMenu::Hide}});
    return table;
}
