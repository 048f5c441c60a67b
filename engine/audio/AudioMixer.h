#pragma once
// Turns the audio device's state into sound: clips resampled to the output rate at their volume and pitch,
// and the engine sounds synthesised from their RPM, load and volume (a V8 fires four times per turn, with a
// rumble at half that rate from its uneven firing). The main thread hands over the state once a frame
// (Update); the audio thread pulls interleaved stereo frames (Mix). The mixer keeps its own play positions
// and only jumps to the device's when they differ by more than a quarter second (a seek).
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 48000);

    int SampleRate() const { return sampleRate_; }

    // Main thread, once a frame.
    void Update(const AudioDevice& device);
    // Any thread: `frames` stereo frames (left, right), each sample within -1..1.
    void Mix(float* out, int frames);

private:
    struct ClipVoice {
        std::uint64_t id = 0;
        AudioClipRef clip;
        double frame = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool finished = false;
    };
    struct EngineVoice {
        std::uint64_t id = 0;
        bool playing = false;
        float rpm = 1000.0f;
        float load = 0.0f;
        float volume = 1.0f;
        float smoothedRpm = -1.0f;
        double phase = 0.0;
        double rumblePhase = 0.0;
        std::uint32_t noise = 0x12345678u;
    };

    void MixClip(ClipVoice& voice, float* out, int frames) const;
    void MixEngine(EngineVoice& voice, float* out, int frames) const;

    int sampleRate_;
    std::mutex mutex_;
    std::vector<ClipVoice> clips_;
    std::vector<EngineVoice> engines_;
};

}  // namespace engine
