/*
 * Each function makes one effect by mixing tones and noise into a Synth buffer, scaling the mix to
 * a chosen peak and turning it into a named clip. Scaling comes last because the layers add up, so
 * the gains set only the balance between layers. The sound library looks clips up by the names
 * given here, so a renamed clip must be renamed there too. Noise seeds are fixed numbers, which
 * keeps every sound the same from run to run.
 */
#include "content/sounds/Effects.h"

#include <string>

#include "content/sounds/Synth.h"

namespace content {

namespace {

// Notes that start and stop at once: for loops, whose ends must meet.
constexpr Envelope kFlat{0.0f, 0.0f, 1.0f, 0.0f};

void HornTones(Synth& synth, float at, float seconds, const Envelope& envelope) {
    // A car horn: two reedy tones a major third apart.
    synth.Add(at, seconds, {Wave::Square, 400.0f, 0.0f, 0.3f, envelope});
    synth.Add(at, seconds, {Wave::Saw, 500.0f, 0.0f, 0.25f, envelope});
}

}  // namespace

engine::AudioClipRef ButtonClick() {
    Synth synth(0.05f);
    // The square drops from 1800 to 1200 Hz in 40 ms over a steady 900 Hz sine; a second pitch of
    // 0 means no glide. Both end before the 50 ms buffer does, so the click closes in silence.
    synth.Add(0.0f, 0.04f, {Wave::Square, 1800.0f, 1200.0f, 0.4f, {0.001f, 0.01f, 0.5f, 0.02f}});
    synth.Add(0.0f, 0.03f, {Wave::Sine, 900.0f, 0.0f, 0.4f, {0.001f, 0.0f, 1.0f, 0.02f}});
    synth.Normalize(0.7f);
    return std::move(synth).Build("Button");
}

engine::AudioClipRef Horn() {
    // 0.5 s holds whole cycles of both tones, so the loop is seamless.
    Synth synth(0.5f);
    // In half a second the tones make 400 * 0.5 = 200 and 500 * 0.5 = 250 cycles. A change of
    // length or pitch must keep both whole, or the loop will click.
    HornTones(synth, 0.0f, 0.5f, kFlat);
    synth.Normalize(0.7f);
    return std::move(synth).Build("Horn");
}

engine::AudioClipRef DoubleHorn() {
    Synth synth(0.6f);
    // Unlike the looping horn, these beeps need a short attack and release to avoid clicks. They
    // sound from 0 to 0.22 s and from 0.32 to 0.58 s, a pause of 0.1 s.
    const Envelope beep{0.01f, 0.0f, 1.0f, 0.03f};
    HornTones(synth, 0.0f, 0.22f, beep);
    HornTones(synth, 0.32f, 0.26f, beep);
    synth.Normalize(0.8f);
    return std::move(synth).Build("DoubleHorn");
}

engine::AudioClipRef PoliceSiren() {
    // One slow wail per loop: the pitch swings 900 Hz +-33 % once in 2 s, which ends on a whole cycle.
    Synth synth(2.0f);
    // The swing takes the pitch from 603 to 1197 Hz and averages out over its full period, so the
    // tone makes 900 * 2 = 1800 whole cycles. The square layer uses the same pitch and swing to
    // stay in step.
    synth.Add(0.0f, 2.0f, {Wave::Sine, 900.0f, 0.0f, 0.5f, kFlat, 0.5f, 0.33f});
    synth.Add(0.0f, 2.0f, {Wave::Square, 900.0f, 0.0f, 0.08f, kFlat, 0.5f, 0.33f});
    synth.Normalize(0.7f);
    return std::move(synth).Build("PoliceSiren");
}

engine::AudioClipRef Collision() {
    Synth synth(0.35f);
    synth.AddNoise(0.0f, 0.3f, 0.8f, {0.002f, 0.08f, 0.3f, 0.2f}, 0.4f, 101u);
    synth.Add(0.0f, 0.25f, {Wave::Sine, 90.0f, 50.0f, 0.8f, {0.002f, 0.05f, 0.6f, 0.15f}});
    synth.Normalize(0.9f);
    return std::move(synth).Build("Collision");
}

engine::AudioClipRef Crash() {
    Synth synth(1.3f);
    synth.AddNoise(0.0f, 1.2f, 0.8f, {0.002f, 0.3f, 0.4f, 0.8f}, 0.5f, 202u);
    // The low brightness leaves a rumble under the brighter burst above; the filter also weakens
    // it, hence the higher gain. Its own seed keeps it from repeating the same noise.
    synth.AddNoise(0.0f, 1.2f, 1.0f, {0.002f, 0.4f, 0.5f, 0.6f}, 0.05f, 203u);
    synth.Add(0.0f, 0.5f, {Wave::Sine, 70.0f, 35.0f, 0.9f, {0.002f, 0.1f, 0.6f, 0.3f}});
    // These pitches are not multiples of one another, so they ring like struck metal rather than a
    // chord; each sags by 3 %, the first from 1230 to about 1193 Hz.
    const float rings[] = {1230.0f, 1710.0f, 2390.0f};
    for (float hz : rings)
        synth.Add(0.02f, 0.7f, {Wave::Triangle, hz, hz * 0.97f, 0.12f, {0.002f, 0.2f, 0.3f, 0.4f}});
    synth.Normalize(0.95f);
    return std::move(synth).Build("Crash");
}

engine::AudioClipRef CrashLanding() {
    Synth synth(0.6f);
    synth.Add(0.0f, 0.35f, {Wave::Sine, 110.0f, 40.0f, 0.9f, {0.002f, 0.08f, 0.5f, 0.2f}});
    synth.AddNoise(0.0f, 0.5f, 0.5f, {0.002f, 0.1f, 0.4f, 0.3f}, 0.2f, 301u);
    // Three short, bright bursts sound over the tail of the impact; the last ends at 0.45 s,
    // before the main noise does at 0.5 s.
    const float debris[] = {0.15f, 0.28f, 0.4f};
    for (int i = 0; i < 3; ++i)
        synth.AddNoise(debris[i], 0.05f, 0.25f, {0.001f, 0.0f, 1.0f, 0.04f}, 0.8f,
                       310u + static_cast<std::uint32_t>(i));
    synth.Normalize(0.9f);
    return std::move(synth).Build("CrashLanding");
}

engine::AudioClipRef Overtake(int index) {
    // Negative indices give the first variation and large ones wrap: 4 becomes 1, which is built
    // as "Overtake2".
    const int i = index < 0 ? 0 : index % 3;
    const float seconds = 0.5f + 0.1f * static_cast<float>(i);
    Synth synth(seconds);
    // The sound swells for 45 % of its length and fades over the last 50 %, so the loudest moment
    // falls just before the middle whatever the length.
    const Envelope swell{seconds * 0.45f, 0.0f, 1.0f, seconds * 0.5f};
    synth.AddNoise(0.0f, seconds, 0.6f, swell, 0.12f + 0.04f * static_cast<float>(i),
                   401u + static_cast<std::uint32_t>(i));
    synth.AddNoise(0.0f, seconds, 0.25f, swell, 0.5f, 411u + static_cast<std::uint32_t>(i));
    synth.Add(0.0f, seconds, {Wave::Sine, 320.0f + 40.0f * static_cast<float>(i), 140.0f, 0.15f, swell});
    synth.Normalize(0.8f);
    return std::move(synth).Build("Overtake" + std::to_string(i + 1));
}

engine::AudioClipRef SharpTurn(int index) {
    // Wraps like Overtake, over two variations: 0.7 s at 1100 Hz or 0.6 s at 950 Hz.
    const int i = index < 0 ? 0 : index % 2;
    const float seconds = 0.7f - 0.1f * static_cast<float>(i);
    const float hz = i == 0 ? 1100.0f : 950.0f;
    Synth synth(seconds);
    const Envelope screech{0.03f, 0.1f, 0.8f, 0.2f};
    // The two layers waver at different rates, 7 and 9 times a second, so they drift against each
    // other.
    synth.Add(0.0f, seconds, {Wave::Saw, hz, hz * 0.92f, 0.25f, screech, 7.0f, 0.03f});
    synth.Add(0.0f, seconds, {Wave::Square, hz * 1.5f, 0.0f, 0.1f, screech, 9.0f, 0.02f});
    synth.AddNoise(0.0f, seconds, 0.15f, screech, 0.9f, 501u + static_cast<std::uint32_t>(i));
    synth.Normalize(0.7f);
    return std::move(synth).Build("SharpTurn" + std::to_string(i + 1));
}

engine::AudioClipRef BrakeSqueal() {
    Synth synth(0.8f);
    const Envelope squeal{0.05f, 0.1f, 0.8f, 0.25f};
    synth.Add(0.0f, 0.8f, {Wave::Triangle, 2300.0f, 2100.0f, 0.35f, squeal, 12.0f, 0.01f});
    synth.AddNoise(0.0f, 0.8f, 0.1f, squeal, 0.5f, 601u);
    synth.Normalize(0.6f);
    return std::move(synth).Build("BrakeSqueal");
}

engine::AudioClipRef Coin() {
    Synth synth(0.36f);
    // The release of 0.12 s is longer than the first note of 0.09 s, so that note is already
    // fading when it starts and gives way to the second, which enters at 0.08 s.
    const Envelope ding{0.002f, 0.05f, 0.6f, 0.12f};
    synth.Add(0.0f, 0.09f, {Wave::Sine, 988.0f, 0.0f, 0.5f, ding});
    synth.Add(0.0f, 0.09f, {Wave::Square, 988.0f, 0.0f, 0.06f, ding});
    synth.Add(0.08f, 0.27f, {Wave::Sine, 1319.0f, 0.0f, 0.5f, ding});
    synth.Add(0.08f, 0.27f, {Wave::Square, 1319.0f, 0.0f, 0.06f, ding});
    synth.Normalize(0.8f);
    return std::move(synth).Build("Coin");
}

engine::AudioClipRef Coin2() {
    Synth synth(0.46f);
    const Envelope ding{0.002f, 0.05f, 0.6f, 0.1f};
    const float notes[] = {1319.0f, 1661.0f, 1976.0f};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.08f * static_cast<float>(i);
        // The last note is held: it starts at 0.16 s and ends at 0.45 s, just inside the buffer.
        const float seconds = i == 2 ? 0.29f : 0.1f;
        synth.Add(at, seconds, {Wave::Sine, notes[i], 0.0f, 0.45f, ding});
        synth.Add(at, seconds, {Wave::Triangle, notes[i] * 2.0f, 0.0f, 0.08f, ding});
    }
    synth.Normalize(0.8f);
    return std::move(synth).Build("Coin2");
}

engine::AudioClipRef WheelSpin() {
    Synth synth(0.9f);
    const Envelope spin{0.05f, 0.2f, 0.8f, 0.3f};
    // The glide is exponential, so halfway through the pitch is about 144 Hz, not the 170 Hz of a
    // straight line.
    synth.Add(0.0f, 0.9f, {Wave::Saw, 80.0f, 260.0f, 0.3f, spin});
    synth.AddNoise(0.0f, 0.9f, 0.3f, spin, 0.3f, 701u);
    synth.Normalize(0.8f);
    return std::move(synth).Build("WheelSpin");
}

}  // namespace content
