#pragma once
// The weather rig the race puts on the player's car: rain or snow for the stages that ask for it while
// effects are switched on in the settings, and the sky, colour-grading and lightning-flash operations. The
// colour grading is the window's whole-picture effect (its look-up texture and blend amount).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WeatherController : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Ref<engine::Object>> _rainObjs;
    std::vector<engine::Ref<engine::Object>> _snowObjs;
    int skyMatIndex = 0;
    int ampTextIndex = 0;

    // The colour-grading blend amount, 0..1.
    static float currentBlend();
    static void currentBlend(float blend);

    // Rain or snow by the current stage's weather, only with effects switched on.
    void SetWeatherFx();
    // After the effects setting changed: the stage's weather, or none.
    void UpdateFxSettings();
    void EnableSnow(bool enable);
    void EnableRain(bool enable);
    // The sky object of the race (named "Sky") gets the picture "SkyboxMats/<location>_sky_<id>".
    void SetSkyMaterial(int id);
    // Grades the picture by "AmplifierTextures/<location>_texture_<id>" when that image exists, then puts up
    // the "moon" template (id 2 or the night city) or "sun_<location>".
    void SetAmplifierTexture(int id);
    void FlashAnimation();
    engine::Routine Flash();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;

private:
    static void SetActive(const std::vector<engine::Ref<engine::Object>>& objects, bool active);
    // The resources hold the image as PNG or JPEG.
    static bool ImageExists(const std::string& name);
};
