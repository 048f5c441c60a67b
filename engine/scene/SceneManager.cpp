/*
 * Queues scene loads and switches from one scene to the next. Definitions are looked up by name or
 * build index; LoadNow activates one straight away, while Load and LoadAsync append to pending_,
 * which Tick advances by one step per call. Both routes end in Activate, which clears out the old
 * scene, runs the build function and raises sceneLoaded. Register scenes before queueing loads,
 * because a pending load holds a pointer into definitions_ and growth of that vector can move its
 * elements.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void SceneManager::Register(std::string name, int buildIndex, std::function<void()> build) {
    definitions_.push_back({std::move(name), buildIndex, std::move(build)});
}

bool SceneManager::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

// The first match wins, so a later definition registered under the same name is not reachable by
// name.
const SceneManager::Definition* SceneManager::Find(std::string_view name) const {
    for (const auto& d : definitions_)
        if (d.name == name) return &d;
    return nullptr;
}

const SceneManager::Definition* SceneManager::Find(int buildIndex) const {
    for (const auto& d : definitions_)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

bool SceneManager::LoadNow(std::string_view name) {
    const Definition* d = Find(name);
    if (!d) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
        return false;
    }
    Activate(*d);
    return true;
}

bool SceneManager::LoadNow(int buildIndex) {
    const Definition* d = Find(buildIndex);
    if (!d) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    Activate(*d);
    return true;
}

void SceneManager::Load(std::string_view name) {
    // Presetting the frame count skips the climb to 0.9, so the first Tick that finds this load at
    // the head activates it. Loads queued earlier still go first.
    if (auto operation = LoadAsync(name)) operation->framesLoaded_ = LoadFrames;
}

AsyncOperationRef SceneManager::LoadAsync(std::string_view name) {
    const Definition* d = Find(name);
    if (!d) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
        return nullptr;
    }
    return Queue(d);
}

AsyncOperationRef SceneManager::LoadAsync(int buildIndex) {
    const Definition* d = Find(buildIndex);
    if (!d) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    return Queue(d);
}

AsyncOperationRef SceneManager::Queue(const Definition* definition) {
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({definition, operation});
    return operation;
}

AsyncOperationRef SceneManager::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    unloads_.push_back(operation);
    return operation;
}

void SceneManager::Tick() {
    // Unloads finish ahead of the early returns below, so a load waiting for activation does not
    // delay them.
    for (auto& operation : unloads_) {
        operation->progress_ = 1.0f;
        operation->done_ = true;
    }
    unloads_.clear();
    if (pending_.empty()) return;
    // Loads run one after the other, in the order they were asked for.
    Pending& head = pending_.front();
    AsyncOperation& op = *head.operation;
    // With LoadFrames at 3, successive ticks give about 0.3, 0.6 and then 0.9; activation comes on
    // the fourth tick at the earliest.
    if (op.framesLoaded_ < LoadFrames) {
        ++op.framesLoaded_;
        // Exactly 0.9 once loaded: callers wait for progress >= 0.9 before they allow activation.
        op.progress_ =
            op.framesLoaded_ == LoadFrames ? 0.9f : 0.9f * static_cast<float>(op.framesLoaded_) / LoadFrames;
        return;
    }
    // A load that may not activate yet stays at the head and holds back the ones behind it.
    if (!op.allowActivation_) return;
    // Taken off the queue before activation: the build function or a sceneLoaded listener may
    // queue another load, and growing pending_ could leave `head` and `op` dangling.
    Pending done = std::move(head);
    pending_.erase(pending_.begin());
    Activate(*done.definition);
    done.operation->progress_ = 1.0f;
    done.operation->done_ = true;
}

void SceneManager::Activate(const Definition& definition) {
    // Marks only parentless objects outside KeptScene. They are freed before the build runs, so
    // the new scene's objects are not caught in this sweep.
    for (const auto& object : engine_.Objects())
        if (!object->GetTransform().Parent() && object->SceneId() != Object::KeptScene)
            engine_.MarkDestroyed(*object);
    engine_.FreeDestroyed();

    active_ = Scene{nextId_++, definition.name, definition.buildIndex};
    building_ = active_.id;
    engine_.BeginBatch();
    if (definition.build) definition.build();
    engine_.EndBatch();
    building_ = 0;
    Time::MarkSceneLoaded();
    sceneLoaded.Raise(active_);
}

}  // namespace engine
