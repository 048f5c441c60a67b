#pragma once
// The game's entry to the rating prompt: it holds the rater window, tries to show it when the player leaves
// a race, tells the results flow whether it would show, and brings up the unclaimed reward in the shop.
#include "engine/core/Component.h"
#include "game/services/rater/RaterWindowNew.h"

class RaterManager : public engine::Component {
public:
    static RaterManager* instance;

    // Set in the scene: the window's root object.
    engine::Ref<engine::Object> raterWindow;

    RaterWindowNew* RaterController() const { return RaterWindowScript.Get(); }

    bool TryShowing();
    bool CanShow() const;
    void TryShowThanksInShop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<RaterWindowNew> RaterWindowScript;
};
