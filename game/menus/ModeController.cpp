/*
 * Fills the two mode menus from the saved progress and scores, and holds them to a single way
 * forward until a race has been played. The story progress is read again on every enable, while
 * the scores and the lock are set up once in Start. Both menus share one lock function and differ
 * only in the buttons and the hand given to it.
 */
#include "game/menus/ModeController.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/stage/StageMenu.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// The menu's interface camera looks along +z: depth 100 is behind everything the rays can reach.
constexpr float kOutOfReachDepth = 100.0f;

void SetScore(const engine::Ref<engine::TextMesh>& text, const char* key) {
    if (engine::TextMesh* t = text.Get()) t->text = std::to_string(platform::Prefs::Current().GetInt(key, 0));
}

}  // namespace

void LockModeButtonsBeforeFirstRace(const std::vector<engine::Ref<engine::BoxCollider>>& buttons,
                                    const engine::Ref<engine::Object>& hand) {
    // The lock has no counterpart that undoes it here: with a race count other than 0, the scene's
    // own layout simply stays.
    if (Global::RacesPlayed() != 0) return;
    if (engine::Object* h = hand.Get()) h->SetActive(true);
    for (const auto& ref : buttons) {
        engine::BoxCollider* collider = ref.Get();
        if (!collider) continue;
        if (engine::Transform* parent = collider->GetTransform().Parent()) {
            // Only z changes: a parent at (12, -40, 3) goes to (12, -40, 100).
            glm::vec3 at = parent->LocalPosition();
            at.z = kOutOfReachDepth;
            parent->SetLocalPosition(at);
        }
        collider->SetEnabled(false);
    }
}

void ModeController::OnEnable() {
    if (engine::TextMesh* text = storyProgress.Get()) {
        const TSVManager* tables = TSVManager::instance.Get();
        // Both numbers fall back to 0, so without saved progress and tables the text reads 0/0.
        text->text = std::to_string(platform::Prefs::Current().GetInt(Keys::storyProgress, 0)) + "/" +
                     std::to_string(tables ? tables->StagesCount() : 0);
    }
}

void ModeController::Start() {
    LockModeButtonsBeforeFirstRace(_Buttons, _Hand);
}

// Taking the story undoes an earlier look at the endless modes, which cleared the story flag.
void ModeController::OpenStory() {
    // The mode is settled before the stage select opens below; the flag is set directly only when
    // there is no stage menu to ask.
    if (StageMenu* stages = StageController::s_StageMenu.Get())
        stages->SelectStoryMode();
    else
        Global::isStoryMode = true;
    if (MenuController* hub = MenuController::instance) hub->OpenStageSelect();
}

const engine::MethodTable& ModeController::Methods() const {
    static const auto table =
        engine::MethodTable::Of<ModeController>({{"OpenStory", &ModeController::OpenStory}});
    return table;
}

void FreeModeController::Start() {
    SetScore(oneWayScoreText, Keys::scoreOneWay);
    SetScore(twoWayScoreText, Keys::scoreTwoWay);
    SetScore(timeScoreText, Keys::scoreTime);
    LockModeButtonsBeforeFirstRace(_Buttons, _Hand);
}
