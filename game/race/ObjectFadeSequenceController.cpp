/*
 * Queues one delayed SwitchCamera call for each list entry when it starts. The calls carry no
 * argument: each acts on the entry at `index` and moves it on, so the list has to be in order of
 * time.
 */
#include "game/race/ObjectFadeSequenceController.h"

#include "engine/anim/Tween.h"

const engine::MethodTable& ObjectFadeSequenceController::Methods() const {
    static const auto table = engine::MethodTable::Of<ObjectFadeSequenceController>(
        {{"SwitchCamera", &ObjectFadeSequenceController::SwitchCamera}});
    return table;
}

void ObjectFadeSequenceController::Start() {
    for (const TimedObject& step : objects)
        if (engine::Object* object = step.sceneObject.Get())
            engine::Tween::AlphaTo(*object, 0.0f, kFadeSeconds);
    for (const TimedObject& step : objects)
        Invoke("SwitchCamera", step.time);
}

void ObjectFadeSequenceController::SwitchCamera() {
    if (index >= static_cast<int>(objects.size())) return;
    // The first call has nothing to fade out; with `index` at 2, entry 1 fades out.
    if (index > 0)
        if (engine::Object* previous = objects[static_cast<std::size_t>(index - 1)].sceneObject.Get())
            engine::Tween::AlphaTo(*previous, 0.0f, kFadeSeconds);
    if (engine::Object* next = objects[static_cast<std::size_t>(index)].sceneObject.Get())
        engine::Tween::AlphaTo(*next, 1.0f, kFadeSeconds);
    ++index;
}
