#pragma once
// The game's ad facade: fills the framework's parameters and decides from the player's purchases whether
// ads are shown.
#include "game/ads/AdManagerBase.h"

class AdManager : public Zarn::Ads::AdManagerBase<AdManager> {
public:
    bool initialized = false;

    void Init() override;
};
