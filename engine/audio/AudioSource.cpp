/*
 * Tracks the play head of one clip and of the one-shots laid over it, and lists them as voices on
 * request. Each Play and each one-shot takes a fresh id, so a restart counts as a new voice to
 * whoever matches by id. Advance moves all heads by pitch-scaled time and drops what has ended;
 * one pause flag holds the clip and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/UnitRange.h"

namespace engine {

namespace {

// Shared by all sources, so clip and one-shot ids do not collide between them.
std::atomic<std::uint64_t> nextVoice{1};

}  // namespace

AudioSource::AudioSource() {
    AudioDevice::Current().Add(this);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    voiceId_ = nextVoice.fetch_add(1);
    time_ = 0.0f;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Pausing a silent source does nothing, so a one-shot played later is not held back.
    if (!playing_ && oneShots_.empty()) return;
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot) return;
    // The pause flag is left alone: a one-shot added to a paused source waits for UnPause.
    oneShots_.push_back({nextVoice.fetch_add(1), std::move(oneShot), 0.0f, volumeScale});
}

bool AudioSource::IsPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so any finite time lands on 0.
    const float length = clip ? clip->Length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : ClampUnit(volume);
}

std::vector<AudioSource::Voice> AudioSource::Voices() const {
    std::vector<Voice> voices;
    // The scale is 1 because the source's own volume is not part of a voice; EffectiveVolume gives
    // that separately.
    if (playing_ && clip) voices.push_back({voiceId_, clip, time_, 1.0f, loop, paused_});
    for (const OneShot& shot : oneShots_)
        voices.push_back({shot.id, shot.clip, shot.seconds, shot.volumeScale, false, paused_});
    return voices;
}

void AudioSource::Advance(float seconds) {
    // A silent source has no play head to move.
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    const float step = seconds * std::max(pitch, 0.0f);
    if (playing_) {
        const float length = clip ? clip->Length() : 0.0f;
        time_ += step;
        // A missing or empty clip stops at once, before fmod could divide by 0.
        if (length <= 0.0f) {
            playing_ = false;
            time_ = 0.0f;
        } else if (time_ >= length) {
            if (loop) {
                // The overshoot is kept: 2.1 seconds into a 2-second loop becomes 0.1.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    for (OneShot& shot : oneShots_)
        shot.seconds += step;
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.seconds >= shot.clip->Length(); });
}

}  // namespace engine
