#pragma once
// An older pause-menu controller driven by keyboard and mouse: the arrow keys (or right control and space)
// hold throttle and brake, and a mouse release picks the menu entry under the pointer by its collider's
// name. Built for completeness; no scene holds it and nothing reads its flags.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/SpriteRenderer.h"

class UIControl : public engine::Component {
public:
    // A button drawn by a sprite renderer: its first sprite while released, the second while held.
    struct ButtonTextures {
        engine::Ref<engine::SpriteRenderer> renderer;
        std::string released;
        std::string pressed;

        void Show(bool held) const;
    };

    // Set in the scene.
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Object> pauseMenu;
    engine::Ref<engine::Object> gameOverMenu;
    engine::Ref<engine::Object> coinIngameCointainer;
    engine::Ref<engine::Object> distanceInGameContainer;
    engine::Ref<engine::Object> pauseButton;
    engine::Ref<engine::Object> NitrousUiParent;
    std::vector<ButtonTextures> buttonRenderers;
    ButtonTextures pauseButtonTextures;
    ButtonTextures nitrousButtonTextures;
    ButtonTextures brakeButtonTextures;

    static inline bool isThrottleOn = false;
    static inline bool isBrakesOn = false;
    static inline float ShieldTime = 10.0f;
    static inline float MagnetTime = 15.0f;

    // Hides the pause menu and the in-race containers; nothing calls it.
    void onGameEnd();
    void downState() {}

protected:
    void Update() override;

private:
    void OnPointerReleased();
    void ShowRaceDisplay(bool shown);
};
