#pragma once
// The menu tutorial of the "MainMenu" scene: its controller and the hands it shows, each put beside the
// button it points at and made a child of it, so that a hand shows, moves and hides with its button.
#include "engine/core/Object.h"

class MenuController;

namespace content {

// After the panes and popups are built: the hints find their buttons by name.
void BuildMenuTutorial(engine::Object& root, MenuController& hub);

}  // namespace content
