/*
 * Turns each tween call into closures that the current TweenRunner calls later. Most tweens come
 * as a pair: begin stores the start value in memory shared with apply, and apply writes the mix of
 * start and target for the eased progress it is given. The runner owns the tween's state while a
 * handle holds only a weak pointer, so a handle kept after the end does nothing. Stopping merely
 * marks the state as done; the runner drops it at the end of a step.
 */
#include "engine/anim/Tween.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Weights both ends instead of adding a scaled difference, so e = 1 gives exactly `to` with no
// rounding left over. An e outside 0..1, as overshooting eases produce, extrapolates: from 0 to 10
// at 1.1 gives 11.
template <class V>
V Mix(const V& from, const V& to, float e) {
    return from * (1.0f - e) + to * e;
}

glm::vec3 Position(const Object& object, bool local) {
    return local ? object.GetTransform().LocalPosition() : object.GetTransform().Position();
}

void SetPosition(Object& object, bool local, const glm::vec3& position) {
    if (local)
        object.GetTransform().SetLocalPosition(position);
    else
        object.GetTransform().SetPosition(position);
}

// The closures are set after Add, which is early enough because the runner first calls them in a
// later Step.
TweenHandle Start(Object& owner, float seconds, std::function<void()> begin,
                  std::function<void(float)> apply) {
    auto state = TweenRunner::Current().Add(owner, seconds);
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    return TweenHandle(state);
}

// Needs no begin, since the caller supplies the start value and nothing has to be read when the
// delay passes.
template <class V>
TweenHandle StartValue(Object& owner, V from, V to, float seconds, std::function<void(V)> onStep) {
    return Start(owner, seconds, nullptr, [from, to, onStep = std::move(onStep)](float e) {
        if (onStep) onStep(Mix(from, to, e));
    });
}

// Filled once by begin and read by each apply. The two graphic vectors run in parallel, so an
// entry must go into both.
struct Fade {
    std::vector<Ref<Graphic>> graphics;
    std::vector<float> graphicFrom;
    struct Tint {
        Ref<MeshRenderer> renderer;
        std::size_t material;
        float from;
    };
    std::vector<Tint> tints;
};

constexpr std::string_view kTint = "_Color";

struct FadeTargets {
    std::vector<Graphic*> graphics;
    std::vector<MeshRenderer*> renderers;
};

