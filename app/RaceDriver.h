#pragma once
// Plays one race: boots to the main menu, starts the race the way the menu does (spawn table
// and difficulty curve, the race scene of the location, the race counted, loaded through "loader_scene"),
// lets a headless player drive it through input only (or, in a window, the person at the keys), and prints
// the result as one JSON line.
#include "app/RaceOptions.h"

// The exit status: 0 when the race ran, 1 when it could not start, 2 for bad arguments.
int RunRace(const RaceOptions& options);

// After a race's end: the window of the results (result window, story summary or daily-race window) is open
// and done counting, so its buttons can be used.
bool RaceResultsSettled();
