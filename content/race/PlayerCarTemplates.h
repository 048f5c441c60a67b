#pragma once
// The player's race cars "Player/<name>" of every catalogue car ("Player/Police" for the daily race): bodies
// in the first catalogue paint for both views with their colliders, wheels, lights, gauges, gears and brake;
// and "flareNew", the headlight flare every player car puts in front of itself. Registers "Explosion" too.
#include <cstddef>
#include <string>

#include "content/race/CarParts.h"
#include "engine/core/Prefab.h"

namespace content {

// The template path of a catalogue car's race template.
std::string PlayerCarPath(const std::string& carName);
inline constexpr const char* kPoliceCarPath = "Player/Police";
inline constexpr const char* kFlarePath = "flareNew";

// The outer shape of the catalogue car at `index` (the police car for one past the cars), which the
// garage's showroom model shares with the race car.
CarShape PlayerCarShape(std::size_t index);

void RegisterPlayerCars();

}  // namespace content
