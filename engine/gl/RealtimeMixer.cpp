/*
 * Mixes the game's clips and engine sounds into interleaved stereo on the audio thread without
 * locking. The game thread fills a snapshot in its own slot and swaps it into the middle; the
 * mixing call swaps the middle out when it is marked fresh, and otherwise goes on with the one it
 * has. Snapshots say what should sound, while the voices on the audio side remember play position,
 * gain and filter state between buffers and are matched to the snapshot by id.
 */
#include "engine/gl/RealtimeMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/EngineSound.h"
#include "engine/audio/UnitRange.h"

namespace engine::gl {

namespace {

// How far a voice may stray from the device's clock before it jumps there; for a 48000 Hz clip
// this is 12000 frames.
constexpr double kSeekSeconds = 0.25;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// RPM follows the car over about this long, so a gear change sweeps instead of clicking.
constexpr float kRpmSeconds = 0.05f;
// The mean of one firing's decaying pulse, taken off so the engine adds no offset.
const float kPulseMean = (1.0f - std::exp(-6.0f)) / 6.0f;

}  // namespace

RealtimeMixer::RealtimeMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

void RealtimeMixer::Publish(const AudioDevice& device) {
    Snapshot& snapshot = slots_[static_cast<std::size_t>(back_)];
    auto& clips = keptClips_[static_cast<std::size_t>(back_)];
    auto& sounds = keptSounds_[static_cast<std::size_t>(back_)];
    // This slot is the writer's alone: the audio thread holds another one, so dropping these is safe.
    clips.clear();
    sounds.clear();
    snapshot.clipCount = 0;
    for (const AudioDevice::VoiceState& voice : device.Voices()) {
        // An empty clip must not get through: MixClip wraps by the clip's length and reads its
        // last frame.
        if (!voice.clip || voice.clip->Frames() == 0 || snapshot.clipCount == MaxClipVoices) continue;
        snapshot.clips[static_cast<std::size_t>(snapshot.clipCount++)] = {
            voice.id,   voice.clip.get(), voice.seconds, ClampUnit(voice.volume), std::max(voice.pitch, 0.0f),
            voice.loop, voice.paused};
        // The snapshot holds bare pointers; this reference keeps the clip alive until the slot is
        // back with the writer and is filled again.
        clips.push_back(voice.clip);
    }
    snapshot.engineCount = 0;
    for (auto& sound : device.EngineSounds()) {
        if (snapshot.engineCount == MaxEngineVoices) break;
        snapshot.engines[static_cast<std::size_t>(snapshot.engineCount)] = sound.get();
        snapshot.engineIds[static_cast<std::size_t>(snapshot.engineCount)] = sound->Id();
        ++snapshot.engineCount;
        // Moving empties `sound`, so its pointer and id are taken before this.
        sounds.push_back(std::move(sound));
    }
    snapshot.listenerVolume = device.Volume();
    // Counts up before use, because Mix takes a serial of 0 to mean that nothing has been
    // published.
    snapshot.serial = ++serial_;
    // Trades the filled slot for the one in the middle, so the three slots always have distinct
    // holders. With back 0 and middle 1, the middle becomes 0 marked fresh and 1 is written next.
    // A snapshot not yet picked up is simply replaced by the newer one.
    back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & ~kFresh;
}

// `out` must have room for two floats per frame; whatever it held is overwritten.
void RealtimeMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    // Without the fresh mark the middle holds an older slot, so swapping then would bring back a
    // past state.
    if (middle_.load(std::memory_order_acquire) & kFresh) {
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & ~kFresh;
        framesSinceSnapshot_ = 0.0;
    }
    const Snapshot& snapshot = slots_[static_cast<std::size_t>(front_)];
    if (snapshot.serial == 0) return;

