#pragma once
// The weather rig's template: rain and snow children ("Rain", "Snow") that the window draws while they are
// shown, under a WeatherController. The race puts one on the player's car.
#include "engine/core/Prefab.h"

namespace content {

engine::PrefabRef WeatherRigTemplate();

}  // namespace content
