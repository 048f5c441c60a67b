#pragma once
// The engine: owns every scene object, runs the frame loop and reaches the subsystems that hook into it.
// One engine is current at a time (the app makes one; each test makes its own). A frame runs: input hooks;
// scene loads; starts; timed invocations and routines due; Update; LateUpdate; physics hooks (contacts and
// triggers); render hooks; end-of-frame routines; destroyed objects freed; end-of-frame hooks.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Invoker.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"

namespace engine {

enum class FramePhase { Input, Physics, Render, EndOfFrame };

class Engine {
public:
    // The fixed frame time of headless runs.
    static constexpr float DefaultFrameSeconds = 1.0f / 60.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    void Step(float frameSeconds = DefaultFrameSeconds);
    void Run(int frames, float frameSeconds = DefaultFrameSeconds);

    Object& CreateObject(std::string name);
    Object* Instantiate(const PrefabRef& prefab);
    void Destroy(Object* object);
    void Destroy(Component* component);
    void KeepAcrossScenes(Object& object);

    // Application callbacks, as the phone delivers them.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void Quit();

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    Invoker& Invocations() { return invoker_; }

    // Groups creations so that creation callbacks run once the whole group exists (templates, scenes).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;

    void OnComponentAttached(Component& component);
    void ActivateComponent(Component& component);
    void OnObjectActivated(Object& object);
    void OnObjectDeactivated(Object& object);
    void DisableComponent(Component& component);
    void MarkDestroyed(Object& object);
    void RunStarts();
    void RunHooks(FramePhase phase);
    void FreeDestroyed();
    void FreeObjectNow(Object& object);
    void FreeComponent(Component& component);
    template <class Call>
    void ForEachLive(const std::vector<Component*>& list, Call call);

    static inline Engine* current_ = nullptr;

    std::vector<std::unique_ptr<Object>> objects_;
    // Every component in attach order, and apart from it the ones whose frame calls are their own: those
    // left to the empty base versions are never made, so the frame loops never touch them.
    std::vector<Component*> live_;
    std::vector<Component*> updating_;
    std::vector<Component*> lateUpdating_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> batchPending_;
    std::vector<Ref<Object>> destroyedObjects_;
    std::vector<Ref<Component>> destroyedComponents_;
    struct Hook {
        int id;
        std::function<void()> call;
        // Removed while hooks were running: erased once none is.
        bool removed = false;
    };
    // The hooks of each phase, in the order they were added. Deques, so that hooks added while others run
    // move none of them.
    std::array<std::deque<Hook>, static_cast<std::size_t>(FramePhase::EndOfFrame) + 1> hooks_;
    std::deque<Hook>& HooksOf(FramePhase phase) { return hooks_[static_cast<std::size_t>(phase)]; }
    int runningHooks_ = 0;
    bool hooksRemoved_ = false;
    int nextHookId_ = 1;
    int batchDepth_ = 0;
    bool shuttingDown_ = false;

    RoutineScheduler routines_;
    Invoker invoker_;
    SceneManager scenes_;
};

// Shorthands for game code.
inline Object& CreateObject(std::string name) {
    return Engine::Current().CreateObject(std::move(name));
}
inline Object* Instantiate(const PrefabRef& prefab) {
    return Engine::Current().Instantiate(prefab);
}
inline void Destroy(Object* object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}
inline void DontDestroyOnLoad(Object& object) {
    Engine::Current().KeepAcrossScenes(object);
}

// The first active object of that name (inactive ones too when asked).
Object* FindObject(std::string_view name, bool includeInactive = false);
// Active objects with the tag, in creation order.
std::vector<Object*> FindObjectsWithTag(std::string_view tag);
Object* FindWithTag(std::string_view tag);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& object : Engine::Current().Objects()) {
        if (object->IsDestroying() || (!includeInactive && !object->ActiveInHierarchy())) continue;
        if (T* found = object->GetComponent<T>()) {
            if (includeInactive || found->Enabled()) return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> result;
    for (const auto& object : Engine::Current().Objects()) {
        if (object->IsDestroying() || (!includeInactive && !object->ActiveInHierarchy())) continue;
        for (T* found : object->GetComponents<T>())
            if (includeInactive || found->Enabled()) result.push_back(found);
    }
    return result;
}

}  // namespace engine
