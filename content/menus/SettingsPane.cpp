/*
 * Fills the settings pane with a column of rows on the left and two buttons on the right. The two
 * switches and the sign-in button call an OptionsController placed on the pane itself, and the
 * language button calls the hub. The sliders go through neither: a row carries its own Slider,
 * told by its mode which setting it stands for. The controller is added first because the switches
 * need it as their target and hand back the labels it keeps.
 */
#include "content/menus/SettingsPane.h"

#include <string>

#include "content/menus/MenuLook.h"
#include "engine/physics/BoxCollider.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/menus/MenuController.h"
#include "game/menus/settings/OptionsController.h"
#include "game/menus/settings/Slider.h"
#include "game/menus/settings/SliderButton.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace colors = menu_colors;

namespace {

using Zarn::Localization::TMLocalizedLabel;

// A row: its caption, a bar and the knob that slides along it.
Slider& SliderRow(engine::Object& parent, const std::string& name, const std::string& id, float y,
                  Slider::SliderMode mode) {
    engine::Object& row = MenuNode(parent, name, {0.0f, y, 0.0f});
    Caption(row, "Caption", id, {-250.0f, 0.0f, 0.0f}, 0.4f, colors::kText, engine::TextAnchor::MiddleLeft);
    auto& slider = row.AddComponent<Slider>();
    slider.sliderMode = mode;
    // The bar runs from x -10 to 250 around its centre at 120, and the knob starts on that centre
    // until the slider places it.
    slider.sliderBar = &Plate(row, "Bar", {260.0f, 10.0f}, {120.0f, 0.0f, 1.0f}, {0.05f, 0.06f, 0.1f, 1.0f});
    engine::Object& knob = MenuNode(row, "Knob", {120.0f, 0.0f, 0.0f});
    // The touch area is larger than the 32-unit plate, which makes the small knob easier to grab.
    knob.AddComponent<engine::BoxCollider>().SetSize({44.0f, 44.0f, 4.0f});
    Plate(knob, "Plate", {32.0f, 32.0f}, {0.0f, 0.0f, 0.5f}, colors::kAccent);
    // Knob and slider point at each other: the knob passes touches on, and the slider moves the
    // knob. Both links are needed.
    knob.AddComponent<SliderButton>().slider = &slider;
    slider.sliderButton = &knob;
    return slider;
}

TMLocalizedLabel& Switch(engine::Object& parent, const std::string& name, const std::string& id, float y,
                         OptionsController& options, const std::string& method,
                         const std::string& firstChoiceId) {
    engine::Object& row = MenuNode(parent, name, {0.0f, y, 0.0f});
    Caption(row, "Caption", id, {-250.0f, 0.0f, 0.0f}, 0.4f, colors::kText, engine::TextAnchor::MiddleLeft);
    Button& button =
        MenuButton(row, "Toggle", firstChoiceId, {120.0f, 0.0f}, {260.0f, 56.0f}, options, method);
    // The search starts at the button, not the row, because the row's own caption also carries a
    // localized label and could be found first. The returned label is the one showing the current
    // choice.
    return *button.GetObject().GetComponentInChildren<TMLocalizedLabel>(true);
}

}  // namespace

void BuildSettingsPane(engine::Object& pane, MenuController& hub) {
    auto& options = pane.AddComponent<OptionsController>();
    // Shifting the column left puts the bars' right end at 130 and the traffic value at 170, clear
    // of the side buttons, which begin at 270.
    engine::Object& column = MenuNode(pane, "Column", {-120.0f, 0.0f, 0.0f});
    options.textSteering = &Switch(column, "Steering", "settings_steering", 110.0f, options, "ToggleSteering",
                                   "button_settings_Steer_tilt");
    options.textAcceleration = &Switch(column, "Acceleration", "settings_acceleration", 45.0f, options,
                                       "ToggleAcceleration", "button_settings_Acceleration_auto");
    SliderRow(column, "Music", "settings_music", -20.0f, Slider::music);
    SliderRow(column, "Sound", "settings_sound", -70.0f, Slider::sound);
    SliderRow(column, "Graphics", "settings_graphics", -120.0f, Slider::graphics);
    Slider& traffic = SliderRow(column, "Traffic", "settings_traffic", -170.0f, Slider::traffic);
    // Of the five sliders, this one alone gets a number beside its bar, 40 units past the bar's
    // end.
    traffic.valueText = &Label(traffic.GetObject(), "Value", "", {290.0f, 0.0f, 0.0f}, 0.36f);
    SliderRow(column, "Weather", "settings_weather", -220.0f, Slider::fx);
    MenuButton(pane, "Language", "settings_language", {380.0f, 100.0f}, {220.0f, 80.0f}, hub, "OpenLanguage");
    options.signInBtn = &MenuButton(pane, "SignIn", "settings_signIn", {380.0f, -10.0f}, {220.0f, 80.0f},
                                    options, "LogToLeaderBoards", colors::kGreen)
                             .GetObject();
}

}  // namespace content
