/*
 * Tests the mixer that turns the audio device's sources and engine sounds into interleaved stereo
 * samples. Sources and sounds are set up on the device, Publish hands the state to the mixer, and
 * Mix fills a buffer that the tests measure. A source's changes are published before they are
 * checked, while an engine sound's volume and rpm are also changed between publishes. The last
 * test runs Mix on a second thread while this one keeps publishing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Engine.h"
#include "engine/gl/RealtimeMixer.h"

namespace {

// The low rate keeps the numbers small: a tenth of a second is 800 frames.
constexpr int kRate = 8000;

// An empty buffer gives 0. A NaN sample is passed over, because comparing with it is false; the
// NaN test therefore looks at each sample itself.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

std::vector<float> Mix(engine::gl::RealtimeMixer& mixer, int frames) {
    // Two floats per frame, left then right. The filling of 7 is far above any expected level, so
    // samples the mixer leaves unwritten show.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 7.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

class RealtimeMixerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::AudioDevice& device = engine::AudioDevice::Current();
    engine::gl::RealtimeMixer mixer{kRate};
};

TEST_F(RealtimeMixerTest, ClipsPlayAtTheirVolumeUntilTheyEnd) {
    // A constant 0.5 for a tenth of a second.
    auto clip = engine::AudioClip::FromSamples("tone", kRate, 1, std::vector<float>(kRate / 10, 0.5f));
    auto& source = engine::CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.volume = 0.4f;
    EXPECT_EQ(Peak(Mix(mixer, 64)), 0.0f) << "nothing published: silence, the buffer cleared";
    source.Play();
    mixer.Publish(device);
    const auto first = Mix(mixer, 400);
    // The last frame of the block, left side: 0.5 in the clip times the volume of 0.4.
    EXPECT_NEAR(first[2 * 399], 0.2f, 1e-4f);
    EXPECT_NEAR(first[2 * 399 + 1], 0.2f, 1e-4f) << "mono plays on both sides";
    const auto rest = Mix(mixer, 800);
    // This block begins at clip frame 400, so its frame 399 is the clip's last and frame 799 lies
    // well past the end.
    EXPECT_NEAR(rest[2 * 399], 0.2f, 1e-4f);
    EXPECT_EQ(rest[2 * 799], 0.0f) << "over after 800 frames";
    source.Stop();
    mixer.Publish(device);
    EXPECT_EQ(Peak(Mix(mixer, 64)), 0.0f);
}

TEST_F(RealtimeMixerTest, ANaNVolumeIsSilenceAndDoesNotSpoilTheVoice) {
    auto clip = engine::AudioClip::FromSamples("tone", kRate, 1, std::vector<float>(kRate, 0.5f));
    auto& source = engine::CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.volume = std::nanf("");
    auto sound = device.CreateEngineSound("V8");
    sound->SetRpm(3000.0f);
    sound->SetVolume(std::nanf(""));
    sound->Start();
    source.Play();
    mixer.Publish(device);
    const auto muted = Mix(mixer, 400);
    for (float sample : muted)
        ASSERT_FALSE(std::isnan(sample));
    EXPECT_EQ(Peak(muted), 0.0f);

    // The engine sound is turned down to 0 so that only the clip is left to make up the expected
    // 0.2.
    sound->SetVolume(0.0f);
    source.volume = 0.4f;
    mixer.Publish(device);
    // Thrown away: the level is measured in the next block, after the new volume has had 400
    // frames to take hold.
    Mix(mixer, 400);
    const auto heard = Mix(mixer, 400);
    for (float sample : heard)
        ASSERT_FALSE(std::isnan(sample));
    EXPECT_NEAR(heard[2 * 399], 0.2f, 1e-4f) << "the voice plays on once its volume is a number";
}

TEST_F(RealtimeMixerTest, EngineSoundFollowsItsAtomicsBetweenPublishes) {
    auto sound = device.CreateEngineSound("V8");
    sound->SetRpm(3000.0f);
    sound->SetVolume(1.0f);
    sound->Start();
    mixer.Publish(device);
    // The first block after a change is discarded here and below, which gives the sound 32 ms to
    // reach its new level.
    Mix(mixer, 256);
    EXPECT_GT(Peak(Mix(mixer, 1024)), 0.05f);
    // No publish in between: the mixer reads the sound's own atomics.
    sound->SetVolume(0.0f);
    Mix(mixer, 256);
    EXPECT_EQ(Peak(Mix(mixer, 256)), 0.0f);
    sound->SetVolume(1.0f);
    sound->Stop();
    Mix(mixer, 256);
    EXPECT_EQ(Peak(Mix(mixer, 256)), 0.0f);
}

TEST_F(RealtimeMixerTest, HigherRpmFiresMoreOften) {
    auto sound = device.CreateEngineSound("V8");
    sound->Start();
    mixer.Publish(device);
    // Counts the sign changes on the left side over one second, after half a second has been
    // dropped for the new rpm to settle.
    const auto crossings = [&](float rpm) {
        sound->SetRpm(rpm);
        Mix(mixer, kRate / 2);
        const auto out = Mix(mixer, kRate);
        int n = 0;
        for (std::size_t i = 2; i < out.size(); i += 2)
            if ((out[i - 2] < 0.0f) != (out[i] < 0.0f)) ++n;
        return n;
    };
    // Four times the rpm has to give more than twice the crossings, a wide margin because the
    // waveform is not a pure tone.
    EXPECT_GT(crossings(4000.0f), crossings(1000.0f) * 2);
}

TEST_F(RealtimeMixerTest, PublishingWhileTheAudioThreadMixesIsSafe) {
    auto clip = engine::AudioClip::FromSamples("tone", kRate, 2, std::vector<float>(kRate * 2, 0.25f));
    auto& source = engine::CreateObject("speaker").AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.Play();
    auto sound = device.CreateEngineSound("V8");
    sound->Start();
    std::atomic<bool> done{false};
    // Captures the mixer and the flag by reference, so the thread has to be joined before they go
    // out of scope. A failed ASSERT inside returns from this lambda only, not from the test.
    std::thread audio([&] {
        std::vector<float> out(256 * 2);
        while (!done.load()) {
            mixer.Mix(out.data(), 256);
            for (float s : out)
                ASSERT_LE(std::abs(s), 1.0f);
        }
    });
    for (int frame = 0; frame < 300; ++frame) {
        sound->SetRpm(1000.0f + static_cast<float>(frame) * 10.0f);
        // Clips come and go while the other thread mixes them.
        if (frame % 7 == 0)
            source.clip = engine::AudioClip::FromSamples("t", kRate, 1, std::vector<float>(100, 0.1f));
        source.Play();
        engine.Step();
        mixer.Publish(device);
    }
    // Set before the join: the thread leaves its loop on this flag alone, and the join would
    // otherwise wait forever.
    done = true;
    audio.join();
}

}  // namespace
