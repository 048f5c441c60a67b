#pragma once
// One location of the location choice: a tap races there when it is free or bought, else offers it for
// sale.
#include "engine/core/Ref.h"
#include "game/frame/Global.h"
#include "game/menus/garage/LockButton.h"

class SceneSelectController;

class SceneButton : public LockButton {
public:
    // Set in the scene.
    engine::Ref<SceneSelectController> sceneController;
    Global::SceneType sceneType = Global::suburbs;

    void OnTouchUp() override;
};
