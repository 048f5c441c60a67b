#pragma once
// The race's windows on the interface: the pause window's buttons, the loading cover, the fuel-refill offer,
// the revive offer, the result window, the story summary, the daily-race window, the control-choice pane,
// the lesson's hints, the story mission lines and distance bar, and the time-gate template.
class GameController;
class GameInterface;

namespace content {

void BuildRaceWindows(GameInterface& display, GameController& race);

}  // namespace content
