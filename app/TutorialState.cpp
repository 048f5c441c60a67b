// The `tutorial` field of a menu script's state line: the stored progress of the menu tutorial, whether a
// part of it runs, and the hint on screen (null when none is, or outside the menu).
#include <string>

#include "app/ScriptState.h"
#include "game/frame/Global.h"
#include "game/menus/tutorial/MenuTutorialControler.h"

namespace {

std::string Describe() {
    const MenuTutorialControler* tutorial = MenuTutorialControler::instance;
    return "{\"progress\":" + ScriptState::Number(MenuTutorialControler::Progress()) +
           ",\"running\":" + ScriptState::Bool(Global::menuTutorialRunning) +
           ",\"hint\":" + ScriptState::TextOrNull(tutorial ? tutorial->ShownHint() : std::string()) + "}";
}

const ScriptStateField tutorial("tutorial", Describe);

}  // namespace
