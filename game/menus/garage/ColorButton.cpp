/*
 * Turns a tap into a call on the garage, if one is set.
 */
#include "game/menus/garage/ColorButton.h"

#include "game/menus/garage/GarageController.h"

void ColorButton::OnTouchUp() {
    if (!garage) return;
    if (available)
        garage->SelectColor(*this);
    else
        garage->BuyColor(*this);
}
