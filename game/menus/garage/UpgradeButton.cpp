/*
 * Remembers the lock state and switches two opposite sets of objects to match it.
 */
#include "game/menus/garage/UpgradeButton.h"

void UpgradeButton::Lock(bool locked) {
    locked_ = locked;
    for (const auto& object : lockObjects)
        if (object) object->SetActive(locked);
    for (const auto& object : unlockObjects)
        if (object) object->SetActive(!locked);
}
