#pragma once
// The game's clips by name, synthesised once on first use and shared for the whole run, and the sound object
// of the start scene. Names: "MenuMusic", "RaceMusic1".."RaceMusic3", "Button", "Horn", "PoliceSiren",
// "Collision", "Crash", "DoubleHorn", "Overtake1".."Overtake3", "SharpTurn1", "BrakeSqueal", "SharpTurn2",
// "Coin", "Coin2", "WheelSpin", "CrashLanding".
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundManager;

namespace content {

class SoundLibrary {
public:
    static const SoundLibrary& Instance();

    // Null for a name the library does not hold.
    engine::AudioClipRef Find(std::string_view name) const;
    const std::vector<engine::AudioClipRef>& Clips() const { return clips_; }

private:
    SoundLibrary();
    std::vector<engine::AudioClipRef> clips_;
};

// Gives the manager its clips and base volumes, as the start scene sets them.
void SetUpSoundManager(SoundManager& manager);
// The start scene's "SoundManager" object, kept across scene changes, with its set-up component.
SoundManager& AddSoundManager();

}  // namespace content
