#pragma once
// A scene load (or resource unload) running over several frames. A scene load's progress climbs to 0.9 and
// holds there until activation is allowed; it reads 1 and done once the scene is active.
#include <memory>

namespace engine {

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesLoaded_ = 0;
};

using AsyncOperationRef = std::shared_ptr<AsyncOperation>;

}  // namespace engine
