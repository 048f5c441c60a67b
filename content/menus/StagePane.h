#pragma once
// The stage map's pins (one per story stage, with its number, stars and lock) and the side panel of the
// picked stage; and the location choice with its four locations.
#include "engine/core/Object.h"

class MenuController;

namespace content {

void BuildStageMap(engine::Object& pane, engine::Object& side, MenuController& hub);
void BuildLocations(engine::Object& pane);

}  // namespace content
