#pragma once
// What the mouse pointer (or the first finger, which acts as the mouse) is over, the way mouse-down and
// mouse-up callbacks on colliders see it: the closest collider under the pointer, through the topmost
// camera whose view holds the pointer and shows a collider there.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class PointerPick {
public:
    static engine::Collider* ColliderUnderPointer();
    // The collider under the pointer belongs to this object.
    static bool IsOver(const engine::Object& object);
};
