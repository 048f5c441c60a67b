#pragma once
// --clock: the device's wall clock starts at a given local time and runs with the game's frames, so that a
// script's waits (and its `clock +HOURS` lines) move it as a player's days would pass.
#include <chrono>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"

// "YYYY-MM-DDTHH:MM" as local time; nothing for any other text or an impossible date.
std::optional<std::chrono::local_seconds> ParseClock(std::string_view text);
// Fixes the wall clock at `start` and advances it by each frame's unscaled time.
void StartDeviceClock(engine::Engine& engine, std::chrono::local_seconds start);
