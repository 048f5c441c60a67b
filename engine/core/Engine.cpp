/*
 * Owns the scene objects, runs their components through a fixed frame order and frees destroyed
 * ones near its end. An attached component is woken and enabled by ActivateComponent, queued for
 * its start, and called in the frame loops only after RunStarts has started it. Destroy merely
 * marks and cancels; FreeDestroyed makes the last callbacks and releases the memory, so raw
 * pointers in the lists hold until then. Callbacks may add, disable or destroy components at any
 * point, so the loops recheck flags and use fixed counts or Refs.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Engine::Engine() : scenes_(*this) {
    assert(current_ == nullptr && "one engine at a time");
    current_ = this;
    // The clock and the application settings are static, so they are reset at both ends of an
    // engine's life.
    Time::Reset();
    Application::Reset();
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Marking the roots is enough, because MarkDestroyed descends to the children.
    for (const auto& object : objects_)
        if (!object->GetTransform().Parent()) MarkDestroyed(*object);
    // current_ stays set until this returns, since OnDisable and OnDestroy callbacks may call
    // Engine::Current.
    FreeDestroyed();
    current_ = nullptr;
    Time::Reset();
    Application::Reset();
}

Engine& Engine::Current() {
    assert(current_ && "no engine");
    return *current_;
}

// The order is a contract between systems. Starts run twice: once for what the scene tick brought
// in, and again for what invocations and routines created, so both get their Update in this same
// frame. Freeing waits until the render hooks and the second routine pass are done.
void Engine::Step(float frameSeconds) {
    Time::BeginFrame(frameSeconds);
    RunHooks(FramePhase::Input);
    scenes_.Tick();
    RunStarts();
    invoker_.Tick();
    routines_.Tick(false);
    RunStarts();
    ForEachLive(updating_, [](Component& c) { c.Update(); });
    ForEachLive(lateUpdating_, [](Component& c) { c.LateUpdate(); });
    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::Render);
    routines_.Tick(true);
    FreeDestroyed();
    RunHooks(FramePhase::EndOfFrame);
}

void Engine::Run(int frames, float frameSeconds) {
    // The request is checked between frames, so a frame that calls Quit still runs to its end.
    for (int i = 0; i < frames && !Application::QuitRequested(); ++i)
        Step(frameSeconds);
}

Object& Engine::CreateObject(std::string name) {
    auto object = std::make_unique<Object>(std::move(name));
    object->sceneId_ = scenes_.TargetSceneId();
    // The object lives on the heap behind its unique_ptr, so this reference survives growth of
    // objects_.
    Object& ref = *object;
    objects_.push_back(std::move(object));
    return ref;
}

Object* Engine::Instantiate(const PrefabRef& prefab) {
    if (!prefab) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    // The batch holds back Awake until the prefab is fully built, so an Awake finds all of the
    // components and children added by build.
    BeginBatch();
    Object& object = CreateObject(prefab->name);
    if (prefab->build) prefab->build(object);
    // EndBatch runs callbacks, so the result is read back through a Ref rather than the plain
    // reference.
    Ref<Object> ref = &object;
    EndBatch();
    return ref.Get();
}

void Engine::EndBatch() {
    // With nested batches only the outermost wakes the components: depth 2 drops to 1 and returns,
    // and the next call goes on.
    if (--batchDepth_ > 0) return;
    // The list is moved out first, because an Awake may open a batch of its own and add to
    // batchPending_ during the loop.
    auto pending = std::move(batchPending_);
    batchPending_.clear();
    for (const auto& ref : pending)
        if (Component* c = ref.Get()) ActivateComponent(*c);
}

void Engine::Destroy(Object* object) {
    if (!object || object->destroying_) return;
    MarkDestroyed(*object);
}

// Work scheduled on the component stops now, but OnDisable, OnDestroy and the release wait for
// FreeDestroyed. Its object lives on.
void Engine::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    routines_.StopAll(*component);
    invoker_.Cancel(*component);
    destroyedComponents_.push_back(component);
}

void Engine::KeepAcrossScenes(Object& object) {
    // The mark goes on the root of the hierarchy, even when a child is passed in.
    Transform& root = object.GetTransform().Root();
    root.GetObject().sceneId_ = Object::KeptScene;
}

void Engine::SetPaused(bool paused) {
    // Set before the callbacks, so they already read the new state.
    Application::paused_ = paused;
    ForEachLive(live_, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
    Application::focused_ = focused;
    ForEachLive(live_, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    // Callbacks see IsQuitting as true; the frame loop itself stops only once the current step is
    // over.
    Application::quitting_ = true;
    ForEachLive(live_, [](Component& c) { c.OnApplicationQuit(); });
    Application::Quit();
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    HooksOf(phase).push_back({nextHookId_, std::move(hook), false});
    return nextHookId_++;
}

void Engine::RemoveHook(int id) {
    for (std::deque<Hook>& hooks : hooks_) {
        // Erasing while hooks run would shift the list under RunHooks and could destroy the very
        // function being called, so the hook is only flagged.
        if (runningHooks_ > 0) {
            for (Hook& h : hooks)
                if (h.id == id) h.removed = true;
            hooksRemoved_ = true;
        } else {
            std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
        }
    }
}

void Engine::RunHooks(FramePhase phase) {
    // The hooks of the phase as it began, each called once: one added meanwhile waits for the next phase,
    // and one removed meanwhile still runs this time and is erased once no hook is running.
    std::deque<Hook>& hooks = HooksOf(phase);
    // Adding to the end of a deque leaves its elements in place, so a hook that adds another does
    // not move the function being called.
    const std::size_t count = hooks.size();
    ++runningHooks_;
    for (std::size_t i = 0; i < count; ++i)
        hooks[i].call();
    // The counter covers nested RunHooks calls; only the outermost erases the flagged hooks.
    if (--runningHooks_ == 0 && hooksRemoved_) {
        for (std::deque<Hook>& list : hooks_)
            std::erase_if(list, [](const Hook& h) { return h.removed; });
        hooksRemoved_ = false;
    }
}

void Engine::OnComponentAttached(Component& component) {
    // g++ can read the function a virtual call on an object would reach. Where that is the empty base
    // version the frame loops leave the call out; a function that cannot be told apart is called as before.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Function = void (*)(Component*);
    const bool update = reinterpret_cast<Function>(component.*(&Component::Update)) !=
                        reinterpret_cast<Function>(&Component::Update);
    const bool lateUpdate = reinterpret_cast<Function>(component.*(&Component::LateUpdate)) !=
                            reinterpret_cast<Function>(&Component::LateUpdate);
#pragma GCC diagnostic pop
    live_.push_back(&component);
    // Only types that override the callback enter its list; live_ takes every component, for the
    // application callbacks.
    if (update) updating_.push_back(&component);
    if (lateUpdate) lateUpdating_.push_back(&component);
    // Inside a batch the component is merely noted, and EndBatch activates it.
    if (batchDepth_ > 0)
        batchPending_.push_back(&component);
    else
        ActivateComponent(component);
}

// Brings a component as far along its life as its state allows, and may be called again whenever
// that state changes. The flags keep Awake and Start to one call each and pair each OnEnable with
// an OnDisable. On an inactive object it does nothing until the object is activated.
void Engine::ActivateComponent(Component& c) {
    if (c.destroying_ || !c.object_->ActiveInHierarchy()) return;
    if (!c.awoken_) {
        if (batchDepth_ > 0) return;  // EndBatch wakes it with the rest of its group
        // Set before the call, so an Awake that toggles its own component does not enter Awake
        // again.
        c.awoken_ = true;
        c.Awake();
        if (c.destroying_) return;
    }
    // Awake may have disabled the component or deactivated its object, so both are tested again.
    if (c.enabled_ && !c.enabledCalled_ && c.object_->ActiveInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
    // Start is queued rather than called, and startQueued_ keeps a component that is switched off
    // and on from being queued twice.
    if (c.enabled_ && !c.started_ && !c.startQueued_ && !c.destroying_) {
        c.startQueued_ = true;
        pendingStarts_.push_back(&c);
    }
}

void Engine::DisableComponent(Component& c) {
    // A component that never got OnEnable gets no OnDisable. The flag is cleared before the
    // callback, so a nested disable does not repeat it.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Engine::OnObjectActivated(Object& object) {
    // Components may be added by the callbacks: walk by index over the ones present now.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i)
        ActivateComponent(*object.components_[i]);
}

void Engine::OnObjectDeactivated(Object& object) {
    // Deactivating the object ends its routines, while disabling a single component does not.
    // Timed invocations are not cancelled here.
    routines_.StopAllOn(object);
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count && i < object.components_.size(); ++i)
        DisableComponent(*object.components_[i]);
}

// Marks a whole subtree, parent before children, and cancels its invocations and routines. The
// flags take effect at once: the frame loops skip these components although their memory stays
// until FreeDestroyed.
void Engine::MarkDestroyed(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    for (auto& c : object.components_) {
        c->destroying_ = true;
        invoker_.Cancel(*c);
    }
    routines_.StopAllOn(object);
    destroyedObjects_.push_back(&object);
    for (Transform* child : object.transform_.Children())
        MarkDestroyed(child->GetObject());
}

void Engine::RunStarts() {
    // The queue is moved out, so components activated by a Start wait for the next RunStarts
    // instead of growing the list being walked.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const auto& ref : pending) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even when the component is skipped below, so that enabling it later can queue it
        // again.
        c->startQueued_ = false;
        if (c->started_ || c->destroying_ || !c->enabled_ || !c->object_->ActiveInHierarchy()) continue;
        c->started_ = true;
        c->Start();
    }
}

// Walks by index, because a callback that adds a component may reallocate the list. Flags are
// tested just before each call, so a component disabled or destroyed earlier in the pass is
// skipped.
template <class Call>
void Engine::ForEachLive(const std::vector<Component*>& list, Call call) {
    // Components added during the pass wait for the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->destroying_ || !c->started_ || !c->enabled_ || !c->object_->ActiveInHierarchy()) continue;
        call(*c);
    }
}

void Engine::FreeDestroyed() {
    // Repeats until both queues are empty, since OnDisable and OnDestroy may destroy more.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        // Children parented in after Destroy go with their parent.
        for (std::size_t i = 0; i < destroyedObjects_.size(); ++i)
            if (Object* o = destroyedObjects_[i].Get())
                for (Transform* child : o->transform_.Children())
                    MarkDestroyed(child->GetObject());
        // Emptying the queues before any callback separates this round from what the callbacks
        // add.
        auto objects = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        auto components = std::move(destroyedComponents_);
        destroyedComponents_.clear();

        std::vector<Component*> dying;
        std::vector<Object*> dyingObjects;
        // A component whose object is dying too is left to the loop below; taking it here as well
        // would list it twice.
        for (const auto& ref : components)
            if (Component* c = ref.Get(); c && !c->object_->destroying_) {
                c->freeing_ = true;
                dying.push_back(c);
            }
        for (const auto& ref : objects)
            if (Object* o = ref.Get()) {
                // freeing_ marks this round only. Callbacks may set destroying_ on further
                // objects, which must outlive the round to get their own callbacks.
                o->freeing_ = true;
                dyingObjects.push_back(o);
                for (auto& c : o->components_) {
                    c->freeing_ = true;
                    dying.push_back(c.get());
                }
            }
        // Callbacks may destroy more; those are freed in the next round.
        for (Component* c : dying) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
        const auto freeing = [](const Component* c) { return c->freeing_; };
        // These lists hold raw pointers, so the dying entries must leave before their memory is
        // released.
        std::erase_if(live_, freeing);
        std::erase_if(updating_, freeing);
        std::erase_if(lateUpdating_, freeing);
        for (const auto& ref : components) {
            Component* c = ref.Get();
            if (!c || c->object_->destroying_) continue;
            auto& list = c->object_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        // Done for all dying objects before the first is released, while the transforms at both
        // ends of a link still exist.
        for (Object* o : dyingObjects)
            o->transform_.DetachAll();
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->freeing_; }),
            objects_.end());
    }
}

// Returns the first match in the engine's object order, or null when none matches; objects marked
// for destruction are passed over.
Object* FindObject(std::string_view name, bool includeInactive) {
    for (const auto& object : Engine::Current().Objects())
        if (!object->IsDestroying() && (includeInactive || object->ActiveInHierarchy()) &&
            object->Name() == name)
            return object.get();
    return nullptr;
}

// Unlike FindObject, this has no option to include inactive objects.
std::vector<Object*> FindObjectsWithTag(std::string_view tag) {
    std::vector<Object*> found;
    for (const auto& object : Engine::Current().Objects())
        if (!object->IsDestroying() && object->ActiveInHierarchy() && object->CompareTag(tag))
            found.push_back(object.get());
    return found;
}

Object* FindWithTag(std::string_view tag) {
    // Collects every match to return the first, so its cost does not drop when an early object
    // matches.
    auto found = FindObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
