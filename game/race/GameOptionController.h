#pragma once
// The settings pane of the race's pause window: the steering and throttle choice, the light and horn
// switches, and the same sliders as the main menu's pane. A changed control choice is stored when the pane
// closes and handed to the running car then; a pair of controls the player was never taught brings the
// first-race lesson back, with the car rolling slowly meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/settings/ControlChoice.h"

class GameOptionController : public engine::Component {
public:
    // The speed the car rolls at while a lesson started from here teaches the new controls.
    static constexpr float kLessonSpeedKmh = 21.0f;

    // Set in the scene.
    engine::Ref<engine::TextMesh> textSteering;
    engine::Ref<engine::TextMesh> textAcceleration;
    engine::Ref<engine::TextMesh> textLight;
    engine::Ref<engine::TextMesh> textHorn;
    engine::Color colorOn{1.0f};
    engine::Color colorOff{1.0f};

    ControlChoice choice;

    // The pane's buttons.
    void ToggleSteering();
    void ToggleAcceleration();
    void ToggleLights();
    void ToggleHorn();

    // Writes the stored state of the light and horn switches into their texts; the scene does this once
    // when it is built, the switches themselves after each toggle.
    void ShowSwitches();

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void ShowSwitch(const engine::Ref<engine::TextMesh>& text, bool on) const;
    void ToggleSwitch(const char* key, const engine::Ref<engine::TextMesh>& text);
    void ApplyToRace() const;
};
