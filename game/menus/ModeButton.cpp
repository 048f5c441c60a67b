/*
 * Records the tapped mode before looking up the menu, so the choice stands even without one.
 */
#include "game/menus/ModeButton.h"

#include "game/menus/MenuController.h"

void ModeButton::OnTouchUp() {
    Global::playModeType = playModeType;
    MenuController* menu = menuController.Get();
    if (!menu) return;
    if (playModeType == Global::free_mode)
        menu->OpenFreeRide();
    else
        menu->OpenSceneSelect();
}
