/*
 * Saves the menu camera's clear mode when enabled and restores that same mode when disabled,
 * hiding the backdrop in between.
 */
#include "game/menus/stage/MapScreen.h"

void MapScreen::OnEnable() {
    if (engine::Camera* camera = menuCamera.Get()) {
        menuClear_ = camera->Clear();
        camera->SetClear(engine::Camera::ClearFlags::Nothing);
    }
    if (backdrop) backdrop->SetActive(false);
}

void MapScreen::OnDisable() {
    if (engine::Camera* camera = menuCamera.Get()) camera->SetClear(menuClear_);
    if (backdrop) backdrop->SetActive(true);
}
