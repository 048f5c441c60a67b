#pragma once
// The leaderboard panel of the main menu: nine rows, a tab per board, the week buttons, the loader,
// sign-in and time-out views, and the handle that slides it in and out at the right of the menu.
#include "engine/core/Object.h"

class MenuController;

namespace content {

void BuildLeaderboardPanel(engine::Object& root, MenuController& hub);

}  // namespace content
