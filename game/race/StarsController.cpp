/*
 * Stores the best star count of each stage in the preferences and draws a count on a pin or
 * summary. The two halves share no state: GetStars and SetStars work by stage id alone, while
 * ShowStars draws whatever count its caller passes. A count of -1 means locked all the way
 * through, from the GetInt default to SetLock.
 */
#include "game/race/StarsController.h"

#include <algorithm>
#include <string>

#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

std::string StageKey(int stageID) {
    return std::string(Keys::stage) + std::to_string(stageID);
}

template <class T>
void Show(const engine::Ref<T>& target, bool shown) {
    if (T* object = target.Get()) object->SetActive(shown);
}

}  // namespace

int StarsController::GetStars(int stageID) {
    return platform::Prefs::Current().GetInt(StageKey(stageID), -1);
}

void StarsController::SetStars(int stageID, int starsCount) {
    platform::Prefs& prefs = platform::Prefs::Current();
    prefs.SetInt(StageKey(stageID), std::max(GetStars(stageID), starsCount));
    if (starsCount <= 0) return;
    // Turns a stored -1 into 0 and keeps a better result; the 0 passed here ends the recursion at
    // the return above. Stage 4 won with 2 stars leaves at least 2 for stage 4, at least 0 for
    // stage 5 and a progress of at least 5.
    SetStars(stageID + 1, 0);
    prefs.SetInt(Keys::storyProgress, std::max(prefs.GetInt(Keys::storyProgress, 0), stageID + 1));
}

void StarsController::ShowStars(int stageID, int starsCount) {
    const TSVManager* tables = TSVManager::instance.Get();
    // Ids run from 0, so the last stage is one below the count.
    if (tables && stageID >= tables->StagesCount()) return;
    // Comes before SetLock, so a count beyond the sprites leaves the lock as it was too.
    if (starsCount > static_cast<int>(_Stars.size())) return;
    if (_Lock && SetLock(starsCount)) return;
    const bool hasInactive = !_InactiveSprite.empty();
    for (std::size_t i = 0; i < _Stars.size(); ++i) {
        engine::SpriteRenderer* star = _Stars[i].Get();
        if (!star) continue;
        if (static_cast<int>(i) >= starsCount) {
            // Without an inactive sprite both kinds look alike, and the colour set below marks the
            // won stars.
            star->sprite = hasInactive ? _InactiveSprite : _ActiveSprite;
            continue;
        }
        star->sprite = _ActiveSprite;
        if (!hasInactive) star->color = _UnlockedStarsColor;
    }
}

void StarsController::PinSelected(bool selected) {
    Show(_Outline, !selected);
    Show(_OutlineSelected, selected);
}

bool StarsController::SetLock(int starsCount) {
    const bool locked = starsCount < 0;
    Show(_Lock, locked);
    for (const auto& star : _Stars)
        if (star) star->GetObject().SetActive(!locked);
    std::string background = _UnlockedBGSprite;
    engine::Color shadow = _PinShadowColorUnlock;
    if (locked) {
        background = _LockedBGSprite;
        shadow = _PinShadowColorLocked;
    } else if (starsCount == 3) {
        background = _UnlockedALLStarsBGSprite;
        shadow = _PinShadowColorUnlockAll;
    }
    if (_BG && !background.empty()) _BG->sprite = background;
    if (_PinShadowColor) _PinShadowColor->color = shadow;
    return locked;
}
