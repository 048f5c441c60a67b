/*
 * Show switches the renderer on and starts a named routine that lowers the material's alpha each
 * frame, then switches the renderer off.
 */
#include "game/race/WhiteScreen.h"

#include "engine/core/Time.h"

namespace {
constexpr const char* kFlashRoutine = "Flash";
}

void WhiteScreen::Awake() {
    if (!screenRenderer) screenRenderer = GetComponent<engine::MeshRenderer>();
    if (screenRenderer) screenRenderer->SetEnabled(false);
}

void WhiteScreen::Show(float time, float delay) {
    if (!screenRenderer) return;
    screenRenderer->SetEnabled(true);
    // The running fade must stop first, or two routines would both write the alpha and the older
    // one would hide the new flash early.
    StopRoutine(kFlashRoutine);
    StartRoutine(Flash(time, delay), kFlashRoutine);
}

engine::Routine WhiteScreen::Flash(float time, float delay) {
    float timer = time + delay;
    while (timer > 0.0f) {
        // With time 0.5 and delay 0.2 this starts at 1.4 and drops below 1 only after the delay.
        SetAlpha(timer / time);
        timer -= engine::Time::DeltaTime();
        engine::WaitFrame frame;
        co_await frame;
    }
    if (screenRenderer) screenRenderer->SetEnabled(false);
}

void WhiteScreen::SetAlpha(float alpha) {
    engine::Material* material = screenRenderer ? screenRenderer->GetMaterial() : nullptr;
    if (!material) return;
    engine::Color color = material->GetColor("_Color");
    color.a = alpha;
    material->SetColor("_Color", color);
}
