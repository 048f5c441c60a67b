#include "game/ads/game/AdManager.h"

void AdManager::Init() {
    if (initialized) return;
    AdManagerBase::Init(true);
    initialized = true;
}
