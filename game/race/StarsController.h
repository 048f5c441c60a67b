#pragma once
// The stars of one stage, stored and shown: a map pin's stars and lock, and the stars of the stage summary.
// Winning a stage with at least one star unlocks the next one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/SpriteRenderer.h"

class StarsController : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Ref<engine::SpriteRenderer>> _Stars;
    engine::Ref<engine::Object> _Lock;
    std::string _InactiveSprite;
    std::string _ActiveSprite;
    engine::Ref<engine::SpriteRenderer> _BG;
    std::string _LockedBGSprite;
    std::string _UnlockedBGSprite;
    std::string _UnlockedALLStarsBGSprite;
    engine::Ref<engine::SpriteRenderer> _PinShadowColor;
    engine::Color _PinShadowColorLocked{0.3f, 0.3f, 0.3f, 1.0f};
    engine::Color _PinShadowColorUnlock{0.1f, 0.4f, 0.8f, 1.0f};
    engine::Color _PinShadowColorUnlockAll{0.9f, 0.7f, 0.1f, 1.0f};
    engine::Color _UnlockedStarsColor{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Ref<engine::Object> _Outline;
    engine::Ref<engine::Object> _OutlineSelected;

    // Stored stars of a stage: -1 when locked or never stored.
    static int GetStars(int stageID);
    // Keeps the better of the stored and the new stars; a win with stars unlocks the next stage.
    static void SetStars(int stageID, int starsCount);
    void ShowStars(int stageID, int starsCount);
    void PinSelected(bool selected);
    // True when locked (starsCount below 0).
    bool SetLock(int starsCount);
};
