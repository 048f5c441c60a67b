#pragma once
// A small synthesiser for the game's sounds: oscillators with pitch glides and vibrato, filtered noise and
// note envelopes mixed into one mono buffer. Everything is computed from the arguments alone (the noise has
// its own seed), so a sound comes out the same on every run and machine.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

enum class Wave { Sine, Square, Saw, Triangle };

// Attack and decay (to the sustain level) from the note's start; the release ends the note at silence.
struct Envelope {
    float attackSeconds = 0.005f;
    float decaySeconds = 0.0f;
    float sustain = 1.0f;
    float releaseSeconds = 0.01f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float hzFrom = 440.0f;
    // The pitch glides exponentially to hzTo over the note; equal to hzFrom (or 0) for a steady pitch.
    float hzTo = 0.0f;
    float gain = 0.5f;
    Envelope envelope;
    // Vibrato: the pitch swings by `vibratoDepth` (a fraction of it) `vibratoHz` times a second.
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;
};

class Synth {
public:
    static constexpr int kSampleRate = 22050;

    explicit Synth(float seconds);

    void Add(float startSeconds, float seconds, const Tone& tone);
    // White noise through a one-pole low-pass: `brightness` 1 passes everything, near 0 only a rumble.
    void AddNoise(float startSeconds, float seconds, float gain, const Envelope& envelope, float brightness,
                  std::uint32_t seed);
    // Scales the whole buffer so that its loudest sample is `peak`.
    void Normalize(float peak);

    float Seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    engine::AudioClipRef Build(std::string name) &&;

    static float MidiHz(int note);

private:
    static float Level(const Envelope& envelope, float t, float seconds);
    std::vector<float> samples_;
};

}  // namespace content
