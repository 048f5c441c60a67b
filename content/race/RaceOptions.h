#pragma once
// The settings pane of the race's pause window (the steering and throttle switches, lights, horn and the
// five sliders) and the pause window's button that opens it.
class GameInterface;

namespace content {

void BuildRaceOptions(GameInterface& display);

}  // namespace content
