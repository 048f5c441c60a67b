/*
 * Passes a component's enabling, routines and timed invocations on to the current Engine, which
 * owns the schedulers, so these calls need a live engine. Calls by name are looked up in the table
 * from Methods(), which is empty unless a type overrides it.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Needs an attached component once the first two flags pass, because object_ starts as null.
bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again returns early, so it does not reach the engine.
    if (enabled_ == enabled) return;
    // The flag changes before the engine is called, because ActivateComponent reads it to decide
    // on OnEnable.
    enabled_ = enabled;
    Engine& engine = Engine::Current();
    if (enabled)
        engine.ActivateComponent(*this);
    else
        engine.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (destroying_ || !object_->ActiveInHierarchy()) {
        Log::Warning("Routine '" + name + "' not started: " + object_->Name() + " is inactive");
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine), std::move(name));
}

RoutineHandle Component::StartRoutine(std::string_view methodName) {
    auto routine = Methods().MakeRoutine(*this, methodName);
    if (!routine) {
        Log::Error("No routine '" + std::string(methodName) + "' on " + object_->Name());
        return {};
    }
    // The routine is named after its method, so StopRoutine can find it by that name.
    return StartRoutine(std::move(*routine), std::string(methodName));
}

void Component::StopRoutine(std::string_view name) {
    Engine::Current().Routines().Stop(*this, name);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

void Component::Invoke(std::string_view methodName, float delaySeconds) {
    // The last argument is the repeat interval; 0 is passed for a single call.
    Engine::Current().Invocations().Add(*this, methodName, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds) {
    Engine::Current().Invocations().Add(*this, methodName, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    Engine::Current().Invocations().Cancel(*this);
}

void Component::CancelInvoke(std::string_view methodName) {
    Engine::Current().Invocations().Cancel(*this, methodName);
}

bool Component::IsInvoking() const {
    return Engine::Current().Invocations().IsInvoking(*this);
}

bool Component::IsInvoking(std::string_view methodName) const {
    return Engine::Current().Invocations().IsInvoking(*this, methodName);
}

bool Component::CallMethod(std::string_view methodName) {
    if (Methods().Call(*this, methodName)) return true;
    Log::Error("No method '" + std::string(methodName) + "' on " + object_->Name());
    return false;
}

const MethodTable& Component::Methods() const {
    // Built on the first call and shared by every type without a table of its own, so the returned
    // reference stays valid.
    static const MethodTable empty;
    return empty;
}

}  // namespace engine
