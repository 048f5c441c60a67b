/*
 * Slides the panel by relative moves, with _Visible making a repeated slide in or out do nothing.
 */
#include "game/menus/GasTimerSlider.h"

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/ConfigurationManager.h"

void GasTimerSlider::SlideIn(float seconds) {
    if (!ConfigurationManager::Instancce().configuration.fuelAvailable || _Visible) return;
    // The fixed start keeps offsets left by earlier moves from adding up.
    GetTransform().SetLocalPosition(posOut);
    engine::Tween::MoveBy(GetObject(), slide, seconds, true);
    _Visible = true;
}

void GasTimerSlider::SlideOut(float seconds) {
    if (!_Visible) return;
    engine::Tween::MoveBy(GetObject(), -slide, seconds, true);
    _Visible = false;
    GetObject().SetActive(false);
}
