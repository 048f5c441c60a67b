/*
 * Checks that WAV bytes become clips with the right samples, and that the mixer turns the device's
 * playing sounds into stereo output. The reader's test builds small files in memory with a helper,
 * so that each header field can be set wrong on purpose. The mixer's test reuses one output buffer
 * and judges it by two measures, its energy and how often the wave changes side. After a change to
 * a source or engine sound, the mixer has to be updated from the device before it mixes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int bytes) {
        // Lowest byte first, as RIFF wants it, whatever the byte order of the machine.
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Byte by byte: g++ 12 at -O2 takes a range insert into the empty vector for an overflow that is none
    // (-Wstringop-overflow) and fails the release build.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put(static_cast<std::uint32_t>(36 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(static_cast<std::uint32_t>(format), 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, followed by bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4.
    put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClipTest, ReadsTheWavEncodingsItTakesAndRejectsTheRest) {
    std::string error;
    // 16-bit stereo: one frame of (half, minus full).
    auto clip = engine::AudioClip::ParseWav("pcm16", Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0x80}), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 1);
    // The bytes 00 40 are 0x4000, 16384 of 32768, so 0.5; 00 80 is -32768, the lowest value, so
    // -1.
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -1.0f);

    // 8-bit samples are unsigned with silence at 128, so 192 reads as 64 / 128 = 0.5.
    clip = engine::AudioClip::ParseWav("pcm8", Wav(1, 1, 8000, 8, {128, 192, 0}), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 8000.0f);

    float value = -0.25f;
    std::vector<std::uint8_t> bytes(4);
    // Copies the float's bytes as they are; format 3 marks the samples as floating point.
    std::memcpy(bytes.data(), &value, 4);
    clip = engine::AudioClip::ParseWav("float", Wav(3, 1, 48000, 32, bytes), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), -0.25f);

    struct Bad {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The header still promises four data bytes, but only two are left after the cut.
    auto truncated = Wav(1, 1, 8000, 16, {0, 0, 0, 0});
    truncated.pop_back();
    truncated.pop_back();
    const Bad bad[] = {
        {{'n', 'o', 'p', 'e'}, "not a RIFF/WAVE file"},
        {truncated, "runs past the end"},
        {Wav(1, 1, 8000, 12, {0, 0}), "unsupported encoding"},
        {Wav(1, 0, 8000, 16, {0, 0}), "unsupported layout"},
    };
    // Each reason differs from the others, so a message left in error by the case before cannot
    // pass for this one.
    for (const Bad& b : bad) {
        EXPECT_EQ(engine::AudioClip::ParseWav("bad", b.bytes, error), nullptr) << b.reason;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
    std::string logged;
    // A missing file gives no clip and a log line with its path. The sink refers to a local
    // string, so it is removed straight after.
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { logged = line; });
    EXPECT_EQ(engine::AudioClip::LoadWav("/nonexistent/horn.wav"), nullptr);
    engine::Log::SetSink(nullptr);
    EXPECT_NE(logged.find("/nonexistent/horn.wav"), std::string::npos);
}

float Energy(const std::vector<float>& buffer) {
    // The sum of squares over both channels: zero only if every sample is silent.
    float sum = 0.0f;
    for (float s : buffer)
        sum += s * s;
    return sum;
}

// Sign changes of the left channel, with hysteresis so that the engine's hiss does not count.
int Swings(const std::vector<float>& buffer) {
    int count = 0;
    // 0 means no side yet, so the first swing out of silence is not counted.
    int side = 0;
    for (std::size_t i = 0; i < buffer.size(); i += 2) {
        // Between -0.05 and 0.05 the last side is kept: 0.2, 0.01, -0.01, 0.2 counts nothing,
        // while 0.2, 0.01, -0.2 counts one.
        const int now = buffer[i] > 0.05f ? 1 : (buffer[i] < -0.05f ? -1 : side);
        if (side != 0 && now != side) ++count;
        side = now;
    }
    return count;
}

TEST(AudioMixerTest, MixesPlayingClipsAndTheEngineSound) {
    engine::Engine engine;
    // A tenth of a second at 48000 Hz, longer than the 1024 frames mixed below, so the clip does
    // not run out.
    std::vector<float> tone(4800);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / 48000.0f);
    auto& source = engine::CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::FromSamples("tone", 48000, 1, tone);
    auto& device = engine::AudioDevice::Current();
    engine::AudioMixer mixer(48000);
    std::vector<float> out(2 * 1024);

    source.Play();
    mixer.Update(device);
    mixer.Mix(out.data(), 1024);
    EXPECT_GT(Energy(out), 100.0f);
    EXPECT_FLOAT_EQ(out[2 * 100], out[2 * 100 + 1]) << "mono on both sides";

    source.Stop();
    mixer.Update(device);
    // The buffer still has the tone in it, so zero energy also shows that Mix overwrites its
    // output and does not add to it.
    mixer.Mix(out.data(), 1024);
    EXPECT_FLOAT_EQ(Energy(out), 0.0f);

    auto v8 = device.CreateEngineSound();
    v8->SetRpm(1000);
    mixer.Update(device);
    mixer.Mix(out.data(), 1024);
    EXPECT_FLOAT_EQ(Energy(out), 0.0f) << "not started";
    v8->Start();
    mixer.Update(device);
    mixer.Mix(out.data(), 1024);
    const int idle = Swings(out);
    EXPECT_GT(Energy(out), 1.0f);
    v8->SetRpm(6000);
    mixer.Update(device);
    // Each pass overwrites the last, so only the sixth is measured; the five before it give the
    // sound about 107 ms to reach the new revs.
    for (int i = 0; i < 6; ++i)
        mixer.Mix(out.data(), 1024);
    EXPECT_GT(Swings(out), 3 * idle) << "higher revs, higher pitch";
}

}  // namespace
