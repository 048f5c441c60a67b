#pragma once
// Plays clips on its object: one clip at a time, advanced on scaled time in the component's per-frame step
// and sampled after each advance. A clip that plays once poses its last frame at the end and stops; looping
// clips play until stopped. The first clip added is the default one Play() and playAutomatically use.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
public:
    // Set in the scene: plays the default clip when the component starts.
    bool playAutomatically = false;
    float speed = 1.0f;

    void AddClip(AnimationClipRef clip);
    AnimationClipRef GetClip(std::string_view name) const;
    const AnimationClip* CurrentClip() const { return current_.get(); }

    // From the start of the clip; false when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;

    // Makes the clip current without playing it (to pose it with SetTime and Sample).
    bool SetClip(std::string_view name);
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    // Poses the object at the current clip's current time.
    void Sample();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<AnimationClipRef> clips_;
    AnimationClipRef current_;
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
