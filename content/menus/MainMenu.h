#pragma once
// The pieces of the "MainMenu" scene: the hub's top bar, its panes and its popups, each wired into the hub.
#include "engine/core/Object.h"

class MenuController;

namespace content {

void BuildTopBar(engine::Object& root, MenuController& hub);
void BuildMainPane(engine::Object& root, MenuController& hub);
// The garage, mode, stage, location, control, settings, profile, daily-bonus, fuel-shop and loading panes.
void BuildPanes(engine::Object& root, MenuController& hub);
void BuildPopups(engine::Object& root, MenuController& hub);

}  // namespace content
