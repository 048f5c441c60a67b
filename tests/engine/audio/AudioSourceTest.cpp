/*
 * Checks how audio sources and engine sounds keep their state as frames pass, with no output
 * mixed. The fixture gives one source a silent half-second clip, and the tests step the engine and
 * compare play time, playing state and the voices the device lists. Frames are an eighth of a
 * second, so the clip lasts exactly four of them at normal pitch. An engine sound is listed by the
 * device only while someone holds it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

constexpr float kFrame = 0.125f;

engine::AudioClipRef Silence(float seconds) {
    // One sample per millisecond: 0.5 s gives 500 samples, and a frame passes 125 of them.
    return engine::AudioClip::FromSamples("silence", 1000, 1,
                                          std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { source.clip = Silence(0.5f); }
    engine::Engine engine;
    engine::Object& object = engine::CreateObject("speaker");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
};

TEST_F(AudioSourceTest, AClipPlaysToItsEndOrLoops) {
    source.Play();
    engine.Run(3, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.375f);
    // The fourth frame reaches 0.5 s, the clip's end: the source stops by itself and its time goes
    // back to 0.
    engine.Step(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);

    source.loop = true;
    source.Play();
    // Five frames are 0.625 s, which wraps past the 0.5 s end to 0.125.
    engine.Run(5, kFrame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.125f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseTimeScalePitchAndDisablingBehaveAsOnADevice) {
    source.Play();
    source.Pause();
    engine.Run(2, kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    source.UnPause();

    // Sound runs on real time: a game paused by time scale still hears its music.
    engine::Time::SetScale(0.0f);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(source.Time(), 0.125f);
    engine::Time::SetScale(1.0f);

    // At double pitch a frame covers 0.25 s of the clip: 0.125 becomes 0.375, and the next frame
    // would be at 0.625, past the end.
    source.pitch = 2.0f;
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(source.Time(), 0.375f);
    engine.Step(kFrame);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    // Switching off the object stops its source and takes it off the device's list at once, with
    // no step in between.
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(engine::AudioDevice::Current().ActiveSources().empty());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndTheDeviceListsEveryVoice) {
    source.volume = 0.5f;
    source.Play();
    source.PlayOneShot(Silence(0.25f), 0.5f);
    // A null one-shot is ignored, so only the clip and the first one-shot are listed.
    source.PlayOneShot(nullptr);
    auto voices = engine::AudioDevice::Current().Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    EXPECT_NE(voices[0].id, voices[1].id);

    source.Stop();
    source.PlayOneShot(Silence(0.25f));
    EXPECT_TRUE(source.IsPlaying()) << "a one-shot alone plays";
    engine.Run(2, kFrame);
    EXPECT_FALSE(source.IsPlaying());

    source.mute = true;
    source.Play();
    // A muted source keeps its voice, at volume 0.
    EXPECT_FLOAT_EQ(engine::AudioDevice::Current().Voices().at(0).volume, 0.0f);
    source.clip = nullptr;
    source.Stop();
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "nothing to play";
}

TEST(EngineSoundTest, StateIsReadableAndListedWhileHeld) {
    engine::Engine engine;
    auto& device = engine::AudioDevice::Current();
    auto v8 = device.CreateEngineSound("V8");
    v8->Start();
    v8->SetRpm(3000);
    v8->SetLoad(0.1f);
    v8->SetVolume(0.5f);
    v8->Stop();
    EXPECT_FALSE(v8->IsPlaying());
    // Resume plays on without counting as a new start, and the revs set earlier are kept.
    v8->Resume();
    EXPECT_TRUE(v8->IsPlaying());
    EXPECT_EQ(v8->StartCount(), 1);
    ASSERT_EQ(device.EngineSounds().size(), 1u);
    EXPECT_EQ(device.EngineSounds()[0]->EventName(), "V8");
    EXPECT_FLOAT_EQ(device.EngineSounds()[0]->Rpm(), 3000.0f);
    // Dropping the last handle empties the list, so the device itself does not keep engine sounds
    // alive.
    v8.reset();
    EXPECT_TRUE(device.EngineSounds().empty());
}

}  // namespace
