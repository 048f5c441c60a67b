#include "content/scenes/Spinners.h"

#include "engine/core/Engine.h"

namespace content {

engine::Object& AddSpinner(engine::Object& parent) {
    engine::Object& wheel = engine::CreateObject("Wheel");
    wheel.GetTransform().SetParent(&parent.GetTransform(), false);
    return wheel;
}

}  // namespace content
