#pragma once
// A sound source on an object: plays its clip (once or looping) at a volume and pitch, and one-shots over it.
// Playing is advanced by the engine's audio device on unscaled time (sound goes on while the game is paused
// by time scale); a clip that does not loop stops at its end. A source stops when it is disabled.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    // Set in the scene.
    AudioClipRef clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // 0..1 (values outside are clamped where used); pitch 1 is the clip's own speed.
    float volume = 1.0f;
    float pitch = 1.0f;

    AudioSource();

    // Plays the clip from its start (restarting it when it plays); nothing without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever this source plays, at volume x volumeScale.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (a paused source is not playing).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the clip.
    float Time() const { return time_; }
    void SetTime(float seconds);
    // 0 when muted.
    float EffectiveVolume() const;

    // What the source sounds now: the clip first (while playing or paused), then the one-shots.
    struct Voice {
        std::uint64_t id = 0;
        AudioClipRef clip;
        float seconds = 0.0f;
        float volumeScale = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    std::vector<Voice> Voices() const;

    // The device's step: moves everything playing on by `seconds` of real time.
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::uint64_t id;
        AudioClipRef clip;
        float seconds;
        float volumeScale;
    };

    std::uint64_t voiceId_ = 0;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
