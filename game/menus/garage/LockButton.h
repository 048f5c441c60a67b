#pragma once
// A touch control that is either available or locked behind a price: the paint and decal buttons of the
// garage and the location buttons of the stage map.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/race/input/Touchable.h"

class LockButton : public Touchable {
public:
    // Set in the scene.
    std::vector<engine::Ref<engine::Object>> lockedObject;
    engine::Ref<engine::TextMesh> priceText;
    int price = 0;
    bool available = false;

    // Writes the price, and hides the lock when available.
    virtual void SetAvailable(bool value);
};
