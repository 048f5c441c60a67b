/*
 * Polls each frame for a new press and acts only over this object.
 */
#include "game/race/input/ActionMouseButton.h"

#include "engine/input/Input.h"
#include "game/race/input/PointerPick.h"

void ActionMouseButton::Update() {
    if (engine::Input::GetMouseButtonDown(0) && PointerPick::IsOver(GetObject())) OnMouseDown();
}
