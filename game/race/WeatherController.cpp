/*
 * Switches the rain and snow objects to suit the stage and the effects setting, and changes the
 * sky, the colour grading and its blend. Start applies the weather once, and UpdateFxSettings
 * repeats that or clears it after a settings change. The grading values are static members of
 * ColorGrading, so the look-up texture and the blend are shared by the whole picture and not owned
 * by this component.
 */
#include "game/race/WeatherController.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/gl/ColorGrading.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

namespace {

// The weather cell of a stage: 1 rain, 2 snow.
constexpr int kRain = 1;
constexpr int kSnow = 2;

std::string LocationName() {
    return std::string(Global::Name(Global::sceneType));
}

// On until the player switches them off, as the settings' knob shows them.
bool EffectsOn() {
    return platform::Prefs::Current().GetInt(Global::PrefKeyNames::fxEnabled, 1) == 1;
}

}  // namespace

const engine::MethodTable& WeatherController::Methods() const {
    static const auto table = engine::MethodTable::Of<WeatherController>(
        {{"SetWeatherFx", &WeatherController::SetWeatherFx},
         {"UpdateFxSettings", &WeatherController::UpdateFxSettings},
         {"FlashAnimation", &WeatherController::FlashAnimation},
         {"Flash", &WeatherController::Flash}});
    return table;
}

float WeatherController::currentBlend() {
    return engine::gl::ColorGrading::blend;
}

void WeatherController::currentBlend(float blend) {
    engine::gl::ColorGrading::blend = blend;
}

void WeatherController::Start() {
    SetWeatherFx();
}

void WeatherController::SetWeatherFx() {
    // Returns without hiding anything; weather that is already showing is cleared by
    // UpdateFxSettings.
    if (!EffectsOn()) return;
    const TSVManager* tables = TSVManager::instance.Get();
    // Only a story stage asks for weather: the stage id stays at the last stage played after the map, and
    // a race of another mode must not take that stage's rain or snow.
    const int weather =
        tables && Global::isStoryMode ? tables->GetWeatherID(StageController::s_currentStageID) : 0;
    // Both kinds are cleared before one is chosen, so a weather of 0 or an unknown value leaves
    // the sky dry.
    EnableRain(false);
    EnableSnow(false);
    if (weather == kSnow) EnableSnow(true);
    if (weather == kRain) EnableRain(true);
}

void WeatherController::UpdateFxSettings() {
    if (EffectsOn()) {
        SetWeatherFx();
    } else {
        EnableRain(false);
        EnableSnow(false);
    }
}

// The other kind is hidden whichever way enable goes, so rain and snow never show together.
// EnableRain mirrors this.
void WeatherController::EnableSnow(bool enable) {
    SetActive(_rainObjs, false);
    SetActive(_snowObjs, enable);
}

void WeatherController::EnableRain(bool enable) {
    SetActive(_rainObjs, enable);
    SetActive(_snowObjs, false);
}

void WeatherController::SetActive(const std::vector<engine::Ref<engine::Object>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

bool WeatherController::ImageExists(const std::string& name) {
    std::error_code error;
    // The error_code overload does not throw on a file system error; such a file simply counts as
    // absent.
    for (const char* extension : {".png", ".jpg"})
        if (std::filesystem::exists(engine::Resources::Root() / (name + extension), error)) return true;
    return false;
}

void WeatherController::SetSkyMaterial(int id) {
    engine::Object* sky = engine::FindObject("Sky");
    engine::MeshRenderer* renderer = sky ? sky->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    const std::string name = "SkyboxMats/" + LocationName() + "_sky_" + std::to_string(id);
    // A missing picture leaves the present sky material untouched.
    if (!ImageExists(name)) return;
    // A fresh material is built and assigned as the shared one, so the previous material is not
    // edited.
    auto material = std::make_shared<engine::Material>("Skybox");
    material->SetName(name);
    material->SetColor("_Color", engine::Color(1.0f));
    material->SetTexture("_MainTex",
                         std::make_shared<const engine::Texture>(engine::Texture{name, 0, 0, {}}));
    renderer->SetSharedMaterial(std::move(material));
}

void WeatherController::SetAmplifierTexture(int id) {
    const std::string name = "AmplifierTextures/" + LocationName() + "_texture_" + std::to_string(id);
    if (ImageExists(name))
        engine::gl::ColorGrading::lookup =
            std::make_shared<const engine::Texture>(engine::Texture{name, 0, 0, {}});
    else
        engine::gl::ColorGrading::lookup.reset();
    // The look-up is dropped when its image is missing, since it is global and an earlier grading
    // would otherwise remain. The body in the sky is chosen separately and appears even without a
    // grading image, provided its template loads.
    const bool moon = id == 2 || Global::sceneType == Global::night_city;
    if (const engine::PrefabRef body =
            engine::Resources::LoadTemplate(moon ? "moon" : "sun_" + LocationName()))
        engine::Instantiate(body);
}

void WeatherController::FlashAnimation() {
    StartRoutine(Flash(), "Flash");
}

// The blend climbs to 0.5 at 5 per second and falls back at the same rate, about 0.1 seconds each
// way. With frames of 0.02 seconds every step is 0.1, so each half takes around five frames.
engine::Routine WeatherController::Flash() {
    while (currentBlend() < 0.5f) {
        currentBlend(currentBlend() + 5.0f * engine::Time::DeltaTime());
        engine::WaitFrame frame;
        co_await frame;
    }
    while (currentBlend() > 0.0f) {
        currentBlend(currentBlend() - 5.0f * engine::Time::DeltaTime());
        engine::WaitFrame frame;
        co_await frame;
    }
    // The last step can overshoot: 0.05 minus 0.1 leaves -0.05, so the blend is set to exactly 0.
    currentBlend(0.0f);
}
