#pragma once
// One step of an object sequence: the scene object to show and the seconds after the start it shows.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

struct TimedObject {
    engine::Ref<engine::Object> sceneObject;
    float time = 0.0f;
};
