/*
 * Interpolates between two sizes taken at creation; growUp picks the direction and flips at each
 * end.
 */
#include "game/menus/widgets/Pulsing.h"

#include "engine/core/Time.h"

void Pulsing::Awake() {
    minSize = GetTransform().LocalScale();
    maxSize = minSize * sizeMultiplier;
}

void Pulsing::Update() {
    time += engine::Time::DeltaTime();
    const glm::vec3 from = growUp ? minSize : maxSize;
    const glm::vec3 to = growUp ? maxSize : minSize;
    if (time >= timeToResize) {
        // Sets the exact end size. Leaving here also keeps a timeToResize of zero from reaching
        // the division below.
        GetTransform().SetLocalScale(to);
        time = 0.0f;
        growUp = !growUp;
        return;
    }
    GetTransform().SetLocalScale(from + (to - from) * (time / timeToResize));
}

void Pulsing::OnDisable() {
    GetTransform().SetLocalScale(minSize);
}
