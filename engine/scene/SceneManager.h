#pragma once
// Scenes by name and build index, built by code. A load is single-mode: activating the new scene destroys
// every object of the scenes before it, except those kept across scene changes. Loads take a few frames and
// complete at the start of a frame, never in the middle of a component's call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"

namespace engine {

class Engine;

struct Scene {
    int id = 0;
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return id != 0; }
};

class SceneManager {
public:
    // Frames a scene load takes to reach 0.9.
    static constexpr int LoadFrames = 3;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(std::string name, int buildIndex, std::function<void()> build);
    bool Has(std::string_view name) const;

    // Builds the scene at once; for start-up and tests, outside any component call.
    bool LoadNow(std::string_view name);
    bool LoadNow(int buildIndex);
    // The scene becomes active at the start of the next frame.
    void Load(std::string_view name);
    // Null (and an error in the log) for a scene that does not exist.
    AsyncOperationRef LoadAsync(std::string_view name);
    AsyncOperationRef LoadAsync(int buildIndex);
    // Frees resources nothing references; done on the next frame.
    AsyncOperationRef UnloadUnusedAssets();

    const Scene& ActiveScene() const { return active_; }
    // The scene new objects join: the one being built, else the active one.
    int TargetSceneId() const { return building_ != 0 ? building_ : active_.id; }

    Event<const Scene&> sceneLoaded;

    void Tick();

private:
    struct Definition {
        std::string name;
        int buildIndex;
        std::function<void()> build;
    };
    struct Pending {
        const Definition* definition;
        AsyncOperationRef operation;
    };
    const Definition* Find(std::string_view name) const;
    const Definition* Find(int buildIndex) const;
    AsyncOperationRef Queue(const Definition* definition);
    void Activate(const Definition& definition);

    Engine& engine_;
    std::vector<Definition> definitions_;
    std::vector<Pending> pending_;
    std::vector<AsyncOperationRef> unloads_;
    Scene active_;
    int building_ = 0;
    int nextId_ = 1;
};

}  // namespace engine
