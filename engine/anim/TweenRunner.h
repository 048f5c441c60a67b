#pragma once
// Runs the tweens of the current engine: one runner per engine, stepped by the engine's input hook at the
// start of every frame, so the frame's Update already sees the stepped values. Tweens step in the order
// they were made; a tween whose object is destroyed (or being destroyed) ends without touching it and
// without its callbacks. Game code starts tweens through Tween (Tween.h), not here.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Object;

enum class TweenLoop { None, Restart, PingPong };

struct TweenState {
    Ref<Object> owner;
    float seconds = 0.0f;
    float delaySeconds = 0.0f;
    float elapsed = 0.0f;
    bool ignoreTimeScale = false;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::None;
    // Cycles still to run; -1 runs for ever.
    int cyclesLeft = 1;
    bool started = false;
    bool forward = true;
    bool done = false;
    // Takes the start values when the delay has passed; apply sets the eased progress 0..1.
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

class TweenRunner {
public:
    static TweenRunner& Current();

    std::shared_ptr<TweenState> Add(Object& owner, float seconds);
    // Ends every tween of that object now, without callbacks.
    void StopAll(const Object& owner);
    int CountFor(const Object& owner) const;
    int Count() const;

    void Step();
    void Install(Engine& engine, const std::shared_ptr<TweenRunner>& self);

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
