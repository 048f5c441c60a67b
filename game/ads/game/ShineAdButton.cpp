/*
 * Writes one value per frame to a material float from a coroutine, which then schedules its own
 * restart by name. The names resolve through the table in Methods, so renaming a method means
 * changing the strings used here too.
 */
#include "game/ads/game/ShineAdButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void ShineAdButton::StartShining() {
    if (!GetObject().ActiveInHierarchy()) return;
    StartRoutine("StartShiningCoroutine");
    started = true;
}

void ShineAdButton::StopShining() {
    StopRoutine("StartShiningCoroutine");
}

void ShineAdButton::SetProgress(float progress) {
    val = progress;
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        if (engine::Material* material = renderer->GetMaterial()) material->SetFloat("_Progress", progress);
}

engine::Routine ShineAdButton::StartShiningCoroutine() {
    for (float t = 0.0f; t < shineTime; t += engine::Time::DeltaTime()) {
        // Halfway through, at t = 0.4 of 0.8 s, this gives 1.4 - 0.5 * 1.4 = 0.7.
        SetProgress(1.4f - t / shineTime * 1.4f);
        co_await engine::WaitFrame{};
    }
    SetProgress(-0.4f);
    // The repeat goes through StartShining, whose active check ends the cycle once the object is
    // hidden.
    if (!stop) Invoke("StartShining", 3.0f);
}

const engine::MethodTable& ShineAdButton::Methods() const {
    static const auto table = engine::MethodTable::Of<ShineAdButton>({
        {"StartShining", &ShineAdButton::StartShining},
        {"StopShining", &ShineAdButton::StopShining},
        {"StartShiningCoroutine", &ShineAdButton::StartShiningCoroutine},
    });
    return table;
}
