#pragma once
// Covers a button with a blocking object in the one play mode where the button must not be used.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/Global.h"

class ButtonState : public engine::Component {
public:
    // Set in the scene.
    Global::PlayModeType _DeactivateInMode = Global::one_line;
    engine::Ref<engine::Object> block;

protected:
    // Shown only, never hidden again here.
    void OnEnable() override {
        if (engine::Object* b = block.Get(); b && Global::playModeType == _DeactivateInMode)
            b->SetActive(true);
    }
};
