/*
 * Stores the availability and shows the lock objects accordingly; the price is written either way.
 */
#include "game/menus/garage/LockButton.h"

#include <string>

void LockButton::SetAvailable(bool value) {
    if (priceText) priceText->text = std::to_string(price);
    available = value;
    for (const auto& object : lockedObject)
        if (object) object->SetActive(!value);
}
