/*
 * Swings the object along world x, up to xDelta either side of its start, holding y and z at their
 * starting values.
 */
#include "game/race/MoveObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveObject::Start() {
    startPosition = GetTransform().Position();
}

void MoveObject::Update() {
    if (timeToMax <= 0.0f) return;
    const float t = engine::Time::DeltaTime();
    time += t;
    // With xDelta 4 and timeToMax 2 it moves 2 units a second, so end to end takes 4 seconds.
    float x = GetTransform().Position().x + (goRight ? 1.0f : -1.0f) * xDelta / timeToMax * t;
    if (goRight && x >= startPosition.x + xDelta) {
        x = startPosition.x + xDelta;
        goRight = false;
        time = 0.0f;
    } else if (!goRight && x <= startPosition.x - xDelta) {
        x = startPosition.x - xDelta;
        goRight = true;
        time = 0.0f;
    }
    GetTransform().SetPosition({x, startPosition.y, startPosition.z});
}