    std::array<bool, MaxClipVoices> seen{};
    for (int i = 0; i < snapshot.clipCount; ++i) {
        const ClipState& state = snapshot.clips[static_cast<std::size_t>(i)];
        int slot = -1;
        int free = -1;
        for (int v = 0; v < MaxClipVoices; ++v) {
            const ClipVoice& voice = clipVoices_[static_cast<std::size_t>(v)];
            if (voice.used && voice.id == state.id) {
                slot = v;
                break;
            }
            if (!voice.used && free < 0 && !seen[static_cast<std::size_t>(v)]) free = v;
        }
        if (slot < 0) {
            // Slots of sounds that have ended are freed after this loop, so a sound that finds
            // none now can start in a later buffer.
            if (free < 0) continue;
            slot = free;
            ClipVoice& fresh = clipVoices_[static_cast<std::size_t>(slot)];
            fresh = {};
            fresh.id = state.id;
            fresh.used = true;
            // Positions count in the clip's own frames: 1.5 seconds into a 44100 Hz clip is frame
            // 66150.
            fresh.frame = state.seconds * state.clip->SampleRate();
            // Starting at the full volume keeps the attack of a new sound from being faded in.
            fresh.gain = state.volume;
        }
        seen[static_cast<std::size_t>(slot)] = true;
        MixClip(state, clipVoices_[static_cast<std::size_t>(slot)], out, frames, framesSinceSnapshot_);
    }
    for (int v = 0; v < MaxClipVoices; ++v)
        if (!seen[static_cast<std::size_t>(v)]) clipVoices_[static_cast<std::size_t>(v)].used = false;

    std::array<bool, MaxEngineVoices> engineSeen{};
    for (int i = 0; i < snapshot.engineCount; ++i) {
        const std::uint64_t id = snapshot.engineIds[static_cast<std::size_t>(i)];
        int slot = -1;
        for (int v = 0; v < MaxEngineVoices && slot < 0; ++v)
            if (engineVoices_[static_cast<std::size_t>(v)].used &&
                engineVoices_[static_cast<std::size_t>(v)].id == id)
                slot = v;
        // A new engine takes a free slot only after the search above has failed, so a known one
        // keeps its phase and filter state.
        for (int v = 0; v < MaxEngineVoices && slot < 0; ++v)
            if (!engineVoices_[static_cast<std::size_t>(v)].used &&
                !engineSeen[static_cast<std::size_t>(v)]) {
                slot = v;
                engineVoices_[static_cast<std::size_t>(v)] = {};
                engineVoices_[static_cast<std::size_t>(v)].id = id;
                engineVoices_[static_cast<std::size_t>(v)].used = true;
            }
        if (slot < 0) continue;
        engineSeen[static_cast<std::size_t>(slot)] = true;
        MixEngine(*snapshot.engines[static_cast<std::size_t>(i)], snapshot.listenerVolume,
                  engineVoices_[static_cast<std::size_t>(slot)], out, frames);
    }
    for (int v = 0; v < MaxEngineVoices; ++v)
        if (!engineSeen[static_cast<std::size_t>(v)]) engineVoices_[static_cast<std::size_t>(v)].used = false;

    // Limits the sum only after every voice has been added, so the order of the voices does not
    // matter.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Advanced after mixing, so MixClip sees the time passed up to the start of its buffer.
    framesSinceSnapshot_ += frames;
}

void RealtimeMixer::MixClip(const ClipState& state, ClipVoice& voice, float* out, int frames,
                            double sinceSnapshot) {
    const AudioClip& clip = *state.clip;
    const double length = clip.Frames();
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz mixer gives 1.
    const double step = static_cast<double>(clip.SampleRate()) / sampleRate_ * state.pitch;
    // Where the device's clock says the clip is by now; far from our own place means the game moved it.
    double expected = state.seconds * clip.SampleRate() + (state.paused ? 0.0 : sinceSnapshot * step);
    double apart = std::abs(voice.frame - expected);
    if (state.loop) {
        expected = std::fmod(expected, length);
        apart = std::abs(std::fmod(voice.frame, length) - expected);
        // On a loop the short way round counts: in 1000 frames, places 990 and 10 are 20 apart,
        // not 980.
        apart = std::min(apart, length - apart);
    }
    // Smaller differences are left alone, since each jump would be heard. This comes before the
    // pause check, so a paused clip can be moved, and it lets a finished one play again after a
    // rewind.
    if (apart > kSeekSeconds * clip.SampleRate()) {
        voice.frame = expected;
        voice.finished = false;
    }
    if (state.paused || voice.finished) return;
    const float* samples = clip.Samples().data();
    const int channels = clip.Channels();
    const int last = clip.Frames() - 1;
    // The volume glides over the buffer instead of stepping, which would click.
    const float from = voice.gain;
    const float to = state.volume;
    for (int i = 0; i < frames; ++i) {
        if (voice.frame >= length) {
            if (!state.loop) {
                voice.finished = true;
                break;
            }
            // The remainder also copes with a step longer than the whole clip, where one
            // subtraction would not be enough.
            voice.frame = std::fmod(voice.frame, length);
        }
        const int at = static_cast<int>(voice.frame);
        // The last frame blends into the first on a loop and into itself otherwise, so nothing is
        // read past the end.
        const int next = at < last ? at + 1 : (state.loop ? 0 : at);
        const auto mix = static_cast<float>(voice.frame - at);
        const float* a = samples + static_cast<std::ptrdiff_t>(at) * channels;
        const float* b = samples + static_cast<std::ptrdiff_t>(next) * channels;
        const float left = a[0] + (b[0] - a[0]) * mix;
        const float right = channels >= 2 ? a[1] + (b[1] - a[1]) * mix : left;
        // Using i + 1 makes the last frame land exactly on the new volume: over 4 frames from 0 to
        // 1 the gains are 0.25, 0.5, 0.75 and 1.
        const float gain = from + (to - from) * (static_cast<float>(i + 1) / static_cast<float>(frames));
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        voice.frame += step;
    }
    voice.gain = to;
}

