#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "game/menus/MenuController.h"

namespace content {

void BuildMainMenu() {
    engine::CreateObject("MenuController").AddComponent<MenuController>();
}

}  // namespace content