// `collect` runs only when the delay has passed, so the fade covers what exists then and ignores
// what is added later. The targets are kept as Refs because they can be destroyed while the owner
// lives on; apply skips those.
TweenHandle StartFade(Object& owner, std::function<FadeTargets()> collect, float alpha, float seconds) {
    auto fade = std::make_shared<Fade>();
    return Start(
        owner, seconds,
        [fade, collect = std::move(collect)] {
            const FadeTargets targets = collect();
            for (Graphic* g : targets.graphics) {
                fade->graphics.emplace_back(g);
                fade->graphicFrom.push_back(g->Alpha());
            }
            for (MeshRenderer* r : targets.renderers) {
                const std::vector<Material*> materials = r->GetMaterials();
                // Keeps the slot index rather than the material, because apply fetches the list
                // again and needs to find the same slot in it.
                for (std::size_t i = 0; i < materials.size(); ++i)
                    if (materials[i] && materials[i]->HasProperty(kTint))
                        fade->tints.push_back({r, i, materials[i]->GetColor(kTint).a});
            }
        },
        [fade, alpha](float e) {
            for (std::size_t i = 0; i < fade->graphics.size(); ++i)
                if (Graphic* g = fade->graphics[i].Get()) g->SetAlpha(Mix(fade->graphicFrom[i], alpha, e));
            for (const Fade::Tint& tint : fade->tints) {
                MeshRenderer* r = tint.renderer.Get();
                if (!r) continue;
                // Asked anew each step: the renderer may have been given other materials meanwhile.
                const std::vector<Material*> materials = r->GetMaterials();
                if (tint.material >= materials.size() || !materials[tint.material]) continue;
                // Reads the colour back and replaces only its alpha, so red, green and blue
                // changed by other code during the fade survive.
                Color color = materials[tint.material]->GetColor(kTint);
                color.a = Mix(tint.from, alpha, e);
                materials[tint.material]->SetColor(kTint, color);
            }
        });
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored once started: Step has used up the delay by then and would not look at it again.
    if (auto s = state_.lock(); s && !s->started) s->delaySeconds = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto s = state_.lock()) s->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::SetLoop(TweenLoop loop, int cycles) {
    if (auto s = state_.lock()) {
        s->loop = loop;
        // Zero or a negative count becomes -1, which Step never counts down; None resets to a
        // single run whatever `cycles` says.
        s->cyclesLeft = loop == TweenLoop::None ? 1 : (cycles <= 0 ? -1 : cycles);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> onUpdate) {
    if (auto s = state_.lock()) s->onUpdate = std::move(onUpdate);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    if (auto s = state_.lock()) s->onComplete = std::move(onComplete);
    return *this;
}

// Already true while the delay runs, and false from the moment of Stop, even if the runner still
// holds the state.
bool TweenHandle::IsActive() const {
    auto s = state_.lock();
    return s && !s->done && s->owner && !s->owner->IsDestroying();
}

void TweenHandle::Stop() {
    if (auto s = state_.lock()) s->done = true;
}

// The moved object is also the owner, and Step checks the owner before it calls begin and apply,
// so the closures use `ref` without a test of their own.
TweenHandle Tween::MoveTo(Object& object, glm::vec3 target, float seconds, bool local) {
    Ref<Object> ref = &object;
    auto from = std::make_shared<glm::vec3>();
    return Start(
        object, seconds, [ref, from, local] { *from = Position(*ref, local); },
        [ref, from, target, local](float e) { SetPosition(*ref, local, Mix(*from, target, e)); });
}

// The end point follows from where the object is when the delay ends: if it has been moved to x =
// 4 by then, an offset of 3 ends at 7. Each step sets start plus share, not an increment, so
// nothing accumulates.
TweenHandle Tween::MoveBy(Object& object, glm::vec3 offset, float seconds, bool local) {
    Ref<Object> ref = &object;
    auto from = std::make_shared<glm::vec3>();
    return Start(
        object, seconds, [ref, from, local] { *from = Position(*ref, local); },
        [ref, from, offset, local](float e) { SetPosition(*ref, local, Mix(*from, *from + offset, e)); });
}

TweenHandle Tween::MoveAxisTo(Object& object, int axis, float target, float seconds, bool local) {
    Ref<Object> ref = &object;
    // Out-of-range axes are clamped, not rejected: -1 moves x and 7 moves z.
    const int i = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    auto from = std::make_shared<float>();
    return Start(
        object, seconds, [ref, from, i, local] { *from = Position(*ref, local)[i]; },
        [ref, from, i, target, local](float e) {
            // Reads the whole position anew each step and replaces one component, which lets two
            // tweens move x and y of one object together.
            glm::vec3 position = Position(*ref, local);
            position[i] = Mix(*from, target, e);
            SetPosition(*ref, local, position);
        });
}

TweenHandle Tween::ScaleTo(Object& object, glm::vec3 target, float seconds) {
    Ref<Object> ref = &object;
    auto from = std::make_shared<glm::vec3>();
    return Start(
        object, seconds, [ref, from] { *from = ref->GetTransform().LocalScale(); },
        [ref, from, target](float e) { ref->GetTransform().SetLocalScale(Mix(*from, target, e)); });
}

TweenHandle Tween::PunchScale(Object& object, glm::vec3 amount, float seconds) {
    Ref<Object> ref = &object;
    auto from = std::make_shared<glm::vec3>();
    // Punch(1) is 0, so the last step writes the start scale back unchanged.
    return Start(
        object, seconds, [ref, from] { *from = ref->GetTransform().LocalScale(); },
        [ref, from, amount](float e) { ref->GetTransform().SetLocalScale(*from + amount * Punch(e)); });
}

TweenHandle Tween::AlphaTo(Object& object, float alpha, float seconds) {
    Ref<Object> ref = &object;
    return StartFade(
        object,
        [ref] {
            return FadeTargets{ref->GetComponentsInChildren<Graphic>(true),
                               ref->GetComponentsInChildren<MeshRenderer>(true)};
        },
        alpha, seconds);
}

TweenHandle Tween::AlphaTo(Graphic& graphic, float alpha, float seconds) {
    Ref<Graphic> ref = &graphic;
    return StartFade(
        graphic.GetObject(),
        [ref] {
            // The owner is the graphic's object, which may outlive the graphic itself. With the
            // graphic gone the list is empty, and the tween runs its time without changing
            // anything.
            return ref ? FadeTargets{{ref.Get()}, {}} : FadeTargets{};
        },
        alpha, seconds);
}

// The owner only limits the tween's life; nothing is written to it.
TweenHandle Tween::Value(Object& owner, float from, float to, float seconds,
                         std::function<void(float)> onStep) {
    return StartValue<float>(owner, from, to, seconds, std::move(onStep));
}

TweenHandle Tween::Value(Object& owner, glm::vec2 from, glm::vec2 to, float seconds,
                         std::function<void(glm::vec2)> onStep) {
    return StartValue<glm::vec2>(owner, from, to, seconds, std::move(onStep));
}

TweenHandle Tween::Value(Object& owner, glm::vec3 from, glm::vec3 to, float seconds,
                         std::function<void(glm::vec3)> onStep) {
    return StartValue<glm::vec3>(owner, from, to, seconds, std::move(onStep));
}

TweenHandle Tween::Value(Object& owner, glm::vec4 from, glm::vec4 to, float seconds,
                         std::function<void(glm::vec4)> onStep) {
    return StartValue<glm::vec4>(owner, from, to, seconds, std::move(onStep));
}

// Matches the owner only: a fade started on a parent goes on when this is called for one of its
// children.
void Tween::StopAll(Object& object) {
    TweenRunner::Current().StopAll(object);
}

bool Tween::IsTweening(const Object& object) {
    return TweenRunner::Current().CountFor(object) > 0;
}

// With a period of 0.3 the first crest of the sine is at t = 0.075, where the decay is 2^-0.75,
// giving about 0.59. The ends return 0 outright because the formula itself does not reach 0 at t =
// 1.
float Tween::Punch(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    constexpr float period = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * std::numbers::pi_v<float> / period);
}

}  // namespace engine
