#pragma once
// Base of all behaviour: a component lives on a scene object and the engine calls it at creation (Awake),
// enable, start, every frame (Update), after every frame step (LateUpdate), at disable and destruction, at
// application pause, focus and quit, and on physics contacts. Routines and timed invocations run on it.
#include <string>
#include <string_view>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Object;
class Transform;

class Component : public Entity {
public:
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True from the moment Destroy is called on it or its object.
    bool IsDestroying() const { return destroying_; }

    // Routines. The first step runs inside the call.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    RoutineHandle StartRoutine(std::string_view methodName);
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Timed invocations by method name, on scaled time; a delay of 0 fires next frame even at time scale 0.
    void Invoke(std::string_view methodName, float delaySeconds);
    void InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view methodName) const;

    // Calls a plain method of the type's method table; false when there is none of that name.
    bool CallMethod(std::string_view methodName);
    virtual const MethodTable& Methods() const;

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class Object;
    friend class Engine;
    friend class PhysicsWorld;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;
    bool destroying_ = false;
    bool freeing_ = false;
};

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {

inline Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
