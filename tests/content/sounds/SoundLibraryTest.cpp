/*
 * Checks the game's sounds in two places: the library that holds the clips, and the SoundManager
 * that hands them to the game. The first test measures the samples themselves, the second looks
 * for slots left empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/sounds/SoundLibrary.h"
#include "content/sounds/Tunes.h"
#include "engine/core/Engine.h"
#include "game/frame/SoundManager.h"

namespace {

TEST(SoundLibraryTest, EveryClipIsShortAudibleInRangeAndRepeatable) {
    const auto& library = content::SoundLibrary::Instance();
    std::set<std::string> names;
    for (const auto& clip : library.Clips()) {
        names.insert(clip->Name());
        EXPECT_GT(clip->Length(), 0.03f) << clip->Name();
        EXPECT_LT(clip->Length(), 10.0f) << clip->Name();
        float peak = 0.0f;
        for (float s : clip->Samples())
            peak = std::max(peak, std::abs(s));
        // The loudest sample must pass half of full scale to be heard and may not exceed 1, beyond
        // which it would be out of range.
        EXPECT_GT(peak, 0.5f) << clip->Name();
        EXPECT_LE(peak, 1.0f) << clip->Name();
    }
    EXPECT_EQ(names.size(), library.Clips().size()) << "names are unique";
    EXPECT_EQ(library.Find("Nope"), nullptr);
    // Tracks are counted from 0 but named from 1, so track 1 is RaceMusic2.
    EXPECT_EQ(content::RaceTrack(1)->Samples(), library.Find("RaceMusic2")->Samples());
}

TEST(SoundLibraryTest, TheStartSceneSoundManagerHasEveryClip) {
    engine::Engine engine;
    SoundManager& manager = content::AddSoundManager();
    EXPECT_EQ(manager.GetObject().SceneId(), engine::Object::KeptScene);
    for (const auto& clip :
         {manager.menuMusic, manager.buttonSound, manager.hornSound, manager.policeSound,
          manager.collisionSound, manager.crashSound, manager.doubleHornSound, manager.coinSound,
          manager.coin2Sound, manager.wheelSpinSound, manager.crashLandingSound})
        EXPECT_NE(clip, nullptr);
    EXPECT_EQ(manager.gamePlayMusicAudioClips.size(), 3u);
    EXPECT_EQ(manager.overtakeSounds.size(), 3u);
    // Stops the test here if the list is too short for the index below.
    ASSERT_GE(manager.sharpTurnSounds.size(), 2u);
    EXPECT_EQ(manager.sharpTurnSounds[1]->Name(), "BrakeSqueal");
}

}  // namespace
