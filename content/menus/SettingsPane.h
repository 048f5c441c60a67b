#pragma once
// The settings pane's contents: the steering and throttle switches and the five sliders (music, effects,
// graphics, traffic, weather effects), beside the way to the language chooser.
#include "engine/core/Object.h"

class MenuController;

namespace content {

void BuildSettingsPane(engine::Object& pane, MenuController& hub);

}  // namespace content
