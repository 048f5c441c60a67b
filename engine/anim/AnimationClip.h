#pragma once
// A clip: named curves bound to properties of an object and the objects below it, sampled at a time. The
// properties are "position.x|y|z" (local), "euler.x|y|z" (local, degrees), "scale.x|y|z", "alpha" (every
// graphic on that object) and "active" (shown above 0.5). A path names the object below the animated one
// ("Body/Wheel"); the empty path is the animated object itself. Missing objects are skipped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class Object;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

    const std::string& Name() const { return name_; }
    WrapMode Wrap() const { return wrapMode_; }
    void SetWrap(WrapMode wrapMode) { wrapMode_ = wrapMode; }
    // The latest key of any curve, unless set.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // False (and an error in the log) for a property this clip cannot animate; a curve for a path and
    // property already bound replaces the old one.
    bool SetCurve(std::string path, std::string_view property, AnimationCurve curve);

    // Poses `root` and the objects below it at `seconds` into the clip (no wrapping: callers wrap).
    void Sample(Object& root, float seconds) const;
    // The clip time for a playing time, by the wrap mode.
    float WrapTime(float seconds) const;

private:
    enum class Property {
        PositionX,
        PositionY,
        PositionZ,
        EulerX,
        EulerY,
        EulerZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        Alpha,
        Active
    };
    struct Binding {
        std::string path;
        Property property;
        AnimationCurve curve;
    };

    std::string name_;
    WrapMode wrapMode_;
    float length_ = -1.0f;
    std::vector<Binding> bindings_;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
