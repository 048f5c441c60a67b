/*
 * Converts between a knob's world x on a bar and one stored setting. Start measures the bar and
 * places the knob from the preferences. Update holds the knob on the bar while dragging is set
 * from outside, and SetNewValue stores the value on release and passes it on to the sound, quality
 * or weather code that uses it.
 */
#include "game/menus/settings/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/Global.h"
#include "game/frame/PrefKeyNames.h"
#include "game/frame/SoundManager.h"
#include "game/race/EngineSoundController.h"
#include "game/race/WeatherController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// The graphics notches and the quality level each one sets.
constexpr int kQualityOfNotch[] = {0, 2, 4};

// Rounds to the nearest whole percent: 0.456 gives "46%".
std::string Percent(float value) {
    return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%";
}

}  // namespace

void Slider::Start() {
    if (sliderBar) {
        const float centre = sliderBar->GetTransform().Position().x;
        float halfWidth = 0.0f;
        // The mesh extent is half the width in local units, and the scale turns it into world
        // units: extent 2, scale -1.5 and centre 1 give a bar from -2 to 4. The absolute value
        // keeps xMin left of xMax on a mirrored bar.
        if (auto* bar = sliderBar->GetComponent<engine::MeshRenderer>(); bar && bar->GetMesh())
            halfWidth =
                bar->GetMesh()->LocalBounds().extents.x * std::abs(sliderBar->GetTransform().LossyScale().x);
        xMin = centre - halfWidth;
        xMax = centre + halfWidth;
    }
    const platform::Prefs& prefs = platform::Prefs::Current();
    const float width = xMax - xMin;
    switch (sliderMode) {
        case music:
            PlaceKnob(xMin + width * std::clamp(prefs.GetFloat(Keys::musicValue, 0.5f), 0.0f, 1.0f));
            break;
        case sound:
            PlaceKnob(xMin + width * std::clamp(prefs.GetFloat(Keys::soundValue, 0.5f), 0.0f, 1.0f));
            break;
        case traffic:
            PlaceKnob(xMin + width * std::clamp(prefs.GetFloat(Keys::traffic, 0.5f), 0.0f, 1.0f));
            break;
        case graphics: {
            const int notch = prefs.GetInt(Keys::graphics, 0);
            // Notch 0 and any number other than 1 or 2 rest at the left end.
            PlaceKnob(notch == 1 ? xMin + width * 0.5f : notch == 2 ? xMax : xMin);
            break;
        }
        case fx:
            PlaceKnob(prefs.GetInt(Keys::fxEnabled, 1) == 1 ? xMax : xMin);
            break;
    }
}

void Slider::Update() {
    if (!dragging) return;
    // std::clamp needs an upper bound that is not below the lower one, which the inner max
    // ensures.
    float x = std::clamp(KnobX(), xMin, std::max(xMin, xMax));
    // The knob jumps between the ends already during the drag; the exact middle goes left.
    if (sliderMode == fx) x = x > (xMin + xMax) * 0.5f ? xMax : xMin;
    PlaceKnob(x);
}

float Slider::KnobFraction() const {
    const float width = xMax - xMin;
    // Written as a negation so that a NaN width also returns 0 and never reaches the division.
    if (!(width > 0.0f)) return 0.0f;
    return std::clamp((KnobX() - xMin) / width, 0.0f, 1.0f);
}

void Slider::SetNewValue() {
    platform::Prefs& prefs = platform::Prefs::Current();
    // A knob a quarter of the way along a range of 0.5 to 1 gives 0.625.
    const float value = range.x + KnobFraction() * (range.y - range.x);
    switch (sliderMode) {
        case music:
            prefs.SetFloat(Keys::musicValue, value);
            if (SoundManager::instance) SoundManager::instance->SetMusicVolume(value);
            break;
        case sound:
            prefs.SetFloat(Keys::soundValue, value);
            if (SoundManager::instance) SoundManager::instance->SetSoundVolume(value);
            if (EngineSoundController::instance) EngineSoundController::instance->SetVolume(value);
            break;
        case graphics: {
            // A value of 0.4 becomes notch 1: the knob moves to the middle, quality level 2 is set
            // and 1 is stored.
            const int notch = value <= 0.33f ? 0 : value <= 0.66f ? 1 : 2;
            PlaceKnob(notch == 0 ? xMin : notch == 1 ? (xMin + xMax) * 0.5f : xMax);
            engine::Application::SetQualityLevel(kQualityOfNotch[notch], false);
            prefs.SetInt(Keys::graphics, notch);
            break;
        }
        case traffic:
            prefs.SetFloat(Keys::traffic, value);
            if (valueText) valueText->text = Percent(value);
            break;
        case fx: {
            const int enabled = static_cast<int>(std::lround(value));
            prefs.SetInt(Keys::fxEnabled, enabled);
            if (valueText) valueText->text = Percent(static_cast<float>(enabled));
            auto* weather = engine::FindObjectOfType<WeatherController>();
            // Weather in a race scene takes the new setting at once; in the main menu it is only
            // stored.
            if (weather && engine::Engine::Current().Scenes().ActiveScene().name != "MainMenu")
                weather->UpdateFxSettings();
            break;
        }
    }
    dragging = false;
}

void Slider::PlaceKnob(float x) {
    if (!sliderButton) return;
    engine::Transform& knob = sliderButton->GetTransform();
    glm::vec3 position = knob.Position();
    position.x = x;
    knob.SetPosition(position);
}

float Slider::KnobX() const {
    return sliderButton ? sliderButton->GetTransform().Position().x : xMin;
}
