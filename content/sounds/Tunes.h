#pragma once
// The game's music, synthesised: a calm menu tune and three driving race tracks, each a seamless loop of a
// few seconds (every note ends inside the loop).
#include "engine/audio/AudioClip.h"

namespace content {

engine::AudioClipRef MenuTune();
// index 0, 1 or 2.
engine::AudioClipRef RaceTrack(int index);

}  // namespace content
