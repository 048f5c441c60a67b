/*
 * Keeps the list of running tweens and moves them all on once per frame. Step takes each tween
 * through its delay, begin, apply, the update callback and then either another cycle or
 * completion. Callbacks may start or stop tweens in the middle of a step, so stopping only sets
 * `done`, and entries leave the list after the loop.
 */
#include "engine/anim/TweenRunner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/PerEngine.h"

namespace engine {

namespace {

bool Gone(const TweenState& tween) {
    const Object* owner = tween.owner.Get();
    return !owner || owner->IsDestroying();
}

}  // namespace

TweenRunner& TweenRunner::Current() {
    return PerEngine<TweenRunner>();
}

// The hook's closure shares ownership, so the runner lives at least as long as the hook.
void TweenRunner::Install(Engine& engine, const std::shared_ptr<TweenRunner>& self) {
    engine.AddHook(FramePhase::Input, [self] { self->Step(); });
}

std::shared_ptr<TweenState> TweenRunner::Add(Object& owner, float seconds) {
    auto tween = std::make_shared<TweenState>();
    tween->owner = &owner;
    tween->seconds = seconds;
    tweens_.push_back(tween);
    return tween;
}

void TweenRunner::StopAll(const Object& owner) {
    for (const auto& tween : tweens_)
        if (tween->owner == &owner) tween->done = true;
}

int TweenRunner::CountFor(const Object& owner) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&owner](const auto& t) {
        return !t->done && !Gone(*t) && t->owner == &owner;
    }));
}

int TweenRunner::Count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done && !Gone(*t); }));
}

void TweenRunner::Step() {
    // Tweens started by callbacks of this step wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies the pointer because a callback may add a tween and make the vector reallocate.
        std::shared_ptr<TweenState> tween = tweens_[i];
        if (tween->done) continue;
        if (Gone(*tween)) {
            tween->done = true;
            continue;
        }
        float dt = tween->ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        if (!tween->started) {
            tween->delaySeconds -= dt;
            if (tween->delaySeconds > 0.0f) continue;
            // Time beyond the delay counts for the tween: a delay of 0.05 and a frame of 0.08
            // leave 0.03.
            dt = -tween->delaySeconds;
            tween->delaySeconds = 0.0f;
            tween->started = true;
            if (tween->begin) tween->begin();
        }
        tween->elapsed += dt;
        const float progress = tween->seconds > 0.0f ? std::min(tween->elapsed / tween->seconds, 1.0f) : 1.0f;
        // A backward cycle eases the mirrored progress, so it retraces the same curve.
        const float eased = EaseValue(tween->ease, tween->forward ? progress : 1.0f - progress);
        if (tween->apply) tween->apply(eased);
        // Checked again since apply may run game code that stops the tween or destroys its owner.
        if (tween->onUpdate && !tween->done && !Gone(*tween)) tween->onUpdate(eased);
        if (tween->done || progress < 1.0f) continue;
        if (tween->loop != TweenLoop::None && tween->cyclesLeft != 1) {
            if (tween->cyclesLeft > 0) --tween->cyclesLeft;
            // Carries the surplus over: 1.03 of 1 second starts the next cycle at 0.03.
            tween->elapsed = tween->seconds > 0.0f ? tween->elapsed - tween->seconds : 0.0f;
            if (tween->loop == TweenLoop::PingPong) tween->forward = !tween->forward;
            continue;
        }
        // Set before the callback, so IsTweening no longer counts this tween there.
        tween->done = true;
        if (tween->onComplete && !Gone(*tween)) tween->onComplete();
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

}  // namespace engine
