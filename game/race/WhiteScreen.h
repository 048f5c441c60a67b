#pragma once
// The white flash over the whole interface when the player's car touches traffic: shown at full strength
// for a short delay, then fading out, then switched off. A new flash restarts the fade.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

class WhiteScreen : public engine::Component {
public:
    // The flash's renderer; the one on the same object when not set. Disabled when created.
    engine::Ref<engine::MeshRenderer> screenRenderer;

    void Show(float time, float delay);

protected:
    void Awake() override;

private:
    engine::Routine Flash(float time, float delay);
    void SetAlpha(float alpha);
};
