#pragma once
// The sound the speaker plays, made on the audio thread without locks or allocation: the main thread hands
// over the audio device's voices once a frame through a triple buffer (the clips and engine sounds they name
// are kept alive by the main thread while the audio thread may read them); the audio thread resamples the
// clips at their volume and pitch and synthesises each engine sound from its RPM, load and volume, read
// straight from the sound's atomics on every mix. Play positions are the mixer's own; they jump to the
// device's only on a seek (a difference above a quarter second).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::gl {

class RealtimeMixer {
public:
    static constexpr int MaxClipVoices = 64;
    static constexpr int MaxEngineVoices = 8;

    explicit RealtimeMixer(int sampleRate = 48000);

    int SampleRate() const { return sampleRate_; }
    // Main thread, once a frame.
    void Publish(const AudioDevice& device);
    // Audio thread: `frames` interleaved stereo frames, each sample within -1..1.
    void Mix(float* out, int frames);

private:
    struct ClipState {
        std::uint64_t id = 0;
        const AudioClip* clip = nullptr;
        double seconds = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    struct Snapshot {
        std::array<ClipState, MaxClipVoices> clips{};
        int clipCount = 0;
        std::array<const EngineSound*, MaxEngineVoices> engines{};
        std::array<std::uint64_t, MaxEngineVoices> engineIds{};
        int engineCount = 0;
        float listenerVolume = 1.0f;
        std::uint64_t serial = 0;
    };
    struct ClipVoice {
        std::uint64_t id = 0;
        double frame = 0.0;
        float gain = 0.0f;
        bool finished = false;
        bool used = false;
    };
    struct EngineVoice {
        std::uint64_t id = 0;
        float rpm = -1.0f;
        float gain = 0.0f;
        double phase = 0.0;
        float lowPass = 0.0f;
        std::uint32_t noise = 0x9E3779B9u;
        bool used = false;
    };

    void MixClip(const ClipState& state, ClipVoice& voice, float* out, int frames, double sinceSnapshot);
    void MixEngine(const EngineSound& sound, float listener, EngineVoice& voice, float* out, int frames);

    static constexpr int kFresh = 4;

    int sampleRate_;
    std::array<Snapshot, 3> slots_{};
    // What keeps each slot's clips and engine sounds alive, main thread only.
    std::array<std::vector<AudioClipRef>, 3> keptClips_;
    std::array<std::vector<std::shared_ptr<EngineSound>>, 3> keptSounds_;
    std::atomic<int> middle_{1};
    int back_ = 0;
    std::uint64_t serial_ = 0;

    // Audio thread only.
    int front_ = 2;
    std::uint64_t frontSerial_ = 0;
    double framesSinceSnapshot_ = 0.0;
    std::array<ClipVoice, MaxClipVoices> clipVoices_{};
    std::array<EngineVoice, MaxEngineVoices> engineVoices_{};
};

}  // namespace engine::gl
