/*
 * Resolves a button's target at the moment it is used and queues a method on it by name.
 */
#include "game/race/input/NamedComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

engine::Component* NamedComponent::Get() const {
    if (!find_) return component_.Get();
    // A non-empty name wins over the reference; find_ then picks the component of the wanted type.
    const engine::Object* object = objectName_.empty() ? object_.Get() : engine::FindObject(objectName_);
    return object ? find_(*object) : nullptr;
}

void NamedComponent::InvokeNextFrame(std::string_view methodName) const {
    if (engine::Component* target = Get()) {
        target->Invoke(methodName, 0.0f);
        return;
    }
    engine::Log::Error("No target component for method '" + std::string(methodName) + "'");
}
