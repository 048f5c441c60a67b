#pragma once
// The garage pane's contents: the showroom (a lit turntable seen by its own camera through a window of the
// pane, turned by dragging), the car's name, statistics and page dots, the tabs, the three upgrade buttons,
// the buy buttons of a car not owned and the way on to the race.
#include "engine/core/Object.h"

class MenuController;

namespace content {

void BuildGaragePane(engine::Object& pane, MenuController& hub);

}  // namespace content
