/*
 * Stores curves keyed by object path and property, and applies them to a tree of objects at a
 * given time. Sample writes alpha and active as it meets them, but first gathers position,
 * rotation and scale by object, so that each of these is written once with its undriven axes kept.
 * WrapTime is a separate step that callers run before Sample.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// What one Sample call has gathered for one object. An empty optional marks an axis without a
// curve, which must keep its current value.
struct Pose {
    Object* object = nullptr;
    std::optional<float> position[3];
    std::optional<float> euler[3];
    std::optional<float> scale[3];
};

}  // namespace

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode)
    : name_(std::move(name)), wrapMode_(wrapMode) {}

float AnimationClip::Length() const {
    // A negative length_ means that none was set, and the curve that ends last decides: ends at
    // 0.5 and 2.0 give 2.0. A clip without curves has length 0.
    if (length_ >= 0.0f) return length_;
    float length = 0.0f;
    for (const Binding& b : bindings_)
        length = std::max(length, b.curve.EndTime());
    return length;
}

bool AnimationClip::SetCurve(std::string path, std::string_view property, AnimationCurve curve) {
    static constexpr std::pair<std::string_view, Property> kNames[] = {
        {"position.x", Property::PositionX}, {"position.y", Property::PositionY},
        {"position.z", Property::PositionZ}, {"euler.x", Property::EulerX},
        {"euler.y", Property::EulerY},       {"euler.z", Property::EulerZ},
        {"scale.x", Property::ScaleX},       {"scale.y", Property::ScaleY},
        {"scale.z", Property::ScaleZ},       {"alpha", Property::Alpha},
        {"active", Property::Active},
    };
    const auto found = std::find_if(std::begin(kNames), std::end(kNames),
                                    [property](const auto& entry) { return entry.first == property; });
    if (found == std::end(kNames)) {
        Log::Error("AnimationClip \"" + name_ + "\": no animatable property \"" + std::string(property) +
                   "\"");
        return false;
    }
    // Each pair of path and property has at most one binding, so two curves never compete for the
    // same value in a sample.
    for (Binding& b : bindings_) {
        if (b.path == path && b.property == found->second) {
            b.curve = std::move(curve);
            return true;
        }
    }
    bindings_.push_back({std::move(path), found->second, std::move(curve)});
    return true;
}

float AnimationClip::WrapTime(float seconds) const {
    const float length = Length();
    // Dividing by a zero length would make fmod return NaN.
    if (length <= 0.0f) return 0.0f;
    switch (wrapMode_) {
        case WrapMode::Loop: {
            const float t = std::fmod(seconds, length);
            // The result of fmod takes the sign of its first argument: with length 2, a time of
            // -0.5 stays -0.5 and is lifted to 1.5.
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            // A full cycle runs there and back, so it is twice the length. With length 2, a time
            // of 7 folds to 3, which lies on the way back and gives 1.
            float t = std::fmod(seconds, 2.0f * length);
            if (t < 0.0f) t += 2.0f * length;
            return t > length ? 2.0f * length - t : t;
        }
        case WrapMode::Once:
        // Both modes hold the end pose here; they differ in Animation::Update, which stops a Once
        // clip when it reaches its end.
        case WrapMode::ClampForever:
            return std::clamp(seconds, 0.0f, length);
    }
    return seconds;
}

void AnimationClip::Sample(Object& root, float seconds) const {
    std::vector<Pose> poses;
    for (const Binding& b : bindings_) {
        Object* target = &root;
        if (!b.path.empty()) {
            Transform* found = root.GetTransform().Find(b.path);
            if (!found) continue;
            target = &found->GetObject();
        }
        const float value = b.curve.Evaluate(seconds);
        if (b.property == Property::Alpha) {
            for (Graphic* g : target->GetComponents<Graphic>())
                g->SetAlpha(value);
            continue;
        }
        if (b.property == Property::Active) {
            target->SetActive(value > 0.5f);
            continue;
        }
        auto pose =
            std::find_if(poses.begin(), poses.end(), [target](const Pose& p) { return p.object == target; });
        if (pose == poses.end()) {
            poses.push_back({target, {}, {}, {}});
            pose = poses.end() - 1;
        }
        // The enum lists x, y and z of each group in a row, so subtracting the group's first value
        // gives the axis: EulerY is 4, EulerX is 3, axis 1. Reordering Property would send values
        // to the wrong axis.
        const int index = static_cast<int>(b.property);
        if (index <= static_cast<int>(Property::PositionZ))
            pose->position[index] = value;
        else if (index <= static_cast<int>(Property::EulerZ))
            pose->euler[index - static_cast<int>(Property::EulerX)] = value;
        else
            pose->scale[index - static_cast<int>(Property::ScaleX)] = value;
    }
    for (const Pose& pose : poses) {
        Transform& t = pose.object->GetTransform();
        // Starts from the object's current values and overwrites only the driven axes, setting the
        // flag when there is one. A clip with just position.y thus keeps x and z and does not
        // write rotation or scale at all.
        auto merge = [](glm::vec3 current, const std::optional<float>(&values)[3], bool& any) {
            for (int i = 0; i < 3; ++i)
                if (values[i]) {
                    current[i] = *values[i];
                    any = true;
                }
            return current;
        };
        bool moved = false;
        bool turned = false;
        bool scaled = false;
        const glm::vec3 position = merge(t.LocalPosition(), pose.position, moved);
        const glm::vec3 euler = merge(t.LocalEulerAngles(), pose.euler, turned);
        const glm::vec3 scale = merge(t.LocalScale(), pose.scale, scaled);
        if (moved) t.SetLocalPosition(position);
        if (turned) t.SetLocalEulerAngles(euler);
        if (scaled) t.SetLocalScale(scale);
    }
}

}  // namespace engine
