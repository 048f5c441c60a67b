/*
 * Copies this object's world x to another object every frame, leaving that object's y and z alone.
 */
#include "game/race/SetXPos.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

void SetXPos::Update() {
    engine::Object* other = posToChange.Get();
    if (!other) return;
    glm::vec3 position = other->GetTransform().Position();
    position.x = GetTransform().Position().x;
    other->GetTransform().SetPosition(position);
}
