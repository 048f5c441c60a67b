#pragma once
// The engine's audio device: one per engine, made on first use. Headless it sounds nothing; its render
// hook advances every active source by the frame's unscaled time, so playing, looping and ending behave as
// they would with a speaker. A window backend reads the same state once per frame (Voices, EngineSounds)
// and hands it to an AudioMixer. Main thread only, except the engine sounds' atomics.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class Engine;

class AudioDevice {
public:
    // One sounding clip: the volume is the source's effective volume times the one-shot's scale and the
    // listener volume.
    struct VoiceState {
        std::uint64_t id = 0;
        AudioClipRef clip;
        float seconds = 0.0f;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    // The current engine's device.
    static AudioDevice& Current();

    // Sources register themselves when made.
    void Add(AudioSource* source);
    // The device lists the sound while the caller holds it.
    std::shared_ptr<EngineSound> CreateEngineSound(std::string eventName = "V8");

    // Sources on active objects and enabled, in creation order.
    std::vector<AudioSource*> ActiveSources() const;
    std::vector<VoiceState> Voices() const;
    std::vector<std::shared_ptr<EngineSound>> EngineSounds() const;

    // The listener's volume, 0..1, over everything.
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    void Advance(float seconds);
    void Install(Engine& engine, const std::shared_ptr<AudioDevice>& self);

private:
    void Compact();

    std::vector<Ref<AudioSource>> sources_;
    std::vector<std::weak_ptr<EngineSound>> engineSounds_;
    float volume_ = 1.0f;
};

}  // namespace engine
