#pragma once
// The profile card's rows of statistics, and the main pane's leaderboard, achievements and follow buttons.
#include "engine/core/Object.h"

class MenuController;

namespace content {

void BuildProfilePane(engine::Object& profile, MenuController& hub);

}  // namespace content
