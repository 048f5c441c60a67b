/*
 * Hides the listed objects at the start and queues one delayed SwitchCamera call for each. A
 * shared `index`, not the call, says which entry is next, so entries must be listed in order of
 * time.
 */
#include "game/race/ObjectSequenceController.h"

const engine::MethodTable& ObjectSequenceController::Methods() const {
    static const auto table = engine::MethodTable::Of<ObjectSequenceController>(
        {{"SwitchCamera", &ObjectSequenceController::SwitchCamera}});
    return table;
}

void ObjectSequenceController::Start() {
    for (const TimedObject& step : objects)
        if (step.sceneObject) step.sceneObject->SetActive(false);
    for (const TimedObject& step : objects)
        Invoke("SwitchCamera", step.time);
}

void ObjectSequenceController::SwitchCamera() {
    // A call beyond the list's end changes nothing.
    if (index >= static_cast<int>(objects.size())) return;
    if (index > 0)
        if (engine::Object* previous = objects[static_cast<std::size_t>(index - 1)].sceneObject.Get())
            previous->SetActive(false);
    if (engine::Object* next = objects[static_cast<std::size_t>(index)].sceneObject.Get())
        next->SetActive(true);
    ++index;
}
