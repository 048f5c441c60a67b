/*
 * Builds the race's settings pane from quads, colliders and texts and wires each control to the
 * component that acts on it. BuildRaceOptions adds an opening button to the pause window, hangs
 * the pane on the display's object, fills it through the row helpers and leaves it, switched off,
 * in display.optionWindow. Switches call the pane's GameOptionController by method name; a slider
 * pairs a Slider on its row with a GameSliderButton on its knob. display.pauseWindow has to be set
 * before the call.
 */
#include "content/race/RaceOptions.h"

#include <string>

#include "content/race/RaceLook.h"
#include "engine/physics/BoxCollider.h"
#include "game/menus/settings/Slider.h"
#include "game/race/GameInterface.h"
#include "game/race/GameOptionController.h"
#include "game/race/input/GameButton.h"
#include "game/race/input/GameSliderButton.h"

namespace content {

namespace {

// World units per font pixel: the 48-pixel font comes out at 28.8 units for 0.6 and about 20 for
// 0.42.
constexpr float kText = 0.6f;
constexpr float kSmallText = 0.42f;
constexpr float kColliderDepth = 10.0f;
// In front of the controls and the overlays, where the pause window stands.
constexpr float kWindowDepth = -12.0f;
// Switches take the left half of the 1000-wide panel and sliders the right: a switch spans x -210
// to -10, slider captions start at 40 and the bars span 230 to 410.
constexpr float kSwitchX = -110.0f;
constexpr float kBarX = 320.0f;
constexpr float kBarWidth = 180.0f;

const engine::Color kPanel{0.04f, 0.06f, 0.1f, 0.9f};
const engine::Color kButton{0.12f, 0.42f, 0.8f, 1.0f};
const engine::Color kGoodButton{0.1f, 0.6f, 0.23f, 1.0f};
const engine::Color kBar{0.6f, 0.65f, 0.75f, 1.0f};
const engine::Color kKnob{1.0f, 0.85f, 0.2f, 1.0f};
const engine::Color kOn{0.45f, 1.0f, 0.5f, 1.0f};
const engine::Color kOff{1.0f, 0.45f, 0.4f, 1.0f};

// A push button; on release it calls `method` of `target`. Its label shows `labelId`, or is left for the
// pane to write when there is none.
engine::Object& Button(engine::Object& parent, const std::string& name, const glm::vec2& at,
                       const glm::vec2& size, const std::string& labelId, engine::Component& target,
                       const std::string& method, const engine::Color& color = kButton) {
    engine::Object& object = Child(parent, name, {at, -2.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({size, kColliderDepth});
    AddQuad(object, "Plate", size, {0.0f, 0.0f, 1.0f}, FlatMaterial(color));
    if (labelId.empty())
        AddText(object, "Label", "", {0.0f, 0.0f, -1.0f}, kSmallText);
    else
        AddCaption(object, "Label", labelId, {0.0f, 0.0f, -1.0f}, kSmallText);
    auto& button = object.AddComponent<GameButton>();
    // The method is named by plain text that the compiler can't check, so renaming a method of the
    // target means changing its string here too.
    button.control = &target;
    button.methodName = method;
    return object;
}

// A row with its caption on the left and a switch whose text the pane writes.
engine::TextMesh& SwitchRow(engine::Object& pane, const std::string& name, const std::string& captionId,
                            float y, GameOptionController& options, const std::string& method) {
    engine::Object& row = Child(pane, name, {0.0f, y, 0.0f});
    AddCaption(row, "Caption", captionId, {-450.0f, 0.0f, -1.0f}, kSmallText, engine::TextAnchor::MiddleLeft);
    engine::Object& toggle = Button(row, "Toggle", {kSwitchX, 0.0f}, {200.0f, 56.0f}, "", options, method);
    // Button puts exactly one text under the toggle, its label, so the search finds that one; a
    // second text there could be returned instead.
    return *toggle.GetComponentInChildren<engine::TextMesh>(true);
}

// A row with its caption and a bar the knob slides along.
Slider& SliderRow(engine::Object& pane, const std::string& name, const std::string& captionId, float y,
                  Slider::SliderMode mode) {
    engine::Object& row = Child(pane, name, {0.0f, y, 0.0f});
    AddCaption(row, "Caption", captionId, {40.0f, 0.0f, -1.0f}, kSmallText, engine::TextAnchor::MiddleLeft);
    auto& slider = row.AddComponent<Slider>();
    slider.sliderMode = mode;
    slider.sliderBar =
        &AddQuad(row, "Bar", {kBarWidth, 10.0f}, {kBarX, 0.0f, 0.0f}, FlatMaterial(kBar)).GetObject();
    engine::Object& knob = Child(row, "Knob", {kBarX, 0.0f, -2.0f});
    // The collider is wider than the 30-unit plate, so a touch up to 9 units beside the visible
    // knob still catches it.
    knob.AddComponent<engine::BoxCollider>().SetSize({48.0f, 48.0f, kColliderDepth});
    AddQuad(knob, "Plate", {30.0f, 30.0f}, {}, FlatMaterial(kKnob));
    auto& control = knob.AddComponent<GameSliderButton>();
    // The finger keeps the knob when it slides off it along the bar.
    control.canMoveOutside = true;
    control.slider = &slider;
    slider.sliderButton = &knob;
    return slider;
}

}  // namespace

void BuildRaceOptions(GameInterface& display) {
    engine::Object* pause = display.pauseWindow.Get();
    // Without a pause window nothing is built at all, and display.optionWindow keeps the value it
    // had.
    if (!pause) return;
    Button(*pause, "OptionsButton", {0.0f, 30.0f}, {240.0f, 60.0f}, "menu_settings", display, "OpenOptions");

    engine::Object& pane = Child(display.GetObject(), "OptionWindow", {0.0f, 0.0f, kWindowDepth});
    AddQuad(pane, "Panel", {1000.0f, 560.0f}, {0.0f, 0.0f, 1.0f}, BlendedMaterial(kPanel));
    AddCaption(pane, "Title", "menu_settings", {0.0f, 230.0f, -1.0f}, kText * 1.2f);
    auto& options = pane.AddComponent<GameOptionController>();
    options.colorOn = kOn;
    options.colorOff = kOff;
    options.textSteering =
        &SwitchRow(pane, "Steering", "settings_steering", 140.0f, options, "ToggleSteering");
    options.textAcceleration =
        &SwitchRow(pane, "Acceleration", "settings_acceleration", 60.0f, options, "ToggleAcceleration");
    options.textLight = &SwitchRow(pane, "Lights", "settings_lights", -20.0f, options, "ToggleLights");
    options.textHorn = &SwitchRow(pane, "Horn", "settings_horn", -100.0f, options, "ToggleHorn");
    // Called once the colours and the four texts are in place, since the switches' labels stay
    // blank until the pane writes them.
    options.ShowSwitches();
    SliderRow(pane, "Music", "settings_music", 150.0f, Slider::music);
    SliderRow(pane, "Sound", "settings_sound", 90.0f, Slider::sound);
    SliderRow(pane, "Graphics", "settings_graphics", 30.0f, Slider::graphics);
    Slider& traffic = SliderRow(pane, "Traffic", "settings_traffic", -30.0f, Slider::traffic);
    // Starts 15 units past the bar's right end: 320 + 90 + 15 = 425. The other sliders get no
    // value text here.
    traffic.valueText =
        &AddText(traffic.GetObject(), "Value", "", {kBarX + kBarWidth / 2.0f + 15.0f, 0.0f, -1.0f},
                 kSmallText, engine::TextAnchor::MiddleLeft);
    // The weather row runs on the slider mode called fx, the name to search for when tracing this
    // setting.
    SliderRow(pane, "Weather", "settings_weather", -90.0f, Slider::fx);
    // Closing the pane resumes the race, as the pause window's own resume button does.
    Button(pane, "CloseOptions", {0.0f, -200.0f}, {200.0f, 70.0f}, "button_ok", display, "Pause",
           kGoodButton);
    pane.SetActive(false);
    display.optionWindow = &pane;
}

}  // namespace content
