/*
 * Keeps a private copy of what should sound and renders it additively into a stereo buffer. Update
 * rebuilds both voice lists from the device and matches entries by id, so play positions,
 * oscillator phases and noise state carry over while voices no longer listed drop out. Mix clears
 * the buffer, lets each voice add its share and advance its own position, and clamps the sum last.
 * One mutex guards the lists, so a Mix sees either the old state or the new one whole.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/UnitRange.h"

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A jump this large between the device's position and the mixer's is a seek, not drift.
constexpr double kSeekSeconds = 0.25;
// RPM changes are smoothed over about this long, so a gear change does not click.
constexpr float kRpmSmoothingSeconds = 0.05f;

}  // namespace

// A zero or negative rate falls back to 48000, because the mixing code divides by it.
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

void AudioMixer::Update(const AudioDevice& device) {
    // Both lists are fetched before the lock is taken, so building them does not hold up Mix.
    const auto voices = device.Voices();
    const auto sounds = device.EngineSounds();
    std::lock_guard lock(mutex_);

    std::vector<ClipVoice> clips;
    clips.reserve(voices.size());
    for (const AudioDevice::VoiceState& state : voices) {
        if (!state.clip) continue;
        auto known =
            std::find_if(clips_.begin(), clips_.end(), [&](const ClipVoice& v) { return v.id == state.id; });
        ClipVoice voice = known != clips_.end() ? *known : ClipVoice{};
        // Positions count frames at the clip's own rate: 2 seconds of a 44100 Hz clip is frame
        // 88200.
        const double wanted = static_cast<double>(state.seconds) * state.clip->SampleRate();
        // Smaller differences keep the mixer's own position, since following the device would make
        // the waveform jump. At 44100 Hz the limit is 11025 frames.
        if (known == clips_.end() ||
            std::abs(voice.frame - wanted) > kSeekSeconds * state.clip->SampleRate()) {
            voice.frame = wanted;
            voice.finished = false;
        }
        voice.id = state.id;
        voice.clip = state.clip;
        voice.volume = state.volume;
        // A negative pitch becomes 0 and holds the voice on one frame; a negative step would index
        // before the clip's start.
        voice.pitch = std::max(state.pitch, 0.0f);
        voice.loop = state.loop;
        voice.paused = state.paused;
        clips.push_back(std::move(voice));
    }
    clips_ = std::move(clips);

    std::vector<EngineVoice> engines;
    for (const auto& sound : sounds) {
        auto known = std::find_if(engines_.begin(), engines_.end(),
                                  [&](const EngineVoice& v) { return v.id == sound->Id(); });
        EngineVoice voice = known != engines_.end() ? *known : EngineVoice{};
        voice.id = sound->Id();
        voice.playing = sound->IsPlaying();
        voice.rpm = sound->Rpm();
        voice.load = std::clamp(sound->Load(), 0.0f, 1.0f);
        // ClampUnit turns a NaN volume into 0 before the device volume scales it.
        voice.volume = ClampUnit(sound->Volume()) * device.Volume();
        engines.push_back(voice);
    }
    engines_ = std::move(engines);
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add to the buffer, so it must start at zero; with no voices the result is silence.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (ClipVoice& voice : clips_)
        MixClip(voice, out, frames);
    for (EngineVoice& voice : engines_)
        MixEngine(voice, out, frames);
    // Clamping waits until all voices are summed: two samples of 0.8 make 1.6, which is cut to 1.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Resamples by linear interpolation. A paused or silent voice returns without moving its frame;
// Update moves it on once it lags the device by more than the seek limit.
void AudioMixer::MixClip(ClipVoice& voice, float* out, int frames) const {
    if (voice.paused || voice.finished || voice.volume <= 0.0f) return;
    const AudioClip& clip = *voice.clip;
    const int length = clip.Frames();
    // An empty clip ends here, before a sample is read or fmod divides by its length.
    if (length == 0) {
        voice.finished = true;
        return;
    }
    // Clip frames per output frame: a 24000 Hz clip at 48000 Hz output and pitch 1.5 steps 0.5 *
    // 1.5 = 0.75.
    const double step = static_cast<double>(clip.SampleRate()) / sampleRate_ * voice.pitch;
    const bool stereo = clip.Channels() >= 2;
    for (int i = 0; i < frames; ++i) {
        if (voice.frame >= length) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            // The remainder keeps the overshoot, so the loop stays in time: frame 100.5 of a
            // 100-frame clip becomes 0.5.
            voice.frame = std::fmod(voice.frame, static_cast<double>(length));
        }
        const int at = static_cast<int>(voice.frame);
        // Frame 10.25 blends 0.75 of frame 10 with 0.25 of frame 11.
        const float mix = static_cast<float>(voice.frame - at);
        // The last frame blends into the first when looping, and into itself otherwise, so no read
        // passes the end.
        const int next = at + 1 < length ? at + 1 : (voice.loop ? 0 : at);
        const float left = clip.Sample(at, 0) * (1.0f - mix) + clip.Sample(next, 0) * mix;
        const float right = stereo ? clip.Sample(at, 1) * (1.0f - mix) + clip.Sample(next, 1) * mix : left;
        out[2 * i] += left * voice.volume;
        out[2 * i + 1] += right * voice.volume;
        voice.frame += step;
    }
}

void AudioMixer::MixEngine(EngineVoice& voice, float* out, int frames) const {
    if (!voice.playing || voice.volume <= 0.0f) return;
    const float rate = static_cast<float>(sampleRate_);
    // The share of the remaining gap closed per sample. At 48000 Hz the time constant is 2400
    // samples, after which about 63% of an RPM jump is covered.
    const float smoothing = 1.0f - std::exp(-1.0f / (kRpmSmoothingSeconds * rate));
    const float target = std::max(voice.rpm, 0.0f);
    // A negative value marks a voice not rendered yet; it starts at the target instead of gliding
    // up to it.
    if (voice.smoothedRpm < 0.0f) voice.smoothedRpm = target;
    for (int i = 0; i < frames; ++i) {
        voice.smoothedRpm += (target - voice.smoothedRpm) * smoothing;
        // Four firings per turn of the crankshaft.
        const double firing = voice.smoothedRpm / 60.0 * 4.0;
        // At 3000 RPM there are 200 firings a second, so at 48000 Hz a cycle takes 240 samples.
        // Wrapping at 1 keeps the phase small and precise however long the engine runs.
        voice.phase = std::fmod(voice.phase + firing / rate, 1.0);
        voice.rumblePhase = std::fmod(voice.rumblePhase + firing * 0.5 / rate, 1.0);
        // The unsigned multiplication wraps by definition, and the state stays in the voice so the
        // noise continues across calls.
        voice.noise = voice.noise * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1.
        const float white = static_cast<float>(voice.noise >> 8) / 8388608.0f - 1.0f;
        const float tone = static_cast<float>(
            0.5 * std::sin(kTwoPi * voice.phase) + 0.25 * std::sin(2.0 * kTwoPi * voice.phase) +
            0.12 * std::sin(3.0 * kTwoPi * voice.phase) + 0.3 * std::sin(kTwoPi * voice.rumblePhase));
        // Load lifts the tone's weight from 0.6 to 1 and the noise's from 0.04 to 0.24. At full
        // load and volume 1 a sample stays within (1.17 + 0.24) * 0.4, about 0.56.
        const float sample =
            (tone * (0.6f + 0.4f * voice.load) + white * (0.04f + 0.2f * voice.load)) * voice.volume * 0.4f;
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
    }
}

}  // namespace engine
