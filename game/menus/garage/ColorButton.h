#pragma once
// One paint colour of the garage's paint tab: a tap on an available colour paints the car with it; a tap
// on a locked one previews it first, and a second tap offers to buy it.
#include "engine/core/Ref.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/menus/garage/LockButton.h"

class GarageController;

class ColorButton : public LockButton {
public:
    // Set in the scene.
    engine::Ref<GarageController> garage;
    engine::Ref<engine::SpriteRenderer> color;
    // The paint index.
    int id = 0;

    void OnTouchUp() override;
};
