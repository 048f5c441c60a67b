#include "game/race/MoveThatWheel.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveThatWheel::Update() {
    engine::Object* wheel = wheelObject.Get();
    if (!wheel) return;
    // Z turns first in the Euler order, so a turn about the local z changes the z angle alone.
    wheel->GetTransform().Rotate({0.0f, 0.0f, -speed * engine::Time::DeltaTime()});
}
