#pragma once
// The main menu's settings pane: the steering and throttle choice (written when the pane closes) beside the
// volume, quality, traffic and weather sliders, and a sign-in button while the player is signed out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/menus/settings/ControlChoice.h"

class OptionsController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<Zarn::Localization::TMLocalizedLabel> textSteering;
    engine::Ref<Zarn::Localization::TMLocalizedLabel> textAcceleration;
    engine::Ref<engine::Object> signInBtn;

    ControlChoice choice;

    // The pane's buttons.
    void ToggleSteering();
    void ToggleAcceleration();
    void LogToLeaderBoards();

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
};
