/*
 * Each frame the child is translated by the parent's step negated: a parent going from x 2 to 5
 * gives -3.
 */
#include "game/race/InverseChildPosition.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

void InverseChildPosition::Start() {
    lastPos = GetTransform().Position();
}

void InverseChildPosition::Update() {
    const glm::vec3 now = GetTransform().Position();
    if (engine::Object* child = targetChild.Get()) child->GetTransform().Translate(lastPos - now);
    lastPos = now;
}
