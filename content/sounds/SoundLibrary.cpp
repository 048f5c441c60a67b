/*
 * Synthesises every clip once, keeps them in one list and hands them to the sound manager by name.
 * The first call to Instance does all of that work and waits for it, and later calls only return
 * the finished library. Setting up a manager is then a series of name lookups along with the base
 * volumes.
 */
#include "content/sounds/SoundLibrary.h"

#include <array>
#include <future>

#include "content/sounds/Effects.h"
#include "content/sounds/Tunes.h"
#include "engine/core/Engine.h"
#include "game/frame/SoundManager.h"

namespace content {

SoundLibrary::SoundLibrary() {
    // The four tunes are most of the synthesis at start-up: each is made on a thread of its own while the
    // effects are made here. Synthesis is pure arithmetic, so the samples are the same either way.
    auto menu = std::async(std::launch::async, [] { return MenuTune(); });
    std::array<std::future<engine::AudioClipRef>, 3> race;
    // The index is captured by value because the loop moves on while the thread is still running.
    for (int i = 0; i < 3; ++i)
        race[static_cast<std::size_t>(i)] = std::async(std::launch::async, [i] { return RaceTrack(i); });
    std::vector<engine::AudioClipRef> effects = {ButtonClick(), Horn(),       PoliceSiren(), Collision(),
                                                 Crash(),       DoubleHorn(), Overtake(0),   Overtake(1),
                                                 Overtake(2),   SharpTurn(0), BrakeSqueal(), SharpTurn(1),
                                                 Coin(),        Coin2(),      WheelSpin(),   CrashLanding()};
    // Each get waits for its thread, so the list is complete before the constructor ends. Tunes
    // come first and effects follow in the order above, however the threads finish.
    clips_ = {menu.get(), race[0].get(), race[1].get(), race[2].get()};
    clips_.insert(clips_.end(), effects.begin(), effects.end());
}

const SoundLibrary& SoundLibrary::Instance() {
    // A local static is built on first use, and the language makes other threads wait until it is
    // ready.
    static const SoundLibrary library;
    return library;
}

engine::AudioClipRef SoundLibrary::Find(std::string_view name) const {
    // A linear search is enough for twenty clips; if two shared a name, the first would be
    // returned.
    for (const auto& clip : clips_)
        if (clip->Name() == name) return clip;
    return nullptr;
}

// A name that matches no clip leaves a null reference in the manager without any error here, so
// these strings must follow the names the clips are built with.
void SetUpSoundManager(SoundManager& manager) {
    const SoundLibrary& sounds = SoundLibrary::Instance();
    manager.menuMusic = sounds.Find("MenuMusic");
    manager.menuVolume = 0.6f;
    manager.gamePlayMusicAudioClips = {sounds.Find("RaceMusic1"), sounds.Find("RaceMusic2"),
                                       sounds.Find("RaceMusic3")};
    manager.gamePlayVolume = 0.5f;
    manager.buttonSound = sounds.Find("Button");
    manager.buttonVolume = 0.8f;
    manager.hornSound = sounds.Find("Horn");
    manager.policeSound = sounds.Find("PoliceSiren");
    manager.hornVolume = 0.6f;
    manager.collisionSound = sounds.Find("Collision");
    manager.collisionVolume = 0.9f;
    manager.crashSound = sounds.Find("Crash");
    manager.crashVolume = 1.0f;
    manager.doubleHornSound = sounds.Find("DoubleHorn");
    manager.doubleHornVolume = 0.7f;
    manager.overtakeSounds = {sounds.Find("Overtake1"), sounds.Find("Overtake2"), sounds.Find("Overtake3")};
    manager.overtakeVolume = 0.7f;
    // The brake squeal sits between the two screeches, so index 1 of this list is not
    // "SharpTurn2".
    manager.sharpTurnSounds = {sounds.Find("SharpTurn1"), sounds.Find("BrakeSqueal"),
                               sounds.Find("SharpTurn2")};
    manager.sharpTurnVolume = 0.5f;
    manager.coinSound = sounds.Find("Coin");
    manager.coinVolume = 0.8f;
    manager.coin2Sound = sounds.Find("Coin2");
    manager.coin2Volume = 0.8f;
    manager.wheelSpinSound = sounds.Find("WheelSpin");
    manager.wheelSpinVolume = 0.7f;
    manager.crashLandingSound = sounds.Find("CrashLanding");
    manager.crashLandingVolume = 0.9f;
    manager.changeValues = false;
}

SoundManager& AddSoundManager() {
    engine::Object& object = engine::CreateObject("SoundManager");
    engine::DontDestroyOnLoad(object);
    SoundManager& manager = object.AddComponent<SoundManager>();
    SetUpSoundManager(manager);
    return manager;
}

}  // namespace content
