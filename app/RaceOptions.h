#pragma once
// The command line of a headless race: kolvo-drive --headless --race MODE|story [--stage N] [--location L]
// [--steering S] [--revive hard|video|free] [--seed N] [--seconds S] [--pause-after S] [--bot], with the
// program's other options alongside.
#include <cstdint>
#include <optional>
#include <string>

#include "app/Options.h"
#include "game/frame/Global.h"

struct RaceOptions {
    Options program;
    Global::PlayModeType mode = Global::one_line;
    // None: the mode's own choice (the daily race draws an owned location, the others race the suburbs).
    std::optional<Global::SceneType> location;
    // The stored control type: 0 tilt, 1 buttons, 2 swipe.
    int steering = 0;
    std::uint32_t seed = 1;
    // Simulated seconds after which the race is cut short; 0 plays it to its end.
    double seconds = 0.0;
    // A driver who never steers: the race's crash rules get their crash.
    bool straight = false;
    // A driver who keeps to the oncoming lanes of two-way traffic.
    bool oncoming = false;
    // A story stage (its number as the map shows it, from 1) in place of the play mode.
    bool story = false;
    int stage = 1;
    // The revive the driver takes when the race ends; none declines the offer.
    enum class Revive { none, hard, video, free };
    Revive revive = Revive::none;
    // In the window: the scripted driver plays (the window only shows it), as it does headless.
    bool bot = false;
    // Simulated seconds after which the driver pauses the race with the back key; 0 never.
    double pauseAfter = 0.0;
    // Set when the arguments do not parse; the rest is then meaningless.
    std::string error;
};

// Nothing when the arguments ask for no race (no --race).
std::optional<RaceOptions> ParseRaceOptions(int argc, char** argv);
const char* RaceUsage();
