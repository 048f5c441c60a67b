/*
 * Adds up frame time and flips each live object when the sum reaches totalTime.
 */
#include "game/menus/widgets/BlinkController.h"

#include "engine/core/Time.h"

void BlinkController::Update() {
    time += engine::Time::DeltaTime();
    if (time < totalTime) return;
    for (const auto& ref : gameObjects)
        if (engine::Object* object = ref.Get()) object->SetActive(!object->ActiveSelf());
    // Keeps the overshoot: with totalTime 0.5 and time 0.52, the next period starts at 0.02.
    time -= totalTime;
}
