/*
 * Turns the wheel a full circle in eight steps, about 0.8 seconds, and skips a step while the
 * reference is empty.
 */
#include "game/frame/Spinner.h"

engine::Routine SpinWheel(engine::Ref<engine::Object> wheel) {
    while (true) {
        if (engine::Object* object = wheel.Get()) {
            engine::Transform& t = object->GetTransform();
            t.SetLocalRotation(t.LocalRotation() * engine::Transform::QuatFromEuler({0.0f, 0.0f, -45.0f}));
        }
        co_await engine::WaitSeconds{0.1f};
    }
}
