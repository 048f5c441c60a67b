/*
 * Drives a real SoundManager with short silent clips and checks which clip each audio source
 * holds, whether it plays and how loud it is. Started creates the manager, fills in its clips and
 * base volumes and steps the engine once, so that its start-up code sees them. The tests then call
 * the play methods and advance time in fixed frames to let clips end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "platform/prefs/Prefs.h"

namespace {

// An eighth of a second is exact in binary, so frames add up without rounding: four of them are
// one default clip of 0.5 seconds.
constexpr float kFrame = 0.125f;

// Silent mono clip at 1000 samples a second, so 0.5 seconds is 500 samples. The name is what
// identifies it in the checks.
engine::AudioClipRef Clip(std::string name, float seconds = 0.5f) {
    return engine::AudioClip::FromSamples(std::move(name), 1000, 1,
                                          std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The play mode and the random seed are global. The mode decides what the horn does, and the
    // fixed seed makes the drawn first race track repeatable.
    SoundManagerTest() {
        platform::Prefs::Install(nullptr);
        Global::playModeType = Global::one_line;
        engine::Random::Seed(7);
    }
    ~SoundManagerTest() override { Global::playModeType = Global::one_line; }

    // A manager with every clip set and three race tracks, started.
    SoundManager& Started(bool withLists = true) {
        auto& m = engine::CreateObject("SoundManager").AddComponent<SoundManager>();
        m.menuMusic = Clip("menu");
        m.buttonSound = Clip("button");
        m.hornSound = Clip("horn");
        m.policeSound = Clip("siren");
        m.coinSound = Clip("coin", 0.3f);
        m.menuVolume = 0.8f;
        m.buttonVolume = 0.5f;
        // Without lists the single clips remain set, so only the handling of empty lists differs.
        if (withLists) {
            m.gamePlayMusicAudioClips = {Clip("race0"), Clip("race1"), Clip("race2")};
            m.overtakeSounds = {Clip("overtake0"), Clip("overtake1")};
            m.sharpTurnSounds = {Clip("turn0"), Clip("brake"), Clip("turn2")};
        }
        // Start-up runs in this first step, after all fields are set; clips assigned later would
        // miss the set-up of the sources.
        engine.Step(kFrame);
        return m;
    }

    // Gives an empty name for a silent source, so one comparison checks both the clip and whether
    // it plays.
    static std::string Playing(const engine::Ref<engine::AudioSource>& source) {
        return source->IsPlaying() ? source->clip->Name() : "";
    }

    engine::Engine engine;
};

TEST_F(SoundManagerTest, StartMakesOneSourcePerSoundAtTheStoredVolumes) {
    // Must be stored before Started, which reads it. The menu source then gets 0.25 * 0.8 = 0.2,
    // and the button source the default 0.5 * 0.5 = 0.25.
    platform::Prefs::Current().SetFloat("musicValue", 0.25f);
    SoundManager& m = Started();
    EXPECT_EQ(SoundManager::instance.Get(), &m);
    EXPECT_EQ(m.GetObject().GetComponents<engine::AudioSource>().size(), 13u);
    EXPECT_FLOAT_EQ(m.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(m.soundVolume, 0.5f) << "the default when nothing is stored";
    EXPECT_FLOAT_EQ(m.menuMusicSource->volume, 0.2f);
    EXPECT_FLOAT_EQ(m.buttonSoundSource->volume, 0.25f);
    EXPECT_TRUE(m.menuMusicSource->loop);
    EXPECT_FALSE(m.buttonSoundSource->loop);
    EXPECT_EQ(m.overtakeAudioSource->clip->Name(), "overtake0");
    EXPECT_EQ(m.gameMusicSource->clip->Name(), "race0");
    // The first track is drawn at random, so only its range is checked; the source itself begins
    // with race0 whatever the draw.
    EXPECT_GE(m.gamePlayMusicIndex, 0);
    EXPECT_LT(m.gamePlayMusicIndex, 3);
    EXPECT_FLOAT_EQ(m.GetCoinSoundLength(), 0.3f);
}

TEST_F(SoundManagerTest, RaceTracksCycleFromTheDrawAndWaitForTheMenuMusic) {
    SoundManager& m = Started();
    // Replaces the random draw with the last track so that the wrap to the first one is tested.
    m.gamePlayMusicIndex = 2;
    m.PlayMenuMusic();
    m.PlayGamePlayMusic();
    EXPECT_EQ(Playing(m.gameMusicSource), "") << "silent while the menu music plays";
    EXPECT_EQ(m.gamePlayMusicIndex, 2);
    m.StopMenuMusic();

    std::vector<std::string> played;
    for (int race = 0; race < 4; ++race) {
        m.PlayGamePlayMusic();
        played.push_back(Playing(m.gameMusicSource));
        m.StopGamePlayMusic();
    }
    // A race plays the track at the index and then advances it, so starting at 2 gives 2, 0, 1, 2.
    EXPECT_EQ(played, (std::vector<std::string>{"race2", "race0", "race1", "race2"}));
    EXPECT_TRUE(m.gameMusicSource->loop);
}

TEST_F(SoundManagerTest, EffectsRotateAndASharpTurnWaitsForTheLastOne) {
    SoundManager& m = Started();
    // This index starts at -1 and advances before playing: three calls give 0, 1 and 0 again.
    m.PlayOvertakeSound();
    EXPECT_EQ(Playing(m.overtakeAudioSource), "overtake0");
    m.PlayOvertakeSound();
    m.PlayOvertakeSound();
    EXPECT_EQ(Playing(m.overtakeAudioSource), "overtake0");

    m.PlaySharpTurnSound();
    m.PlaySharpTurnSound();
    EXPECT_EQ(Playing(m.sharpTurnAudioSource), "turn0");
    EXPECT_EQ(m.sharpTurnSoundIndex, 0) << "a turn during a playing one does not advance";
    // The brake is the second entry of the sharp-turn list and shares its source, but leaves the
    // turn index at 0.
    m.PlayBrakeSound();
    EXPECT_EQ(Playing(m.sharpTurnAudioSource), "brake") << "the brake cuts in";
    // Four frames last the clip's whole 0.5 seconds. The next turn is then accepted and moves to
    // index 1, which holds the same clip as the brake.
    engine.Run(4, kFrame);
    m.PlaySharpTurnSound();
    EXPECT_EQ(Playing(m.sharpTurnAudioSource), "brake");
    EXPECT_EQ(m.sharpTurnSoundIndex, 1);
}

TEST_F(SoundManagerTest, EmptyClipListsPlayNothing) {
    SoundManager& m = Started(false);
    EXPECT_EQ(m.gamePlayMusicIndex, 0);
    m.PlayGamePlayMusic();
    m.PlayOvertakeSound();
    m.PlaySharpTurnSound();
    m.PlayBrakeSound();
    // A list of one has no second entry, so the brake must stay silent here too.
    m.sharpTurnSounds = {Clip("only")};
    m.PlayBrakeSound();
    EXPECT_FALSE(m.gameMusicSource->IsPlaying());
    EXPECT_FALSE(m.overtakeAudioSource->IsPlaying());
    EXPECT_FALSE(m.sharpTurnAudioSource->IsPlaying());
    EXPECT_EQ(m.overtakeSoundIndex, -1);
}

TEST_F(SoundManagerTest, TheHornIsTheSirenInTheDailyRaceOnly) {
    SoundManager& m = Started();
    Global::playModeType = Global::daily_race;
    m.PlayHornSound();
    EXPECT_EQ(Playing(m.hornAudioSource), "siren");
    EXPECT_TRUE(m.hornAudioSource->loop);
    // Six frames are 0.75 seconds, longer than the 0.5 second clip, so only a looping source is
    // still playing.
    engine.Run(6, kFrame);
    EXPECT_TRUE(m.hornAudioSource->IsPlaying()) << "the siren loops";
    Global::playModeType = Global::two_line;
    // Outside the daily race this call ends the siren and starts nothing, although hornSound is
    // set.
    m.PlayHornSound();
    EXPECT_FALSE(m.hornAudioSource->IsPlaying());
}

TEST_F(SoundManagerTest, UserVolumesScaleEveryBaseVolume) {
    SoundManager& m = Started();
    m.SetSoundVolume(0.0f);
    for (const auto* source : {&m.buttonSoundSource, &m.hornAudioSource, &m.crashLandingSource})
        EXPECT_FLOAT_EQ((*source)->volume, 0.0f);
    // Base volume times the default music volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(m.menuMusicSource->volume, 0.4f) << "music keeps its own volume";
    m.SetMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(m.menuMusicSource->volume, 0.8f);

    // Sets the source behind the manager's back; with changeValues on, the next frame computes
    // base times user volume again and returns it to 0.
    m.buttonSoundSource->volume = 1.0f;
    m.changeValues = true;
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(m.buttonSoundSource->volume, 0.0f) << "re-applied every frame";
}

}  // namespace
