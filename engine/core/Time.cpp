/*
 * Advances all clocks from one unscaled step; only deltaTime_ and time_ are scaled: 0.02 s at
 * scale 0.5 moves time_ by 0.01.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    realTime_ = 0.0;
    sceneLoadedAt_ = 0.0;
    scale_ = 1.0f;
    frameCount_ = 0;
}

void Time::BeginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * scale_;
    unscaledTime_ += unscaledSeconds;
    realTime_ += unscaledSeconds;
    time_ += deltaTime_;
}

}  // namespace engine
