#pragma once
// The tweening utility: moves, scales, punches, fades and plain values over time. A tween starts stepping in
// the next frame (TweenRunner), takes its start values when its delay has passed, runs on scaled time unless
// told to ignore the time scale, and ends exactly on its target. Tweens of one object run side by side; the
// last one started wins where they overlap. Destroying the object ends its tweens silently.
//     engine::Tween::ScaleTo(object, original * 0.9f, 0.2f).SetIgnoreTimeScale();
//     engine::Tween::MoveAxisTo(panel, 0, x, 1.0f, true).SetEase(engine::Ease::OutQuad).OnUpdate(fit);
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenRunner.h"

namespace engine {

class Graphic;
class Object;

// A started tween; empty (inactive) once it ended. Setters are meant right after the start.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Runs `cycles` times (-1: for ever); a ping-pong cycle is one way.
    TweenHandle& SetLoop(TweenLoop loop, int cycles = -1);
    // Every step, with the eased progress 0..1.
    TweenHandle& OnUpdate(std::function<void(float)> onUpdate);
    TweenHandle& OnComplete(std::function<void()> onComplete);

    bool IsActive() const;
    // Ends it where it is, without the completion callback.
    void Stop();

private:
    std::weak_ptr<TweenState> state_;
};

class Tween {
public:
    // Positions are world positions unless `local`.
    static TweenHandle MoveTo(Object& object, glm::vec3 target, float seconds, bool local = false);
    static TweenHandle MoveBy(Object& object, glm::vec3 offset, float seconds, bool local = false);
    // One axis (0 x, 1 y, 2 z) only; the others stay free for other code and tweens.
    static TweenHandle MoveAxisTo(Object& object, int axis, float target, float seconds, bool local = false);
    static TweenHandle ScaleTo(Object& object, glm::vec3 target, float seconds);
    // Shakes the local scale around its start by up to `amount`, dying away, and ends on the start.
    static TweenHandle PunchScale(Object& object, glm::vec3 amount, float seconds);
    // Every graphic, and every mesh material with a "_Color", on the object and below it (inactive ones too)
    // fades to `alpha`; the renderers get their own copies of their materials.
    static TweenHandle AlphaTo(Object& object, float alpha, float seconds);
    static TweenHandle AlphaTo(Graphic& graphic, float alpha, float seconds);
    // A value from `from` to `to`; `onStep` gets each intermediate value. The tween ends with `owner`.
    static TweenHandle Value(Object& owner, float from, float to, float seconds,
                             std::function<void(float)> onStep);
    static TweenHandle Value(Object& owner, glm::vec2 from, glm::vec2 to, float seconds,
                             std::function<void(glm::vec2)> onStep);
    static TweenHandle Value(Object& owner, glm::vec3 from, glm::vec3 to, float seconds,
                             std::function<void(glm::vec3)> onStep);
    static TweenHandle Value(Object& owner, glm::vec4 from, glm::vec4 to, float seconds,
                             std::function<void(glm::vec4)> onStep);

    // Ends every tween of the object now, without callbacks.
    static void StopAll(Object& object);
    static bool IsTweening(const Object& object);

    // The punch shape: 0 at both ends, a sine dying away in between (peaks near 0.6).
    static float Punch(float progress);
};

}  // namespace engine
