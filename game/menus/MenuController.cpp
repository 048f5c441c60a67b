#include "game/menus/MenuController.h"

MenuController* MenuController::instance = nullptr;

void MenuController::Awake() {
    instance = this;
}

void MenuController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuController::TimerSlideIn() {}

void MenuController::TimerSlideOut() {}

void MenuController::TimerStop() {}
