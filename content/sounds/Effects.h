#pragma once
// The game's effect sounds, synthesised: short, distinct, and (for the horn and the siren, which loop)
// seamless at their ends.
#include "engine/audio/AudioClip.h"

namespace content {

engine::AudioClipRef ButtonClick();
engine::AudioClipRef Horn();
engine::AudioClipRef DoubleHorn();
engine::AudioClipRef PoliceSiren();
engine::AudioClipRef Collision();
engine::AudioClipRef Crash();
engine::AudioClipRef CrashLanding();
// index 0, 1 or 2: three variations of a passing whoosh.
engine::AudioClipRef Overtake(int index);
// index 0 or 1: tyre screeches.
engine::AudioClipRef SharpTurn(int index);
engine::AudioClipRef BrakeSqueal();
engine::AudioClipRef Coin();
engine::AudioClipRef Coin2();
engine::AudioClipRef WheelSpin();

}  // namespace content