void RealtimeMixer::MixEngine(const EngineSound& sound, float listener, EngineVoice& voice, float* out,
                              int frames) {
    // Each parameter is read once per mix, straight from the game's atomics.
    const bool playing = sound.IsPlaying();
    const float rpm = std::isnan(sound.Rpm()) ? 0.0f : std::clamp(sound.Rpm(), 0.0f, 20000.0f);
    const float load = ClampUnit(sound.Load());
    const float target = playing ? ClampUnit(sound.Volume()) * ClampUnit(listener) : 0.0f;
    // Both must be silent: an engine that has just stopped still has its old gain and fades out
    // over this buffer.
    if (target <= 0.0f && voice.gain <= 0.0f) return;
    const auto rate = static_cast<float>(sampleRate_);
    // A negative value marks a voice that has not sounded yet; it starts at the current speed
    // instead of sweeping up to it.
    if (voice.rpm < 0.0f) voice.rpm = rpm;
    // The share of the gap closed per sample, about 1/2400 at 48000 Hz, which covers some 63
    // percent in kRpmSeconds.
    const float follow = 1.0f - std::exp(-1.0f / (kRpmSeconds * rate));
    const float from = voice.gain;
    for (int i = 0; i < frames; ++i) {
        voice.rpm += (rpm - voice.rpm) * follow;
        // A V8 fires four times per turn; the phase runs over two firings for the uneven rumble below them.
        const float firings = voice.rpm / 60.0f * 4.0f;
        // At 3000 RPM there are 200 firings a second, so at 48000 Hz the phase grows by about
        // 0.0042 per sample.
        voice.phase += static_cast<double>(firings / rate);
        if (voice.phase >= 2.0) voice.phase -= 2.0;
        const auto phase = static_cast<float>(voice.phase);
        const float x = phase - std::floor(phase);
        const float pulse = std::exp(-6.0f * x) - kPulseMean;
        // One full wave over the two firings of the phase, so it meets itself without a step when
        // the phase wraps at 2.
        const float rumble = std::sin(std::numbers::pi_v<float> * phase);
        const float overtone = std::sin(kTwoPi * 3.0f * x) * std::exp(-3.0f * x);
        voice.noise = voice.noise * 1664525u + 1013904223u;
        // Centres the noise on zero: a shifted value of 0 gives -1 and 8388608 gives 0.
        const float white = static_cast<float>(voice.noise >> 8) / 8388608.0f - 1.0f;
        // Load shifts the blend from rumble to hiss: from none to full, the rumble falls from 0.35
        // to 0.2, the overtone rises from 0.15 to 0.4 and the noise from 0.04 to 0.26.
        const float raw = pulse * 0.9f + rumble * (0.35f - 0.15f * load) + overtone * (0.15f + 0.25f * load) +
                          white * (0.04f + 0.22f * load);
        // The exhaust opens up with revs and throttle.
        const float cutoff = 300.0f + voice.rpm * 0.35f + load * 1800.0f;
        // A one-pole low-pass whose factor stays between 0 and 1, so it cannot overshoot. At 3000
        // RPM and full load the cutoff is 300 + 1050 + 1800 = 3150 Hz.
        voice.lowPass += (raw - voice.lowPass) * (1.0f - std::exp(-kTwoPi * cutoff / rate));
        const float gain = from + (target - from) * (static_cast<float>(i + 1) / static_cast<float>(frames));
        const float sample = voice.lowPass * gain * 0.45f;
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
    }
    voice.gain = target;
}

}  // namespace engine::gl
