#pragma once
// The main menu's hub: it owns the menu's panels and popups and is reached through its static instance while
// the menu scene is loaded.
#include "engine/core/Component.h"

class MenuController : public engine::Component {
public:
    // The hub of the loaded menu scene; none outside it.
    static MenuController* instance;

    // The fuel-refill timer panel: shown while the tank is not full, hidden and stopped once it is.
    virtual void TimerSlideIn();
    virtual void TimerSlideOut();
    virtual void TimerStop();

protected:
    void Awake() override;
    void OnDestroy() override;
};
