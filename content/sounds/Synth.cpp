/*
 * Mixes tones and noise into a buffer of samples whose length is fixed at construction. Each Add
 * or AddNoise sums onto what is there and drops whatever runs past the end, so layers may overlap
 * in any order. Normalize belongs after the last layer, and Build ends the work by moving the
 * samples into a clip.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Phase counts cycles, not radians, and only its fraction matters: 2.25 reads as 0.25, the crest
// of a sine. Square and saw are held to 0.7 and 0.8.
float Oscillate(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * cycle));
        case Wave::Square:
            return cycle < 0.5 ? 0.7f : -0.7f;
        case Wave::Saw:
            return static_cast<float>(2.0 * cycle - 1.0) * 0.8f;
        case Wave::Triangle:
            return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    }
    return 0.0f;
}

}  // namespace

// A negative length gives an empty buffer, and part samples are dropped: 0.05 s is 1102 samples.
Synth::Synth(float seconds)
    : samples_(static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f) {}

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz.
float Synth::MidiHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// With a decay of 0.08 s to 0.3 after a 0.002 s attack, the level at 0.042 s is 0.65. The release
// multiplies whatever level is current. Zero times skip their branch, so nothing divides by zero.
float Synth::Level(const Envelope& e, float t, float seconds) {
    float level = e.sustain;
    if (t < e.attackSeconds) {
        level = t / e.attackSeconds;
    } else if (t < e.attackSeconds + e.decaySeconds) {
        level = 1.0f + (e.sustain - 1.0f) * (t - e.attackSeconds) / e.decaySeconds;
    }
    const float left = seconds - t;
    if (left < e.releaseSeconds) level *= std::max(0.0f, left / e.releaseSeconds);
    return level;
}

void Synth::Add(float startSeconds, float seconds, const Tone& tone) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, startSeconds) * kSampleRate);
    const auto count = static_cast<std::size_t>(seconds * kSampleRate);
    if (tone.hzFrom <= 0.0f) return;
    const float hzTo = tone.hzTo > 0.0f ? tone.hzTo : tone.hzFrom;
    // Most notes hold their pitch: a ratio of one gives the start pitch at every step without the power.
    const float glide = hzTo / tone.hzFrom;
    // Phase is summed step by step, since computing it from time and a changing pitch would make
    // the wave jump.
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float along = seconds > 0.0f ? t / seconds : 0.0f;
        float hz = glide == 1.0f ? tone.hzFrom : tone.hzFrom * std::pow(glide, along);
        if (tone.vibratoHz > 0.0f)
            hz *= 1.0f + tone.vibratoDepth * static_cast<float>(std::sin(kTwoPi * tone.vibratoHz * t));
        samples_[first + i] += Oscillate(tone.wave, phase) * tone.gain * Level(tone.envelope, t, seconds);
        phase += static_cast<double>(hz) / kSampleRate;
    }
}

void Synth::AddNoise(float startSeconds, float seconds, float gain, const Envelope& envelope,
                     float brightness, std::uint32_t seed) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, startSeconds) * kSampleRate);
    const auto count = static_cast<std::size_t>(seconds * kSampleRate);
    const float pass = std::clamp(brightness, 0.001f, 1.0f);
    // This generator would stay at zero forever if started there.
    std::uint32_t state = seed ? seed : 1u;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly and map to -1 up to just under 1.
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        filtered += (white - filtered) * pass;
        const float t = static_cast<float>(i) / kSampleRate;
        samples_[first + i] += filtered * gain * Level(envelope, t, seconds);
    }
}

void Synth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer has no peak to scale from and is left as it is.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples_)
        s *= scale;
}

// Callable only on an expiring Synth, because its samples are moved out.
engine::AudioClipRef Synth::Build(std::string name) && {
    return engine::AudioClip::FromSamples(std::move(name), kSampleRate, 1, std::move(samples_));
}

}  // namespace content
