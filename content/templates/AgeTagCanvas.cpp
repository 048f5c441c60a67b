/*
 * Builds the age window as a prefab: the function handed to MakePrefab lays out the panel and ties
 * it to an AgeTagWindow component. The ties run both ways: buttons hold the window's address and
 * the name of a method, while the window is given the texts and objects it has to change. Captions
 * take their words from a localization id; the signs, values and error line are plain text.
 * Smaller z is nearer to the camera, so negative offsets put text in front of its plate.
 */
#include "content/templates/AgeTagCanvas.h"

#include "content/race/RaceLook.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/Zarn/Localization/TMLocalizedLabel.h"
#include "game/ads/AgeTagWindow.h"
#include "game/menus/widgets/Button.h"

namespace content {

namespace {

using Zarn::Ads::AgeTagWindow;
using Zarn::Localization::TMLocalizedLabel;

// The start scene's interface camera sits at the origin looking along +z with a half-height of 5 units: the
// window stands 10 units in front of it, laid out for 16:9 within +-6 units so that 4:3 fits too.
constexpr float kDepth = 10.0f;
constexpr float kTextSize = 0.011f;

const engine::Color kBackdrop{0.07f, 0.09f, 0.16f, 1.0f};
const engine::Color kPanel{0.12f, 0.15f, 0.25f, 1.0f};
const engine::Color kField{0.04f, 0.05f, 0.1f, 1.0f};
const engine::Color kStep{0.2f, 0.42f, 0.85f, 1.0f};
const engine::Color kConfirm{0.16f, 0.68f, 0.3f, 1.0f};
const engine::Color kAccent{0.98f, 0.62f, 0.1f, 1.0f};
const engine::Color kError{1.0f, 0.35f, 0.3f, 1.0f};

engine::TextMesh& LocalizedText(engine::Object& parent, const std::string& name, const std::string& id,
                                const glm::vec3& at, float size, const engine::Color& color) {
    // Created empty, since the words belong to the label attached next, which gets the id.
    engine::TextMesh& text = AddText(parent, name, "", at, size, engine::TextAnchor::MiddleCenter, color);
    TMLocalizedLabel::Attach(text, id);
    return text;
}

void StepButton(engine::Object& parent, const std::string& name, const char* text, const glm::vec2& at,
                AgeTagWindow& window, const std::string& method, const engine::Color& color,
                const glm::vec2& size = {2.2f, 0.7f}) {
    engine::Object& object = Child(parent, name, {at, -0.2f});
    // The collider has the plate's width and height, so the area that can be hit matches the area
    // drawn.
    object.AddComponent<engine::BoxCollider>().SetSize({size, 0.4f});
    AddQuad(object, "Plate", size, {}, FlatMaterial(color));
    AddText(object, "Text", text, {0.0f, 0.0f, -0.05f}, kTextSize * 1.2f);
    auto& button = object.AddComponent<Button>();
    button.control = &window;
    // The method is passed as text, which the compiler can't check: renaming it in the window
    // means changing the string given here too.
    button.methodName = method;
}

// One date part: its caption, the up button, the shown value and the down button.
engine::Object& Picker(engine::Object& panel, const std::string& name, const std::string& captionId, float x,
                       AgeTagWindow& window, const std::string& up, const std::string& down,
                       engine::Ref<engine::TextMesh>& shown) {
    engine::Object& column = Child(panel, name, {x, 0.3f, 0.0f});
    LocalizedText(column, "Caption", captionId, {0.0f, 1.55f, -0.1f}, kTextSize * 0.8f, kAccent);
    StepButton(column, "Up", "+", {0.0f, 0.85f}, window, up, kStep);
    AddQuad(column, "Field", {2.2f, 0.8f}, {0.0f, 0.0f, -0.1f}, FlatMaterial(kField));
    // `shown` refers to one of the window's own fields, so this assignment is what gives the
    // window access to the value it displays.
    shown = &AddText(column, "Value", "--", {0.0f, 0.0f, -0.2f}, kTextSize * 1.3f);
    StepButton(column, "Down", "-", {0.0f, -0.85f}, window, down, kStep);
    return column;
}

}  // namespace

engine::PrefabRef AgeTagCanvas() {
    return engine::MakePrefab("AgeTagCanvas", [](engine::Object& canvas) {
        canvas.SetLayer(engine::Layers::NameToLayer("UI"));
        auto& window = canvas.AddComponent<AgeTagWindow>();
        engine::Object& root = Child(canvas, "Panel", {0.0f, 0.0f, kDepth});
        // The backdrop ends up 12 units from the camera and the panel 11, both behind the controls
        // at about 10. At 30 units high it well exceeds the 10 units in view, and its width of 60
        // covers even very wide screens.
        AddQuad(root, "Backdrop", {60.0f, 30.0f}, {0.0f, 0.0f, 2.0f}, FlatMaterial(kBackdrop));
        AddQuad(root, "Window", {11.5f, 7.6f}, {0.0f, 0.0f, 1.0f}, FlatMaterial(kPanel));

        engine::Object& prompt = Child(root, "FirstText", {0.0f, 2.95f, 0.0f});
        LocalizedText(prompt, "Text", "ageGate_prompt", {}, kTextSize, engine::Color(1.0f));
        // The error line stands exactly where the prompt does, so the two would overlap if both
        // were active; this one starts switched off.
        engine::Object& errorLine = Child(root, "ErrorText", {0.0f, 2.95f, 0.0f});
        window.error =
            &AddText(errorLine, "Text", "", {}, kTextSize, engine::TextAnchor::MiddleCenter, kError);
        errorLine.SetActive(false);

        Picker(root, "Day", "ageGate_day", -3.4f, window, "DayUp", "DayDown", window.dayText);
        Picker(root, "Month", "ageGate_month", 0.0f, window, "MonthUp", "MonthDown", window.monthText);
        // The column is kept because the year takes two more buttons. Centred at 1.75 and 1 wide,
        // they start at 1.25, clear of the main buttons that end at 1.1. Their outer edge is at
        // 3.4 + 2.25 = 5.65, just inside the panel's 5.75.
        engine::Object& year =
            Picker(root, "Year", "ageGate_year", 3.4f, window, "YearUp", "YearDown", window.yearText);
        // Ten years a step, so that a birth year far from the preselected one is a few taps away.
        StepButton(year, "Up10", "+10", {1.75f, 0.85f}, window, "YearUp10", kStep, {1.0f, 0.7f});
        StepButton(year, "Down10", "-10", {1.75f, -0.85f}, window, "YearDown10", kStep, {1.0f, 0.7f});

        engine::Object& confirm = Child(root, "Confirm", {0.0f, -2.75f, -0.2f});
        confirm.AddComponent<engine::BoxCollider>().SetSize({5.0f, 0.9f, 0.4f});
        AddQuad(confirm, "Plate", {5.0f, 0.9f}, {}, FlatMaterial(kConfirm));
        LocalizedText(confirm, "Text", "ageGate_confirm", {0.0f, 0.0f, -0.05f}, kTextSize * 1.1f,
                      engine::Color(1.0f));
        // StepButton writes fixed text, so this button is put together by hand around a localized
        // one.
        auto& confirmButton = confirm.AddComponent<Button>();
        confirmButton.control = &window;
        confirmButton.methodName = "SetAge";

        // The panel alone is switched off. The canvas with the AgeTagWindow stays active, and the
        // window can reach the panel through `parent`.
        root.SetActive(false);
        window.parent = &root;
        window.firstText = &prompt;
        window.errorText = &errorLine;
    });
}

}  // namespace content
