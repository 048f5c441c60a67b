#pragma once
// Boots the game from the start scene: starts the kill switch, applies the stored graphics quality, then in
// one routine waits for the notification schedule, the age gate, the app-services check, the main menu's load
// and the ad framework, gives the entry interstitial its chance and destroys itself. Touch input stays
// blocked while it lives.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class Loader : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Object> wheelObject;
    float adLoadTimeout = 0.0f;
    engine::Ref<engine::Camera> interfaceCamera;

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Load();
    engine::Routine HandleAgeTag();
    engine::Routine LoadMainMenu();
    engine::Routine WaitForInterstitialCache();
    engine::Routine RotateWheel();
};
