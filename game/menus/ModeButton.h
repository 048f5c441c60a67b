#pragma once
// A button of the mode menu: sets the play mode and opens what comes next, the free ride's pane for the free
// ride and the location choice for every other mode.
#include "engine/core/Ref.h"
#include "game/frame/Global.h"
#include "game/race/input/Touchable.h"

class MenuController;

class ModeButton : public Touchable {
public:
    // Set in the scene.
    engine::Ref<MenuController> menuController;
    // The mode menu the button sits on.
    engine::Ref<engine::Component> gameModeController;
    Global::PlayModeType playModeType = Global::one_line;

    void OnTouchUp() override;
};
