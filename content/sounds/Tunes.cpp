/*
 * Writes music as rows of notes and renders each tune into one clip. Pitches are MIDI numbers and
 * times are beats; Eighths gives a plain row of pitches its timing, and PlayNotes converts both
 * units as it feeds a Synth. A tune first sizes its Synth for sixteen beats, then layers its parts
 * into it, and normalizes and builds last, once everything has been added. Tempo therefore sets a
 * clip's length in seconds: 8 at 120 bpm.
 */
#include "content/sounds/Tunes.h"

#include <array>
#include <string>
#include <vector>

#include "content/sounds/Synth.h"

namespace content {

namespace {

struct Note {
    float beat;
    float beats;
    int midi;
};

// The tone comes in by value, so its pitch can be overwritten for each note without touching the
// caller's copy. Any pitch the caller sets is lost, which is why the tunes below pass 0. At 120
// bpm a note at beat 4 lasting 2 beats starts at 2 s and runs for 1 s.
void PlayNotes(Synth& synth, float bpm, const std::vector<Note>& notes, Tone tone) {
    const float beatSeconds = 60.0f / bpm;
    for (const Note& note : notes) {
        tone.hzFrom = Synth::MidiHz(note.midi);
        tone.hzTo = 0.0f;
        synth.Add(note.beat * beatSeconds, note.beats * beatSeconds, tone);
    }
}

// Eighth notes over four bars of four beats; -1 rests.
std::vector<Note> Eighths(const std::vector<int>& notes, float beats = 0.5f) {
    std::vector<Note> out;
    // A rest adds no note but still advances i, so what follows keeps its place: index 3 starts at
    // beat 1.5. `beats` changes how long a note sounds, not the spacing.
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i] >= 0) out.push_back({static_cast<float>(i) * 0.5f, beats, notes[i]});
    return out;
}

void Drums(Synth& synth, float bpm, int bars, std::uint32_t seed) {
    const float beat = 60.0f / bpm;
    const Tone kick{Wave::Sine, 150.0f, 45.0f, 0.8f, {0.001f, 0.05f, 0.5f, 0.1f}};
    const Tone body{Wave::Triangle, 190.0f, 160.0f, 0.2f, {0.001f, 0.03f, 0.3f, 0.04f}};
    for (int b = 0; b < bars * 4; ++b) {
        const float at = static_cast<float>(b) * beat;
        synth.Add(at, 0.18f, kick);
        if (b % 2 == 1) {
            synth.AddNoise(at, 0.15f, 0.35f, {0.001f, 0.04f, 0.4f, 0.1f}, 0.6f,
                           seed + static_cast<std::uint32_t>(b));
            synth.Add(at, 0.08f, body);
        }
        // Half a beat late, this falls between the kicks. With seed 11 these bursts use seeds 77
        // to 92 and the ones above 12 to 26, so none repeats another's noise seed.
        synth.AddNoise(at + beat * 0.5f, 0.04f, 0.12f, {0.001f, 0.0f, 1.0f, 0.03f}, 1.0f,
                       seed * 7u + static_cast<std::uint32_t>(b));
    }
}

struct Track {
    float bpm;
    std::array<int, 4> roots;
    std::vector<int> lead;
    Wave leadWave;
    std::uint32_t seed;
};

}  // namespace

engine::AudioClipRef MenuTune() {
    constexpr float bpm = 120.0f;
    Synth synth(16 * 60.0f / bpm);
    const std::array<std::array<int, 3>, 4> chords = {
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, 4> bass = {48, 45, 41, 43};
    std::vector<Note> pad;
    std::vector<Note> low;
    for (int bar = 0; bar < 4; ++bar) {
        const float at = static_cast<float>(bar) * 4.0f;
        for (int note : chords[static_cast<std::size_t>(bar)])
            pad.push_back({at, 4.0f, note});
        low.push_back({at, 2.0f, bass[static_cast<std::size_t>(bar)]});
        low.push_back({at + 2.0f, 2.0f, bass[static_cast<std::size_t>(bar)] + 12});
    }
    PlayNotes(synth, bpm, pad, {Wave::Triangle, 0, 0, 0.12f, {0.3f, 0.5f, 0.7f, 0.4f}});
    PlayNotes(synth, bpm, low, {Wave::Sine, 0, 0, 0.35f, {0.01f, 0.3f, 0.6f, 0.2f}});
    const std::vector<int> melody = {76, 79, 84, 79, 76, 74, 76, 79, 81, 84, 88, 84, 81, 79, 81, 84,
                                     77, 81, 84, 81, 79, 77, 76, 77, 79, 83, 86, 83, 79, 77, 74, 71};
    PlayNotes(synth, bpm, Eighths(melody, 0.45f),
              {Wave::Square, 0, 0, 0.08f, {0.005f, 0.1f, 0.5f, 0.08f}, 5.0f, 0.004f});
    synth.Normalize(0.8f);
    return std::move(synth).Build("MenuMusic");
}

engine::AudioClipRef RaceTrack(int index) {
    static const Track tracks[] = {
        {140.0f,
         {45, 41, 48, 43},
         {69, -1, 72, 69, 76, -1, 74, 72, 65, -1, 69, 72, 77, 76, 74, 72,
          72, -1, 76, 72, 79, -1, 76, 74, 67, -1, 71, 74, 79, 78, 76, 74},
         Wave::Square,
         11u},
        {150.0f,
         {40, 36, 38, 35},
         {64, 67, 71, 67, 76, 71, 67, 64, 60, 64, 67, 72, 76, 72, 67, 64,
          62, 66, 69, 74, 78, 74, 69, 66, 59, 63, 66, 71, 75, 71, 66, 63},
         Wave::Saw,
         23u},
        {132.0f,
         {38, 46, 41, 45},
         {74, -1, -1, 77, -1, 81, 79, 77, 70, -1, -1, 74, -1, 77, 74, 70,
          72, -1, -1, 77, -1, 81, 84, 81, 73, -1, 76, -1, 79, 76, 73, 69},
         Wave::Triangle,
         37u},
    };
    // A negative index gets the first track and a large one wraps around: 4 plays tracks[1].
    const Track& track = tracks[index < 0 ? 0 : index % 3];
    Synth synth(16 * 60.0f / track.bpm);
    Drums(synth, track.bpm, 4, track.seed);
    std::vector<int> bass;
    // Eight eighths on each root make 32 entries, as long as the lead row. The fourth and eighth
    // jump an octave: root 45 gives 45, 45, 45, 57, twice.
    for (int root : track.roots)
        for (int eighth = 0; eighth < 8; ++eighth)
            bass.push_back(root + (eighth % 4 == 3 ? 12 : 0));
    PlayNotes(synth, track.bpm, Eighths(bass, 0.4f), {Wave::Saw, 0, 0, 0.22f, {0.003f, 0.08f, 0.5f, 0.05f}});
    PlayNotes(synth, track.bpm, Eighths(track.lead, 0.45f),
              {track.leadWave, 0, 0, 0.12f, {0.005f, 0.1f, 0.6f, 0.06f}, 6.0f, 0.005f});
    synth.Normalize(0.8f);
    return std::move(synth).Build("RaceMusic" + std::to_string(index + 1));
}

}  // namespace content
