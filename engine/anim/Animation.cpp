/*
 * Holds clips under unique names and a playing time that Update moves on and Sample turns into a
 * pose. The time grows without wrapping; the clip folds it when sampled, so a looping clip needs
 * no reset here. SetClip changes only the current clip, while Play also rewinds and starts it.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Time.h"

namespace engine {

void Animation::AddClip(AnimationClipRef clip) {
    if (!clip) return;
    for (auto& c : clips_) {
        if (c->Name() == clip->Name()) {
            // A clip that is already current keeps playing in its old form until its name is set
            // or played again, because current_ holds its own reference.
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

AnimationClipRef Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->Name() == name) return c;
    return nullptr;
}

bool Animation::Play() {
    if (clips_.empty()) return false;
    return Play(clips_.front()->Name());
}

bool Animation::Play(std::string_view name) {
    if (!SetClip(name)) return false;
    time_ = 0.0f;
    playing_ = true;
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && current_ && current_->Name() == name;
}

bool Animation::SetClip(std::string_view name) {
    AnimationClipRef clip = GetClip(name);
    if (!clip) return false;
    current_ = std::move(clip);
    return true;
}

void Animation::Sample() {
    if (current_) current_->Sample(GetObject(), current_->WrapTime(time_));
}

void Animation::Start() {
    if (playAutomatically && !playing_) Play();
}

void Animation::Update() {
    if (!playing_ || !current_) return;
    time_ += engine::Time::DeltaTime() * speed;
    const float length = current_->Length();
    // A frame can step past the end, from 0.98 to 1.01 in a clip of length 1.0, so the last pose
    // is sampled at the exact length before stopping.
    if (current_->Wrap() == WrapMode::Once && time_ >= length) {
        current_->Sample(GetObject(), length);
        playing_ = false;
        time_ = 0.0f;
        return;
    }
    Sample();
}

}  // namespace engine
