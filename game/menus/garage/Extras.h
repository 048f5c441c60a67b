#pragma once
// The garage's line of a car's extras: its lives in a race and which bonus multipliers it has.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "game/data/CarInfo.h"
#include "game/menus/widgets/ToggleColor.h"
#include "game/menus/widgets/ToggleSprite.h"

class Extras : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> _LifeAmount;
    engine::Ref<ToggleColor> _Life;
    engine::Ref<ToggleSprite> _NearMiss, _Speeding, _WrongWay;

    void Show(const CarInfo& car);
};
