#pragma once
// A garage upgrade button: its price and level, and the objects that show whether it can still be bought.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/widgets/Button.h"

class UpgradeButton : public Button {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::TextMesh> levelText;
    std::vector<engine::Ref<engine::Object>> lockObjects;
    std::vector<engine::Ref<engine::Object>> unlockObjects;

    // true shows the lock objects and hides the unlock objects; false the reverse.
    void Lock(bool locked);
    bool Locked() const { return locked_; }

private:
    bool locked_ = false;
};
